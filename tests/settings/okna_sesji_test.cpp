// Windows made once at the start and kept for the session: a save or a send from a later opening
// or from another window writes the files as they are now, never what an earlier opening loaded
// (another data directory's files, files a read has replaced since) or edits left unsaved.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "editors/edycjakartyrab.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "settings/fUqi.h"
#include "settings/fchangedir.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_plik.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// A card of the identifier; 4 digits at place 2.
std::string Karta(const std::string& Identyfikator) {
  return "#1\r\n#\r\n#\r\n$2\t4\t" + Identyfikator +
         "\t6\t6\t17\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\r\n";
}

enum class Zmiana { InnyKatalog, InnyKatalogBezPliku, OdczytZastapilPlik, PorzuconaEdycja };
enum class Zapis { KartaDoKasy, KartaDoPliku, TekstyUqiDoPliku };

struct Przypadek {
  Zmiana zmiana;
  Zapis zapis;
};
void PrintTo(const Przypadek& p, std::ostream* os) {
  *os << static_cast<int>(p.zmiana) << "/" << static_cast<int>(p.zapis);
}
std::string NazwaPrzypadku(const testing::TestParamInfo<Przypadek>& i) {
  static const char* const zmiany[] = {"DirectoryChanged", "DirectoryChangedNoFile",
                                       "FileReplacedByARead", "EditsAbandoned"};
  static const char* const zapisy[] = {"CardSentBySettings", "CardSavedFromDefinition",
                                       "LabelTextsSaved"};
  return std::string(zmiany[static_cast<int>(i.param.zmiana)]) + "_" +
         zapisy[static_cast<int>(i.param.zapis)];
}

class OknaSesji : public ProgramTest, public testing::WithParamInterface<Przypadek> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    katalogA = GetCurrentDir();
    katalogB = katalogA + "/sklep2";
    ASSERT_TRUE(CreateDir("sklep2"));
    std::string Bity = "#1\r\n#\r\n#\r\n";
    for (int i = 1; i <= 192; ++i) Bity += "$" + std::to_string(i) + "\t0\r\n";
    for (const std::string& k : {std::string("."), std::string("sklep2")}) {
      writeFile(k + "/KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
      writeFile(k + "/bajty.txt", Bity);
    }
  }
  void doKataloguB() {
    fChangeDirectory->UstawKatalog(katalogB);
    fChangeDirectory->bZmien->Click();
    ASSERT_EQ(GetCurrentDir(), katalogB);
  }
  // The card window opened from the main window: what it shows, and an edit left unsaved.
  std::string otworzKarte(const std::string& Wpisz = {}) {
    std::string Pokazany;
    modalAnswers.push_back([&](TForm&) {
      Pokazany = OknoKartaRabatowa->eIdentyfikator->Text();
      if (!Wpisz.empty()) OknoKartaRabatowa->eIdentyfikator->setTextProp(Wpisz);
      return mrCancel;
    });
    OknoGlowne->bEdycjaKartRab->Click();
    return Pokazany;
  }
  std::string otworzUqi(const std::string& Wpisz = {}) {
    PrzygotujOknoTekstowUqi();
    const std::string Pokazany = Trim(fTekstyUqi->e1->Text());  // centred in its field
    if (!Wpisz.empty()) fTekstyUqi->e1->setTextProp(Wpisz);
    return Pokazany;
  }
  std::string katalogA, katalogB;
};

const std::vector<Przypadek> Przypadki() {
  std::vector<Przypadek> w;
  for (Zmiana z : {Zmiana::InnyKatalog, Zmiana::InnyKatalogBezPliku, Zmiana::OdczytZastapilPlik,
                   Zmiana::PorzuconaEdycja})
    for (Zapis s : {Zapis::KartaDoKasy, Zapis::KartaDoPliku, Zapis::TekstyUqiDoPliku})
      w.push_back({z, s});
  return w;
}
}  // namespace

// The window is loaded in the first data directory (and there edited and left, for abandoned
// edits), then the files change under it; the save or send that follows writes and sends what
// the files hold now, or the window's start-up values where there is no file.
TEST_P(OknaSesji, ASaveOrSendWritesTheFilesAsTheyAreNow) {
  const Przypadek p = GetParam();
  const bool Karty = p.zapis != Zapis::TekstyUqiDoPliku;
  // What the files hold when the save comes, and what the first load saw.
  std::string Oczekiwany = "5555", Stary = "9876";
  if (Karty) {
    writeFile("kartrab.txt", Karta(Stary));
    writeFile("kartust.txt", "#1\r\n#\r\n#\r\n$15\t0\r\n");
    writeFile("sklep2/kartust.txt", "#1\r\n#\r\n#\r\n$15\t0\r\n");
    ASSERT_EQ(otworzKarte(p.zmiana == Zmiana::PorzuconaEdycja ? "1111" : ""), Stary);
  } else {
    Oczekiwany = otworzUqi();  // the start-up text
    fTekstyUqi->e1->setTextProp("SKLEP A");
    fTekstyUqi->KlawZapisz->Click();
    ASSERT_EQ(otworzUqi(p.zmiana == Zmiana::PorzuconaEdycja ? "PORZUCONY" : ""), "SKLEP A");
    Stary = "SKLEP A";
  }
  switch (p.zmiana) {
    case Zmiana::InnyKatalog:
      if (Karty) {
        writeFile("sklep2/kartrab.txt", Karta(Oczekiwany));
      } else {
        ASSERT_TRUE(CopyFile("uqitekst.txt", "sklep2/uqitekst.txt", false));
        Oczekiwany = Stary;
      }
      doKataloguB();
      break;
    case Zmiana::InnyKatalogBezPliku:
      if (Karty) Oczekiwany = "209";  // the window's start-up identifier
      doKataloguB();
      break;
    case Zmiana::OdczytZastapilPlik:
      if (Karty) {
        writeFile("kartrab.txt", Karta(Oczekiwany));
      } else {
        Oczekiwany = "SKLEP B";
        std::string Bajty = readFile("uqitekst.txt");
        Bajty.replace(Bajty.find("SKLEP A"), 7, "SKLEP B");
        writeFile("uqitekst.txt", Bajty);
      }
      break;
    case Zmiana::PorzuconaEdycja:
      Oczekiwany = Stary;
      break;
  }
  const std::string Plik = Karty ? "kartrab.txt" : "uqitekst.txt";
  boxes.clear();
  switch (p.zapis) {
    case Zapis::KartaDoKasy:
      PrzygotujOknoUstawienKestrNowa();
      // The card goes before the settings bits, whatever the register then says of those.
      fUstawieniaKestrNowa->bZapisDoKasy->Click();
      break;
    case Zapis::KartaDoPliku: {
      PrzygotujOknoUstawienKestrNowa();
      std::string Pokazany;
      modalAnswers.push_back([&](TForm&) {
        Pokazany = OknoKartaRabatowa->eIdentyfikator->Text();
        OknoKartaRabatowa->KlawZapisz->Click();
        return mrCancel;
      });
      fUstawieniaKestrNowa->bDefinicjaKart->Click();
      EXPECT_EQ(Pokazany, Oczekiwany);
      break;
    }
    case Zapis::TekstyUqiDoPliku:
      EXPECT_EQ(otworzUqi(), Oczekiwany);
      fTekstyUqi->KlawZapisz->Click();
      EXPECT_EQ(boxTexts().back(), "Zapisano teksty drukarki etykiet do pliku.");
      break;
  }
  const std::string Zapisany = readFile(Plik);
  // The start-up label texts are written in the printer's code page: only the other file's text
  // is looked for then.
  if (Karty || p.zmiana != Zmiana::InnyKatalogBezPliku) {
    EXPECT_NE(Zapisany.find(Oczekiwany), std::string::npos) << Zapisany;
  }
  if (Oczekiwany != Stary) {
    EXPECT_EQ(Zapisany.find(Stary), std::string::npos) << Zapisany;
  }
  for (const char* Porzucony : {"1111", "PORZUCONY"})
    EXPECT_EQ(Zapisany.find(Porzucony), std::string::npos) << Zapisany;
  if (p.zapis == Zapis::KartaDoKasy) {
    const auto Wyslane = zorpisim::StoredLines("kartrab");
    ASSERT_EQ(Wyslane.size(), 1u);
    EXPECT_NE(Wyslane[0].find("\t" + Oczekiwany + "\t"), std::string::npos) << Wyslane[0];
  }
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, OknaSesji, testing::ValuesIn(Przypadki()), NazwaPrzypadku);
