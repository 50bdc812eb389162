// Every settings window and the card window write a file only from what they read of it: a line
// their load did not take (malformed, a bad value, one beyond what the window holds) is said at
// the load and asked about at the save, which names what it does to it (No the default, a No
// leaves every file and backup byte for byte and says nothing of success, Yes writes); a missing
// file is written anew without a question; one the user cannot read is said and asked about.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "editors/edycjakartyrab.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"
#include "settings/fUqi.h"
#include "settings/fustawienia1.h"
#include "settings/fustawienia1_rekord.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "tests/support/fixture.h"
#include "tests/support/zwykly_uzytkownik.h"

namespace ustawienia_czytane {

// The window's path from the file to the file (or the register).
enum class Sciezka { Nowe, Modem, Uqi, Starsze, KartaGlowne, KartaDefinicja, KartaDoKasy };
enum class Przypadek { ZlyWiersz, ZlaWartosc, NadmiarowyWiersz, Brak, NieDoOdczytu };

struct Droga {
  Sciezka sciezka;
  const char* plik;
  int nr;                       // the data line (from 1) that the cases put a bad line in place of
  const char* zly;              // a malformed line
  const char* wartosc;          // a line of the right form with a value the window cannot hold
  bool nadmiarZostaje = false;  // the save keeps the lines after its own as they are
  // The settings bits: the save leaves a bajty.txt it cannot read as it is (it takes the bits no
  // window shows from it), and the newer window's makes none.
  bool nieczytelnyZostaje = false;
  bool brakZostaje = false;
};

struct Wiersz {
  Droga d;
  Przypadek p;
};

std::string NazwaWiersza(const Wiersz& w) {
  static const char* const Sciezki[] = {"Nowe",        "Modem",          "Uqi",        "Starsze",
                                        "KartaGlowne", "KartaDefinicja", "KartaDoKasy"};
  static const char* const Przypadki[] = {"ZlyWiersz", "ZlaWartosc", "NadmiarowyWiersz", "Brak",
                                          "NieDoOdczytu"};
  std::string n = w.d.plik;
  return std::string(Sciezki[static_cast<int>(w.d.sciezka)]) + "_" + n.substr(0, n.find('.')) +
         "_" + Przypadki[static_cast<int>(w.p)];
}
void PrintTo(const Wiersz& w, std::ostream* os) {
  *os << NazwaWiersza(w);
}

const Droga kDrogi[] = {
    {Sciezka::Nowe, "ustlan.txt", 1, "$10.0.0.1",
     "$10.0.0.1\t255.255.255.0\t5000\t10.0.0.254\t10.0.0.X"},
    {Sciezka::Nowe, "pbarkod.txt", 1, "$20\t21", nullptr},
    {Sciezka::Nowe, "ustdod.txt", 1, "$ZLY", "$200"},
    {Sciezka::Nowe, "sygpar.txt", 1, "$", "$2X"},
    {Sciezka::Nowe, "dodatki.txt", 1, "$", "$2X"},
    {Sciezka::Nowe, "halo.txt", 1, "ZLY", "$5000X"},
    {Sciezka::Nowe, "szufmax.txt", 1, "ZLY", "$12X"},
    {Sciezka::Nowe, "rabat.txt", 1, "$", "$5X"},
    {Sciezka::Nowe, "narzut.txt", 1, "$", "$5X"},
    {Sciezka::Nowe, "nrkasy.txt", 1, "$", "$5X"},
    {Sciezka::Nowe, "rngrupa.txt", 5, "$ZLY", "$100\t5\t5"},
    {Sciezka::Nowe, "waluta.txt", 2, "$2", "$2\tDWA\tUSD"},
    {Sciezka::Nowe, "bajty.txt", 5, "$5", "$5\t2", false, true, true},
    {Sciezka::Modem, "modem.txt", 2, "$ZLY", "$300"},
    {Sciezka::Uqi, "uqitekst.txt", 3, "$ZLY", "$99\tX"},
    {Sciezka::Starsze, "nrkasy.txt", 1, "$", "$5X"},
    {Sciezka::Starsze, "wiersz.txt", 1, "$", "$5X"},
    {Sciezka::Starsze, "bajty.txt", 5, "$5", "$5\t2", true, true},
    // The currencies after the first, which the window does not show, stay as they are.
    {Sciezka::Starsze, "waluta.txt", 1, "$", "$1\tDWA\tUSD", true},
    {Sciezka::Starsze, "rabat.txt", 1, "$", "$5X"},
    {Sciezka::Starsze, "narzut.txt", 1, "$", "$5X"},
    {Sciezka::Starsze, "szufmax.txt", 1, "$", "$12X"},
    {Sciezka::Starsze, "halo.txt", 1, "$", "$5000X"},
    {Sciezka::Starsze, "pbarkod.txt", 1, "$20\t21", nullptr},
    {Sciezka::Starsze, "dodatki.txt", 1, "$", "$2X"},
    {Sciezka::KartaGlowne, "kartrab.txt", 1, "$5\t4",
     "$2\t4\t1234\t6\t6\t17\t1\t2\t3\t4\t5\t6\t7\t8\t9\t100"},
    {Sciezka::KartaGlowne, "kartust.txt", 1, "$15", "$15\t2"},
    {Sciezka::KartaDefinicja, "kartrab.txt", 1, "$5\t4", "$2\t4\t12X4"},
    {Sciezka::KartaDefinicja, "kartust.txt", 1, "$15", "$15\t2"},
    // The shop's card of the report: an identifier length and a date address beyond the card.
    {Sciezka::KartaDoKasy, "kartrab.txt", 1, "$5\t4",
     "$5\t7\t9876543\t12\t4\t11\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16"},
    {Sciezka::KartaDoKasy, "kartust.txt", 1, "$15", "$15\t2"},
};

std::vector<Wiersz> Wiersze() {
  std::vector<Wiersz> w;
  for (const Droga& d : kDrogi)
    for (Przypadek p : {Przypadek::ZlyWiersz, Przypadek::ZlaWartosc, Przypadek::NadmiarowyWiersz,
                        Przypadek::Brak, Przypadek::NieDoOdczytu})
      if (p != Przypadek::ZlaWartosc || d.wartosc) w.push_back({d, p});
  return w;
}

bool Karta(Sciezka s) {
  return s == Sciezka::KartaGlowne || s == Sciezka::KartaDefinicja || s == Sciezka::KartaDoKasy;
}

// The file with its data line Nr (from 1) replaced by Linia.
std::string ZamienWiersz(const std::string& Bajty, int Nr, const std::string& Linia) {
  std::string Wynik;
  int Danych = 0;
  size_t p = 0;
  while (p < Bajty.size()) {
    size_t k = Bajty.find("\r\n", p);
    k = k == std::string::npos ? Bajty.size() : k + 2;
    const std::string l = Bajty.substr(p, k - p);
    Wynik += (!l.empty() && l[0] == '$' && ++Danych == Nr) ? Linia + "\r\n" : l;
    p = k;
  }
  return Wynik;
}

const std::string kKarty =
    "#1\r\n#\r\n#\r\n$"
    "2\t4\t1234\t6\t6\t17\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\r\n";

class UstawieniaCzytane : public ProgramTest, public testing::WithParamInterface<Wiersz> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    PrzygotujOknoUstawienKestrNowa();
    fUstawieniaKestrNowa->eNazwaKonfiguracji->setTextProp("PROBA");
    Ustawienia = TUstawienia{};
  }
  void TearDown() override {
    Ustawienia = TUstawienia{};
    ProgramTest::TearDown();
  }

  Sciezka sciezka() const { return GetParam().d.sciezka; }

  void wczytaj() {
    switch (sciezka()) {
      case Sciezka::Nowe:
        fUstawieniaKestrNowa->bOdczytajZPliku->Click();
        break;
      case Sciezka::Modem:
        OdczytajPlikKonfiguracjiModemu("modem.txt");
        break;
      case Sciezka::Uqi:
        PokazTekstyUqi("uqitekst.txt");
        break;
      case Sciezka::Starsze:
        fUstawienia->bOdczytajZPliku->Click();
        break;
      case Sciezka::KartaGlowne:
        OknoGlowne->bEdycjaKartRab->Click();
        break;
      case Sciezka::KartaDefinicja:
        fUstawieniaKestrNowa->bDefinicjaKart->Click();
        break;
      case Sciezka::KartaDoKasy:
        // The settings window's own load: the card window is not shown.
        fUstawieniaKestrNowa->bOdczytajZPliku->Click();
        fUstawieniaKestrNowa->seRabat->setValueProp(7);
        break;
    }
  }
  void zapisz() {
    switch (sciezka()) {
      case Sciezka::Nowe:
        fUstawieniaKestrNowa->KlawZapisz->Click();
        break;
      case Sciezka::Modem:
        fUstawieniaKestrNowa->bZapisModem->Click();
        break;
      case Sciezka::Uqi:
        fTekstyUqi->KlawZapisz->Click();
        break;
      case Sciezka::Starsze:
        fUstawienia->KlawZapisz->Click();
        break;
      case Sciezka::KartaGlowne:
      case Sciezka::KartaDefinicja:
        OknoKartaRabatowa->KlawZapisz->Click();
        break;
      case Sciezka::KartaDoKasy:
        fUstawieniaKestrNowa->bZapisDoKasy->Click();
        break;
    }
  }
  // What a save says when it is done; empty where it says nothing of its own.
  std::string zapisano() const {
    switch (sciezka()) {
      case Sciezka::Nowe:
        return "Zapisano ustawienia  do pliku.";
      case Sciezka::Modem:
        return "Zapisano ustawienia modemu użytkownika";
      case Sciezka::Uqi:
        return "Zapisano teksty drukarki etykiet do pliku.";
      case Sciezka::KartaDoKasy:
        return "Zapisano ustawienia do kasy i plików.";
      default:
        return "";
    }
  }
  static bool pokazanoW(const std::vector<std::string>& Teksty, const std::string& Tekst) {
    return std::any_of(Teksty.begin(), Teksty.end(),
                       [&](const std::string& b) { return b.find(Tekst) != std::string::npos; });
  }
  bool pokazano(const std::string& Tekst) const { return pokazanoW(boxTexts(), Tekst); }
  const MessageBoxRequest* pytanie(const std::string& Pokazana) const {
    for (const MessageBoxRequest& b : boxes)
      if (b.text.find("Czy nadpisać plik " + Pokazana + "?") != std::string::npos) return &b;
    return nullptr;
  }

  // Every file first as the windows write them.
  void przygotujPliki() {
    std::string Bity = "#1\r\n#\r\n#\r\n";
    for (int i = 1; i <= 192; ++i) Bity += "$" + std::to_string(i) + "\t0\r\n";
    writeFile("bajty.txt", Bity);
    writeFile("kartrab.txt", kKarty);
    writeFile("kartust.txt", "#1\r\n#\r\n#\r\n$15\t1\r\n");
    // The older window's first: it writes fewer rates than the newer one reads.
    fUstawienia->bOdczytajZPliku->Click();
    fUstawienia->KlawZapisz->Click();
    fUstawieniaKestrNowa->bOdczytajZPliku->Click();
    fUstawieniaKestrNowa->KlawZapisz->Click();
    fUstawieniaKestrNowa->bZapisModem->Click();
    PokazTekstyUqi("uqitekst.txt");
    fTekstyUqi->KlawZapisz->Click();
    boxes.clear();
  }

  // The load, the No and the Yes.
  void wczytajIZapisz(const std::string& Plik, Przypadek p) {
    const std::string Pokazana = UpperCase(Plik);
    const std::string Przedtem =
        FileExists(Plik) && p != Przypadek::NieDoOdczytu ? readFile(Plik) : std::string();
    boxes.clear();
    wczytaj();
    std::vector<std::string> Ladowanie = boxTexts();
    const auto Przed = EntriesOf();
    std::string Karty;  // none when it is not there or cannot be read
    ReadFileBytes("kartrab.txt", Karty);
    // The settings window's save and send loads the card window itself, its box first.
    const bool LadujePrzyZapisie = sciezka() == Sciezka::KartaDoKasy;
    const bool LadowanieMowi =
        p == Przypadek::ZlyWiersz || p == Przypadek::ZlaWartosc || p == Przypadek::NieDoOdczytu;
    boxes.clear();
    answers = {IDNO};
    if (LadujePrzyZapisie && LadowanieMowi) answers = {IDOK, IDNO};
    zapisz();
    if (LadujePrzyZapisie) Ladowanie = boxTexts();
    if (p == Przypadek::ZlyWiersz || p == Przypadek::ZlaWartosc) {
      EXPECT_TRUE(pokazanoW(Ladowanie, "niepoprawny format pliku") ||
                  pokazanoW(Ladowanie, "Niepoprawny format pliku"))
          << testing::PrintToString(Ladowanie);
    }
    if (p == Przypadek::NieDoOdczytu) {
      EXPECT_TRUE(pokazanoW(Ladowanie, "Nie można odczytać pliku " + Pokazana))
          << testing::PrintToString(Ladowanie);
    }
    if (p == Przypadek::Brak && Karta(sciezka()) && !LadujePrzyZapisie) {
      EXPECT_TRUE(pokazanoW(Ladowanie, "Nie ma pliku " + Pokazana))
          << testing::PrintToString(Ladowanie);
    }
    const Droga& d = GetParam().d;
    const bool Pyta = p != Przypadek::Brak &&
                      !(p == Przypadek::NadmiarowyWiersz && d.nadmiarZostaje) &&
                      !(p == Przypadek::NieDoOdczytu && d.nieczytelnyZostaje);
    // A bad kartust.txt leaves the card file unread: that is asked about first.
    const bool NajpierwKarty =
        Plik == "kartust.txt" && (p == Przypadek::ZlyWiersz || p == Przypadek::ZlaWartosc);
    const MessageBoxRequest* q = pytanie(NajpierwKarty ? "KARTRAB.TXT" : Pokazana);
    if (!Pyta) {
      EXPECT_EQ(q, nullptr) << q->text;
      if ((p == Przypadek::NieDoOdczytu && d.nieczytelnyZostaje) ||
          (p == Przypadek::Brak && d.brakZostaje)) {
        EXPECT_EQ(EntriesOf().count(Plik), Przed.count(Plik));
        if (Przed.count(Plik)) {
          EXPECT_EQ(EntriesOf().at(Plik), Przed.at(Plik));
        }
        return;
      }
      EXPECT_TRUE(FileExists(Plik));
      // A card window shown with kartust.txt missing holds the card file's values.
      if (p == Przypadek::Brak && Plik == "kartust.txt") {
        EXPECT_EQ(readFile("kartrab.txt").substr(3), Karty.substr(3));
      }
      return;
    }
    ASSERT_NE(q, nullptr) << testing::PrintToString(boxTexts());
    EXPECT_EQ(q->flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
    if (p != Przypadek::NieDoOdczytu) {
      EXPECT_TRUE(q->text.find("nie odczytano") != std::string::npos ||
                  q->text.find("Zapis zmieni") != std::string::npos)
          << q->text;
      // What the save does to the lines it counts.
      EXPECT_TRUE(q->text.find("wartości pokazane w oknie") != std::string::npos ||
                  q->text.find("usunie") != std::string::npos)
          << q->text;
    }
    EXPECT_EQ(EntriesOf(), Przed);
    if (!zapisano().empty()) {
      EXPECT_FALSE(pokazano(zapisano())) << testing::PrintToString(boxTexts());
    }

    boxes.clear();
    answers = {IDYES};
    zapisz();
    ASSERT_NE(pytanie(Pokazana), nullptr) << testing::PrintToString(boxTexts());
    // As another user the simulated register's folder is not one's own: the register's number,
    // which comes before the files, cannot be asked.
    if (p == Przypadek::NieDoOdczytu && sciezka() == Sciezka::KartaDoKasy) return;
    EXPECT_EQ(DoubtOf(Plik).Kind, TFileDoubtKind::None);
    EXPECT_NE(EntriesOf().at(Plik), Przed.at(Plik));
    if (p != Przypadek::NieDoOdczytu) {
      EXPECT_NE(readFile(Plik), Przedtem);
    }
    if (sciezka() == Sciezka::Nowe || sciezka() == Sciezka::Uqi) {
      EXPECT_TRUE(pokazano(zapisano())) << testing::PrintToString(boxTexts());
    }
  }
};

TEST_P(UstawieniaCzytane, TheSaveWritesOnlyWhatTheLoadTook) {
  const Wiersz& w = GetParam();
  przygotujPliki();
  const std::string Plik = w.d.plik;
  ASSERT_TRUE(FileExists(Plik));
  switch (w.p) {
    case Przypadek::ZlyWiersz:
      writeFile(Plik, ZamienWiersz(readFile(Plik), w.d.nr, w.d.zly));
      break;
    case Przypadek::ZlaWartosc:
      writeFile(Plik, ZamienWiersz(readFile(Plik), w.d.nr, w.d.wartosc));
      break;
    case Przypadek::NadmiarowyWiersz:
      writeFile(Plik, readFile(Plik) + "$ZLY\tNADMIAR\r\n");
      break;
    case Przypadek::Brak:
      ASSERT_TRUE(DeleteFile(Plik));
      break;
    case Przypadek::NieDoOdczytu:
      ASSERT_EQ(::chmod(Plik.c_str(), 0), 0);
      JakoZwyklyUzytkownik(dataDir(), [&] { wczytajIZapisz(Plik, w.p); });
      return;
  }
  wczytajIZapisz(Plik, w.p);
}

INSTANTIATE_TEST_SUITE_P(KazdaDroga, UstawieniaCzytane, testing::ValuesIn(Wiersze()),
                         [](const testing::TestParamInfo<Wiersz>& i) {
                           return NazwaWiersza(i.param);
                         });

// A line a Ctrl-Z cuts is told of once, as the Ctrl-Z's: neither the load nor the save's question
// calls it a line in the wrong form as well.
class WalutaUcietaCtrlZ : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    PrzygotujOknoUstawienKestrNowa();
  }
};

TEST_F(WalutaUcietaCtrlZ, ALineCutByACtrlZIsCountedOnce) {
  writeFile("waluta.txt", "#1\r\n#\r\n#\r\n$1\t1.5\tEUR\r\n$2\t2\x1A.5\tUSD\r\n$3\t3\tGBP\r\n");
  const auto Przed = EntriesOf();
  boxes.clear();
  fUstawieniaKestrNowa->bOdczytajZPliku->Click();
  ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find("Odczyt pliku WALUTA.TXT przerwał znak Ctrl+Z w wierszu 5"),
            std::string::npos)
      << boxes[0].text;

  boxes.clear();
  answers = {IDNO};
  fUstawieniaKestrNowa->KlawZapisz->Click();
  ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find("nie odczytano 2 wiersz(y) od tego miejsca"), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(boxes[0].text.find("Z pliku WALUTA.TXT nie odczytano"), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(EntriesOf(), Przed);
}

}  // namespace ustawienia_czytane
