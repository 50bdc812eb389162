// What a load did not take is not dropped unasked: a line a loader skipped, or the lines from one
// that stopped it, or the lines after a Ctrl-Z, are asked about before the window's save replaces
// the file (No the default). No leaves every file and backup as it was; Yes saves, and the next
// save asks nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "editors/edycjakartyrab.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw_tablice_kasa.h"
#include "editors/s_e_narzut.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_przed.h"
#include "editors/uTekstyReklamowe.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

const std::string kNaglowekZapisu = "#1\r\n#\r\n#\r\n";

std::string Numerowane(int n, const std::string& nazwa) {
  std::string s = kNaglowekZapisu;
  for (int i = 1; i <= n; ++i) s += "$" + std::to_string(i) + "\t" + nazwa + "\r\n";
  return s;
}

// The question of a save that drops the line quoted (its number and its text, TABs as blanks),
// and changes the lines quoted in zmiany to the window's values.
std::string Pominiete(const std::string& pokazana, const std::string& dlaczego,
                      const std::string& cytat, const std::string& zmiany = {}) {
  return "Z pliku " + pokazana + " nie odczytano 1 wiersz(y) (" + dlaczego + "):\rwiersz " + cytat +
         "\rZapis usunie je z pliku " + pokazana + "." +
         (zmiany.empty() ? "" : "\rZapis zmieni w pliku " + pokazana + " " + zmiany) +
         "\rCzy nadpisać plik " + pokazana + "?";
}
std::string Zmienione(const std::string& pokazana, const std::string& zmiany) {
  return "Zapis zmieni w pliku " + pokazana + " " + zmiany + "\rCzy nadpisać plik " + pokazana +
         "?";
}

const std::string kKarta =
    "$2\t4\t1234\t6\t6\t17\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\r\n";

struct Sciezka {
  const char* opis;
  std::vector<std::pair<std::string, std::string>> pliki;  // written before the load
  std::function<void()> otworz;
  std::function<void()> zapisz;
  std::vector<std::string> pytania;   // asked by the save, in order
  std::vector<std::string> zapisano;  // the save's own boxes after the questions
};
void PrintTo(const Sciezka& s, std::ostream* os) {
  *os << s.opis;
}

std::vector<Sciezka> Sciezki() {
  const std::string zlyFormat = "błędny format pliku";
  return {
      {"GrupyNumerSpozaListy",
       {{"grupa.txt", Numerowane(16, "GRUPA") + "$0\tZERO\r\n"}},
       [] { PokazOknoGrup("GRUPA.TXT"); },
       [] { OknoEdGrup->KlawZapiszClick(nullptr); },
       {Pominiete("GRUPA.TXT", "numer spoza listy; okno pokazuje 16 grup", "20 „$0 ZERO”")},
       {"Zapisano 16 grup towarowych do pliku."}},
      {"JednostkiNumerSpozaListy",
       {{"jednost.txt", Numerowane(16, "SZT") + "$0\tZERO\r\n"}},
       [] { PokazOknoJednostek("jednost.txt"); },
       [] { OknoEdJednost->KlawZapiszClick(nullptr); },
       {Pominiete("JEDNOST.TXT", "numer spoza listy", "20 „$0 ZERO”")},
       {"Zapisano jednostki  do pliku."}},
      {"PlatnosciNumerSpozaListy",
       {{"plat.txt", Numerowane(3, "KARTA") + "$9\tZA DALEKO\r\n"}},
       [] { PokazOknoPlatnosci("plat.txt"); },
       [] { OknoEdPlat->KlawZapiszClick(nullptr); },
       {Pominiete("PLAT.TXT", "numer spoza listy", "7 „$9 ZA DALEKO”")},
       {"Zapisano płatności."}},
      {"ReklamyZlyWiersz",
       {{"sreklam.txt", kNaglowekZapisu + "$1\tA\t1\t1\r\n$X\tB\t1\t1\r\n$2\tC\t1\t1\r\n"}},
       [] { PokazOknoReklam("sreklam.txt"); },
       [] { fTekstyReklamowe->KlawZapiszClick(nullptr); },
       {Pominiete("SREKLAM.TXT", zlyFormat, "5 „$X B 1 1”",
                  "1 wiersz(y) na wartości pokazane w oknie:\rwiersz 6 „$2 C 1 1” zapisze jako "
                  "„$2  0 0”")},
       {"Zapisano teksty reklamowe do pliku."}},
      {"PrzedrostkiZlyWiersz",
       {{"pbarkod.txt", kNaglowekZapisu + "$20\t21\r\n"}},
       [] { PokazOknoPrzedrostki("pbarkod.txt"); },
       [] { OknoEdPrzed->KlawZapiszClick(nullptr); },
       {"Z pliku PBARKOD.TXT nie odczytano 1 wiersz(y) (błędny format pliku).\rZapis usunie je z "
        "pliku PBARKOD.TXT.\rCzy nadpisać plik PBARKOD.TXT?"},
       {"Zapisano przedrostki kodów kreskowych"}},
      {"NarzutZlyWiersz",
       {{"narzut.txt", kNaglowekZapisu + "$abc\r\n"}},
       [] { PokazOknoMaksymalnyNarzut("narzut.txt"); },
       [] { OknoEdNarzut->KlawZapiszClick(nullptr); },
       {"Z pliku NARZUT.TXT nie odczytano 1 wiersz(y) (błędny format pliku).\rZapis usunie je z "
        "pliku NARZUT.TXT.\rCzy nadpisać plik NARZUT.TXT?"},
       {}},
      {"KlawiszeZlyWiersz",
       {{"xeqklaw.txt", kNaglowekZapisu + "$abc\t1\r\n$1\t0\r\n"}},
       [] { OdczytajDefinicjeKlawiszyRodziny(RodzinaKlawiatury::Xeq, "xeqklaw.txt"); },
       [] { ZapiszDefinicjeKlawiszyRodziny(RodzinaKlawiatury::Xeq, "xeqklaw.txt", 1); },
       {Pominiete("XEQKLAW.TXT", zlyFormat, "4 „$abc 1”")},
       {}},
      {"KartaZlyWiersz",
       {{"kartust.txt", kNaglowekZapisu + "$15\t1\r\n"},
        {"kartrab.txt", kNaglowekZapisu + "$2\t4\t1234\t6\r\n"}},
       [] { PokazOknoKartRabatowych("kartrab.txt"); },
       [] { ZapiszKartyDoPliku(); },
       {Zmienione("KARTRAB.TXT",
                  "1 wiersz(y) na wartości pokazane w oknie:\rwiersz 4 „$2 4 1234 6” zapisze jako "
                  "„$2 4 1234 6 4 11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0”")},
       {}},
      // The card file is not read after bad settings: saving would replace it unseen.
      {"KartaZleUstawienia",
       {{"kartust.txt", kNaglowekZapisu + "$15\t2\r\n"}, {"kartrab.txt", kNaglowekZapisu + kKarta}},
       [] { PokazOknoKartRabatowych("kartrab.txt"); },
       [] { ZapiszKartyDoPliku(); },
       {Pominiete("KARTRAB.TXT", zlyFormat + " KARTUST.TXT: wiersz 4",
                  "4 „$2 4 1234 6 6 17 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16”"),
        Zmienione("KARTUST.TXT",
                  "1 wiersz(y) na wartości pokazane w oknie:\rwiersz 4 „$15 2” zapisze jako "
                  "„$15 0”")},
       {}},
      // The second of the two files is asked about before the first is backed up or written.
      {"KartaUstawieniaZCtrlZ",
       {{"kartust.txt", kNaglowekZapisu + "$15\t1\r\n\x1A$16\t0\r\n"},
        {"kartrab.txt", kNaglowekZapisu + kKarta}},
       [] { PokazOknoKartRabatowych("kartrab.txt"); },
       [] { ZapiszKartyDoPliku(); },
       {UnreadLinesText("KARTUST.TXT", 5, 1) +
        ".\rZapis usunie je z pliku KARTUST.TXT.\rCzy nadpisać plik KARTUST.TXT?"},
       {}},
  };
}

class ZapisyPoOdczycieTest : public ProgramTest, public ::testing::WithParamInterface<Sciezka> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
};

}  // namespace

TEST_P(ZapisyPoOdczycieTest, TheSaveAsksBeforeItDropsWhatTheLoadLeft) {
  const Sciezka& s = GetParam();
  for (const auto& [plik, bajty] : s.pliki) writeFile(plik, bajty);
  // Older backups, which a No must leave too.
  for (const auto& [plik, bajty] : s.pliki)
    writeFile(plik.substr(0, plik.size() - 1) + "_", "starsza kopia");
  s.otworz();

  const auto przed = EntriesOf(".");
  boxes.clear();
  answers = {IDNO};
  s.zapisz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{s.pytania.front()});
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].flags & 0x0F, MB_YESNO);
  EXPECT_EQ(boxes[0].flags & 0xF00, MB_DEFBUTTON2);
  EXPECT_EQ(EntriesOf("."), przed);

  // Yes: saved, and the next save asks nothing more.
  boxes.clear();
  answers.assign(s.pytania.size(), IDYES);
  s.zapisz();
  std::vector<std::string> oczekiwane = s.pytania;
  oczekiwane.insert(oczekiwane.end(), s.zapisano.begin(), s.zapisano.end());
  EXPECT_EQ(boxTexts(), oczekiwane);
  EXPECT_NE(EntriesOf("."), przed);
  for (const auto& p : s.pliki) EXPECT_FALSE(ReplaceWouldAsk(p.first)) << p.first;
  boxes.clear();
  s.zapisz();
  EXPECT_EQ(boxTexts(), s.zapisano);
}

INSTANTIATE_TEST_SUITE_P(KazdaSciezka, ZapisyPoOdczycieTest, ::testing::ValuesIn(Sciezki()),
                         [](const ::testing::TestParamInfo<Sciezka>& i) {
                           return std::string(i.param.opis);
                         });

// "ZAPIS do kasy" saves both files first: a No there sends nothing and writes nothing.
TEST_F(ZapisyPoOdczycieTest, TheCardSendAfterANoSendsAndWritesNothing) {
  writeFile("kartust.txt", kNaglowekZapisu + "$15\t1\r\n\x1A$16\t0\r\n");
  writeFile("kartrab.txt", kNaglowekZapisu + kKarta);
  PokazOknoKartRabatowych("kartrab.txt");
  const auto przed = EntriesOf(".");
  boxes.clear();
  zorpisim::ClearCallLog();
  answers = {IDNO};
  OknoKartaRabatowa->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(EntriesOf("."), przed);
  for (const auto& c : zorpisim::LoggedCalls()) EXPECT_NE(c.function.rfind("__", 0), 0u);
  EXPECT_TRUE(OknoKartaRabatowa->bZapisDoKasy->isEnabled());
}
