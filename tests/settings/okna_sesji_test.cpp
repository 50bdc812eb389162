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
#include "editors/uTekstyReklamowe.h"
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

// A session with a register and two data directories, A (the first) and B.
class SesjaOkien : public ProgramTest {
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
  std::string katalogA, katalogB;
};

class OknaSesji : public SesjaOkien, public testing::WithParamInterface<Przypadek> {
 protected:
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

namespace {
// The windows that show one file of the data directory and save and send it, each with the
// fullest file (every value of it marked), a shorter one with short lines, and a value typed in
// and left.
enum class Okno { RabatyGrup, Modem, Reklamy };
struct OknoPliku {
  Okno okno;
  std::string Plik;
  std::string Pelny, Krotszy;
  std::string Znacznik;   // what only the fullest file holds
  std::string Porzucony;  // typed in and left (in a field after the first)
  std::string Zestaw;     // the register's data set the send writes
};
enum class Zmiana2 { InnyKatalogBezPliku, InnyKatalogKrotszy, PlikSkrocony, PorzuconaEdycja };
struct PrzypadekPliku {
  OknoPliku okno;
  Zmiana2 zmiana;
};
void PrintTo(const PrzypadekPliku& p, std::ostream* os) {
  *os << p.okno.Plik << "/" << static_cast<int>(p.zmiana);
}

const std::string kNaglowek = "#1\r\n#\r\n#\r\n";
std::vector<OknoPliku> OknaPlikow() {
  std::string Grupy = kNaglowek, Modem = kNaglowek + "$SKLEPAAA\r\n$3\r\n";
  for (int g = 1; g <= 99; ++g)
    Grupy += std::string(g < 10 ? "$0" : "$") + std::to_string(g) + "\t5\t7\r\n";
  for (int k = 1; k <= 15; ++k) Modem += "$" + std::to_string(k) + "\tATZAAA\r\n";
  return {
      {Okno::RabatyGrup, "rngrupa.txt", Grupy, kNaglowek + "$01\t3\r\n$02\t3\t4\r\n", "\t7", "61",
       "rngrupa"},
      {Okno::Modem, "modem.txt", Modem, kNaglowek + "$SKLEPB\r\n$0\r\n$1\tATB\r\n", "AAA", "PORZ",
       "modem"},
      {Okno::Reklamy, "sreklam.txt",
       kNaglowek +
           "$1\tREKLAMA AAA 1\t5\t1\r\n$2\tREKLAMA AAA 2\t5\t1\r\n$3\tREKLAMA AAA 3\t5\t1\r\n",
       kNaglowek + "$1\tREKLAMA B\t5\r\n", "AAA", "PORZ", "sreklam"},
  };
}
std::vector<PrzypadekPliku> PrzypadkiPlikow() {
  std::vector<PrzypadekPliku> w;
  for (const OknoPliku& o : OknaPlikow())
    for (Zmiana2 z : {Zmiana2::InnyKatalogBezPliku, Zmiana2::InnyKatalogKrotszy,
                      Zmiana2::PlikSkrocony, Zmiana2::PorzuconaEdycja})
      w.push_back({o, z});
  return w;
}
std::string NazwaPrzypadkuPliku(const testing::TestParamInfo<PrzypadekPliku>& i) {
  static const char* const okna[] = {"GroupDiscounts", "Modem", "Ads"};
  static const char* const zmiany[] = {"DirectoryChangedNoFile", "DirectoryChangedShorterFile",
                                       "FileShortenedWhileClosed", "EditsAbandoned"};
  return std::string(okna[static_cast<int>(i.param.okno.okno)]) + "_" +
         zmiany[static_cast<int>(i.param.zmiana)];
}

class PlikiOkien : public SesjaOkien, public testing::WithParamInterface<PrzypadekPliku> {
 protected:
  // Opens the window as the user does; what is given is typed in and left unsaved.
  void otworz(const OknoPliku& o, const std::string& Wpisz) {
    switch (o.okno) {
      case Okno::RabatyGrup:
        PrzygotujOknoUstawienKestrNowa();
        if (!Wpisz.empty()) fUstawieniaKestrNowa->sgRabatNarzut->setCells(1, 50, Wpisz);
        break;
      case Okno::Modem:
        PrzygotujOknoUstawienKestrNowa();
        if (!Wpisz.empty()) fUstawieniaKestrNowa->eRekord[1]->setTextProp(Wpisz);
        break;
      case Okno::Reklamy:
        modalAnswers.push_back([Wpisz](TForm&) {
          if (!Wpisz.empty()) fTekstyReklamowe->eRek(2, 1)->setTextProp(Wpisz);
          return mrCancel;
        });
        OknoGlowne->bReklamy->Click();
        break;
    }
  }
  // Opens the window, saves it to its file and sends it.
  void zapiszIWyslij(const OknoPliku& o) {
    switch (o.okno) {
      case Okno::RabatyGrup:
        PrzygotujOknoUstawienKestrNowa();
        fUstawieniaKestrNowa->KlawZapisz->Click();
        fUstawieniaKestrNowa->bZapisDoKasy->Click();
        break;
      case Okno::Modem:
        PrzygotujOknoUstawienKestrNowa();
        fUstawieniaKestrNowa->bZapisModem->Click();
        break;
      case Okno::Reklamy:
        modalAnswers.push_back([](TForm&) {
          fTekstyReklamowe->KlawZapisz->Click();
          fTekstyReklamowe->bZapisDoKasy->Click();
          return mrCancel;
        });
        OknoGlowne->bReklamy->Click();
        break;
    }
  }
};
}  // namespace

// Opened in A over the fullest file and closed, then opened over another data directory's file
// (missing, or shorter with short lines), over the file another program shortened meanwhile, or
// after an edit left unsaved: the save and the send take nothing of what the earlier opening
// showed.
TEST_P(PlikiOkien, AnOpeningShowsNothingOfAnEarlierOne) {
  const OknoPliku& o = GetParam().okno;
  const Zmiana2 z = GetParam().zmiana;
  writeFile(o.Plik, o.Pelny);
  otworz(o, "");
  switch (z) {
    case Zmiana2::InnyKatalogBezPliku:
      doKataloguB();
      break;
    case Zmiana2::InnyKatalogKrotszy:
      writeFile("sklep2/" + o.Plik, o.Krotszy);
      doKataloguB();
      break;
    case Zmiana2::PlikSkrocony:
      writeFile(o.Plik, o.Krotszy);
      break;
    case Zmiana2::PorzuconaEdycja:
      otworz(o, o.Porzucony);
      break;
  }
  zapiszIWyslij(o);
  const std::string Zapisany = FileExists(o.Plik) ? readFile(o.Plik) : "";
  // The value left unsaved as the save would write it: at the start of a field.
  std::vector<std::string> Szukane{"\t" + o.Porzucony};
  if (z != Zmiana2::PorzuconaEdycja) Szukane.push_back(o.Znacznik);
  for (const std::string& s : Szukane) {
    EXPECT_EQ(Zapisany.find(s), std::string::npos) << s << " in\n" << Zapisany;
    for (const std::string& l : zorpisim::StoredLines(o.Zestaw))
      EXPECT_EQ(l.find(s), std::string::npos) << s << " sent in " << l;
  }
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, PlikiOkien, testing::ValuesIn(PrzypadkiPlikow()),
                         NazwaPrzypadkuPliku);

// The card edited in the card window the settings window opened is what that window's send
// writes; an edit left in an opening from the main window is not.
TEST_F(SesjaOkien, TheSettingsSendTakesTheCardEditedFromIt) {
  std::vector<std::string> Bity;
  for (int i = 1; i <= 192; ++i) Bity.push_back("$" + std::to_string(i) + "\t0");
  ASSERT_TRUE(zorpisim::StoreLines("bajty", Bity));
  writeFile("kartrab.txt", Karta("1234"));
  writeFile("kartust.txt", "#1\r\n#\r\n#\r\n$15\t0\r\n");
  const auto Wpisz = [](int Wartosc) {
    return [Wartosc](TForm&) {
      OknoKartaRabatowa->SpinPoNazwie("seRab5")->setValueProp(Wartosc);
      return mrCancel;
    };
  };
  modalAnswers.push_back(Wpisz(77));
  OknoGlowne->bEdycjaKartRab->Click();
  PrzygotujOknoUstawienKestrNowa();
  fUstawieniaKestrNowa->bZapisDoKasy->Click();
  auto Wyslane = zorpisim::StoredLines("kartrab");
  ASSERT_EQ(Wyslane.size(), 1u);
  EXPECT_EQ(Wyslane[0].find("\t77\t"), std::string::npos) << Wyslane[0];

  PrzygotujOknoUstawienKestrNowa();
  modalAnswers.push_back(Wpisz(66));
  fUstawieniaKestrNowa->bDefinicjaKart->Click();
  fUstawieniaKestrNowa->bZapisDoKasy->Click();
  Wyslane = zorpisim::StoredLines("kartrab");
  ASSERT_EQ(Wyslane.size(), 1u);
  EXPECT_NE(Wyslane[0].find("\t66\t"), std::string::npos) << Wyslane[0];
  EXPECT_NE(readFile("kartrab.txt").find("\t66\t"), std::string::npos);
  EXPECT_EQ(boxTexts().back(), "Zapisano ustawienia do kasy i plików.");
}

// The card window's own read of a file that stops after index 1 shows indexes 2 to 4 as the
// window was made, not as an unsaved edit left them.
TEST_F(SesjaOkien, TheCardWindowsOwnReadShowsNoUnsavedEdit) {
  writeFile("kartust.txt", "#1\r\n#\r\n#\r\n$15\t0\r\n");
  writeFile("kartrab.txt", "#1\r\n#\r\n#\r\n$2\t4\t1234\t6\t6\t17\t1\t2\r\n");
  std::vector<int> Pokazane;
  modalAnswers.push_back([&Pokazane](TForm&) {
    for (int i = 3; i <= 5; ++i)
      OknoKartaRabatowa->SpinPoNazwie("seRab" + std::to_string(i))->setValueProp(55);
    OknoKartaRabatowa->bOdczytajZPliku->Click();
    for (int i = 1; i <= 5; ++i)
      Pokazane.push_back(OknoKartaRabatowa->SpinPoNazwie("seRab" + std::to_string(i))->Value());
    return mrCancel;
  });
  OknoGlowne->bEdycjaKartRab->Click();
  EXPECT_EQ(Pokazane, (std::vector<int>{1, 2, 0, 0, 0}));
}
