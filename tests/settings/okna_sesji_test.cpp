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
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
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
enum class Zapis { KartaDoKasy, KartaDoPliku, TekstyUqiDoPliku, GrupyDoPliku, JednostkiDoPliku };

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
                                       "LabelTextsSaved", "GroupsSaved", "UnitsSaved"};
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
  // The groups or units window opened from the main window: the name it shows in row 5, an edit
  // of it left unsaved, or its save.
  std::string otworzListe(Zapis z, const std::string& Wpisz, bool Zapisz) {
    const bool Grupy = z == Zapis::GrupyDoPliku;
    std::string Pokazany;
    modalAnswers.push_back([&](TForm&) {
      TColStringGrid* g = Grupy ? OknoEdGrup->sgGrupy : OknoEdJednost->sgJedn;
      Pokazany = Trim(g->Cells(1, 5));
      if (!Wpisz.empty()) g->setCells(1, 5, Wpisz);
      if (Zapisz) (Grupy ? OknoEdGrup->KlawZapisz : OknoEdJednost->KlawZapisz)->Click();
      return mrCancel;
    });
    (Grupy ? OknoGlowne->bEdycjaGrupy : OknoGlowne->bEdycjaJednostki)->Click();
    return Pokazany;
  }
  std::string katalogA, katalogB;
};

// A list file of the one name in the row.
std::string Lista(int Wiersz, const std::string& Nazwa) {
  return "#1\r\n#\r\n#\r\n$" + std::to_string(Wiersz) + "\t" + Nazwa + "\r\n";
}

const std::vector<Przypadek> Przypadki() {
  std::vector<Przypadek> w;
  for (Zmiana z : {Zmiana::InnyKatalog, Zmiana::InnyKatalogBezPliku, Zmiana::OdczytZastapilPlik,
                   Zmiana::PorzuconaEdycja})
    for (Zapis s : {Zapis::KartaDoKasy, Zapis::KartaDoPliku, Zapis::TekstyUqiDoPliku,
                    Zapis::GrupyDoPliku, Zapis::JednostkiDoPliku})
      w.push_back({z, s});
  return w;
}
}  // namespace

// The window is loaded in the first data directory (and there edited and left, for abandoned
// edits), then the files change under it; the save or send that follows writes and sends what
// the files hold now, or the window's start-up values where there is no file.
TEST_P(OknaSesji, ASaveOrSendWritesTheFilesAsTheyAreNow) {
  const Przypadek p = GetParam();
  const bool Karty = p.zapis == Zapis::KartaDoKasy || p.zapis == Zapis::KartaDoPliku;
  const bool Listy = p.zapis == Zapis::GrupyDoPliku || p.zapis == Zapis::JednostkiDoPliku;
  const std::string Plik = Karty                            ? "kartrab.txt"
                           : p.zapis == Zapis::GrupyDoPliku ? "grupa.txt"
                           : Listy                          ? "jednost.txt"
                                                            : "uqitekst.txt";
  // What the files hold when the save comes, and what the first load saw.
  std::string Oczekiwany = "5555", Stary = "9876";
  if (Listy) {
    Stary = "STAR";
    Oczekiwany = "NOWA";
    writeFile(Plik, Lista(5, Stary));
    ASSERT_EQ(otworzListe(p.zapis, p.zmiana == Zmiana::PorzuconaEdycja ? "PORZ" : "", false),
              Stary);
  } else if (Karty) {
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
      if (Listy) {
        writeFile("sklep2/" + Plik, Lista(1, Oczekiwany));
      } else if (Karty) {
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
      if (Listy) {
        writeFile(Plik, Lista(1, Oczekiwany));
      } else if (Karty) {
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
    case Zapis::GrupyDoPliku:
    case Zapis::JednostkiDoPliku:
      EXPECT_EQ(otworzListe(p.zapis, "", true), p.zmiana == Zmiana::PorzuconaEdycja ? Stary : "");
      break;
  }
  const std::string Zapisany = readFile(Plik);
  // Without a file the label texts are the start-up ones, in the printer's code page, and the
  // lists hold no name: only the earlier file's text is looked for then.
  if (Karty || p.zmiana != Zmiana::InnyKatalogBezPliku) {
    EXPECT_NE(Zapisany.find(Oczekiwany), std::string::npos) << Zapisany;
  }
  if (Oczekiwany != Stary) {
    EXPECT_EQ(Zapisany.find(Stary), std::string::npos) << Zapisany;
  }
  for (const char* Porzucony : {"1111", "PORZ"})
    EXPECT_EQ(Zapisany.find(Porzucony), std::string::npos) << Zapisany;
  if (p.zapis == Zapis::KartaDoKasy) {
    const auto Wyslane = zorpisim::StoredLines("kartrab");
    ASSERT_EQ(Wyslane.size(), 1u);
    EXPECT_NE(Wyslane[0].find("\t" + Oczekiwany + "\t"), std::string::npos) << Wyslane[0];
  }
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, OknaSesji, testing::ValuesIn(Przypadki()), NazwaPrzypadku);
