// Every editors-side loader of a list file, over every shape a user's file comes in: without its
// header, with one or two header lines missing, with a heading row where the header should be,
// with an empty line, a trailing blank line or comment, and with lines after a Ctrl-Z. What a load
// does not take is named by the save's question (No the default): No keeps every byte and writes
// nothing to the register; Yes drops only what the question named; a file whose every line was
// taken is saved without a question.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "devicelink/s_ozk.h"
#include "editors/Unit1aa.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw_tablice_kasa.h"
#include "editors/s_e_nagl.h"
#include "editors/s_e_narzut.h"
#include "editors/s_e_nrkasy.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_przed.h"
#include "editors/s_e_wysuwy.h"
#include "editors/uTekstyReklamowe.h"
#include "platform/dialogs.h"
#include "platform/replaceconsent.h"
#include "platform/textfile.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {

const std::string kNaglowekWierszy = "#1\r\n#\r\n#\r\n";

std::string Towar(int plu) {
  return "$0000" + std::to_string(plu) + "\tTOWAR " + std::to_string(plu) +
         "\t1\t1\t0\t1\t0\t0000000000000\t150\t0";
}

std::string Linie(std::initializer_list<std::string> l) {
  std::string s;
  for (const std::string& x : l) s += x + "\r\n";
  return s;
}

// One loader of one file: the files it needs written first (its own one too, as a rough first
// version its save makes a file of the save's own form from), its load and its save, and the
// boxes of a load and of a save when nothing is in doubt.
struct Ladowacz {
  const char* opis;
  std::string plik;
  std::string pokazana;
  std::vector<std::pair<std::string, std::string>> pliki;
  std::function<void()> otworz;
  std::function<void()> zapisz;
  std::vector<std::string> poOdczycie;
  std::vector<std::string> poZapisie;
  bool NaglowekKonieczny = false;  // a file without its header is not read at all
};
void PrintTo(const Ladowacz& l, std::ostream* os) {
  *os << l.opis;
}

std::vector<Ladowacz> Ladowacze() {
  const std::string towary = kNaglowekWierszy + Linie({Towar(1), Towar(2), Towar(3)});
  const std::string pary =
      kNaglowekWierszy + Linie({"$00001\t00002", "$00002\t00003", "$00003\t00001"});
  const std::vector<std::pair<std::string, std::string>> baza = {
      {"TOWARY.TXT", towary}, {"wiaz.txt", pary}, {"twaga.txt", pary}};
  const auto czytajBaze = [] { OknoWyborTowaru->bOdczytajBazeClick(nullptr); };
  const auto zapiszBaze = [] { OknoWyborTowaru->bZapiszBazeClick(nullptr); };
  const std::vector<std::string> odczytBazy = {"3 towar(ów) odczytano z pliku TOWARY.TXT."};
  const std::vector<std::string> zapisBazy = {"Czy nadpisać plik TOWARY.TXT?",
                                              "3 towar(ów) zapisano"};
  const std::string rodzaje = NazwyPlikow[39];
  return {
      {"Towary", "TOWARY.TXT", "TOWARY.TXT", baza, czytajBaze, zapiszBaze, odczytBazy, zapisBazy},
      {"Wiazania", "wiaz.txt", "WIAZ.TXT", baza, czytajBaze, zapiszBaze, odczytBazy, zapisBazy},
      {"Wagi", "twaga.txt", "TWAGA.TXT", baza, czytajBaze, zapiszBaze, odczytBazy, zapisBazy},
      {"Przedrostki",
       "pbarkod.txt",
       "PBARKOD.TXT",
       {{"pbarkod.txt", kNaglowekWierszy + "$20\t21\t22\t23\t24\t25\r\n"}},
       [] { PokazOknoPrzedrostki("pbarkod.txt"); },
       [] { OknoEdPrzed->KlawZapiszClick(nullptr); },
       {},
       {"Zapisano przedrostki kodów kreskowych"}},
      {"Narzut",
       "narzut.txt",
       "NARZUT.TXT",
       {{"narzut.txt", kNaglowekWierszy + "$7\r\n"}},
       [] { PokazOknoMaksymalnyNarzut("narzut.txt"); },
       [] { OknoEdNarzut->KlawZapiszClick(nullptr); },
       {},
       {}},
      {"NumerKasy",
       NazwyPlikow[20],
       UpperCase(NazwyPlikow[20]),
       {{NazwyPlikow[20], kNaglowekWierszy + "$3\r\n"}},
       [] { PokazOknoNrKasy(""); },
       [] { OknoEdNrKasy->KlawZapiszClick(nullptr); },
       {},
       {}},
      {"Wysuwy",
       NazwyPlikow[23],
       UpperCase(NazwyPlikow[23]),
       {{NazwyPlikow[23], kNaglowekWierszy + "$4\r\n"}},
       [] { PokazOknoWysuwy(""); },
       [] { OknoEdWysuwy->KlawZapiszClick(nullptr); },
       {},
       {}},
      {"Reklamy",
       "sreklam.txt",
       "SREKLAM.TXT",
       {{"sreklam.txt", kNaglowekWierszy + Linie({"$1\tA\t1\t1", "$2\tB\t2\t0", "$3\tC\t3\t1"})}},
       [] { PokazOknoReklam("sreklam.txt"); },
       [] { fTekstyReklamowe->KlawZapiszClick(nullptr); },
       {},
       {"Zapisano teksty reklamowe do pliku."}},
      {"Platnosci",
       "plat.txt",
       "PLAT.TXT",
       {{"plat.txt", kNaglowekWierszy + Linie({"$1\tGOTOWKA", "$2\tKARTA", "$3\tCZEK"})}},
       [] { PokazOknoPlatnosci("plat.txt"); },
       [] { OknoEdPlat->KlawZapiszClick(nullptr); },
       {},
       {"Zapisano płatności."}},
      {"Grupy",
       "grupa.txt",
       "GRUPA.TXT",
       {{"grupa.txt", kNaglowekWierszy + Linie({"$1\tA", "$2\tB", "$3\tC"})}},
       [] { PokazOknoGrup("GRUPA.TXT"); },
       [] { OknoEdGrup->KlawZapiszClick(nullptr); },
       {},
       {"Zapisano 16 grup towarowych do pliku."}},
      {"Jednostki",
       "jednost.txt",
       "JEDNOST.TXT",
       {{"jednost.txt", kNaglowekWierszy + Linie({"$1\tSZT", "$2\tKG", "$3\tL"})}},
       [] { PokazOknoJednostek("jednost.txt"); },
       [] { OknoEdJednost->KlawZapiszClick(nullptr); },
       {},
       {"Zapisano jednostki  do pliku."}},
      {"Klawisze",
       "xeqklaw.txt",
       "XEQKLAW.TXT",
       {{"xeqklaw.txt", kNaglowekWierszy + "$1\t0\r\n"}},
       [] { OdczytajDefinicjeKlawiszyRodziny(RodzinaKlawiatury::Xeq, "xeqklaw.txt"); },
       [] { ZapiszDefinicjeKlawiszyRodziny(RodzinaKlawiatury::Xeq, "xeqklaw.txt", 1); },
       {},
       {}},
      {"RodzajeKasjerow",
       rodzaje,
       UpperCase(rodzaje),
       {},
       [] { fRodzaje->bOdczytajZPlikuClick(nullptr); },
       [] { fRodzaje->KlawZapiszClick(nullptr); },
       {},
       {}},
      {"Naglowek",
       "nagl.txt",
       "NAGL.TXT",
       {{"nagl.txt", kNaglowekWierszy +
                         Linie({"$1\tSKLEP\t0", "$2\tULICA\t0", "$3\tMIASTO\t0", "$4\tNIP\t0"})}},
       [] {
         OknoNaglowek->RadioGroupOZ->setItemIndex(0);
         OknoNaglowek->KlawOdczytaj->Click();
       },
       [] { OknoNaglowek->KlawZapisz->Click(); },
       {},
       {"Zapisano nagłówek do pliku."},
       true},
  };
}

enum class Ksztalt {
  Czysty,
  BezNaglowka,
  BezJednejLiniiNaglowka,
  BezDwochLiniiNaglowka,
  WierszTytulowyZamiastNaglowka,
  PustaLinia,
  PustaLiniaNaKoncu,
  KomentarzNaKoncu,
  PoCtrlZ,
};
constexpr const char* kKsztalty[] = {"Czysty",
                                     "BezNaglowka",
                                     "BezJednejLiniiNaglowka",
                                     "BezDwochLiniiNaglowka",
                                     "WierszTytulowyZamiastNaglowka",
                                     "PustaLinia",
                                     "PustaLiniaNaKoncu",
                                     "KomentarzNaKoncu",
                                     "PoCtrlZ"};
void PrintTo(Ksztalt k, std::ostream* os) {
  *os << kKsztalty[static_cast<int>(k)];
}

// The file in that shape from the lines of a file as the save writes it (three header lines and
// the data).
std::string WKsztalcie(Ksztalt k, const std::vector<std::string>& l) {
  const std::vector<std::string> dane(l.begin() + 3, l.end());
  std::vector<std::string> w;
  const auto z = [&w](auto od, auto doo) { w.insert(w.end(), od, doo); };
  switch (k) {
    case Ksztalt::Czysty:
    case Ksztalt::PustaLiniaNaKoncu:
    case Ksztalt::KomentarzNaKoncu:
    case Ksztalt::PoCtrlZ:
      w = l;
      break;
    case Ksztalt::BezNaglowka:
      w = dane;
      break;
    case Ksztalt::BezJednejLiniiNaglowka:
      z(l.begin(), l.begin() + 2);
      z(dane.begin(), dane.end());
      break;
    case Ksztalt::BezDwochLiniiNaglowka:
      z(l.begin(), l.begin() + 1);
      z(dane.begin(), dane.end());
      break;
    case Ksztalt::WierszTytulowyZamiastNaglowka:
      w = {"NUMER\tNAZWA\tCENA"};
      z(dane.begin(), dane.end());
      break;
    case Ksztalt::PustaLinia:
      z(l.begin(), l.begin() + 4);
      w.push_back("");
      z(l.begin() + 4, l.end());
      break;
  }
  std::string s;
  for (const std::string& x : w) s += x + "\r\n";
  if (k == Ksztalt::PustaLiniaNaKoncu) s += "\r\n";
  if (k == Ksztalt::KomentarzNaKoncu) s += ";uwaga\r\n";
  if (k == Ksztalt::PoCtrlZ) s += "\x1A$9\tPO ZNAKU CTRL Z\r\n";
  return s;
}

bool Pytany(Ksztalt k, const Ladowacz& l) {
  if (k == Ksztalt::WierszTytulowyZamiastNaglowka || k == Ksztalt::PoCtrlZ) return true;
  return l.NaglowekKonieczny && k == Ksztalt::BezNaglowka;
}

// The lines of a file that hold something, as many times as each is there.
std::map<std::string, int> Zawartosc(const std::string& bajty) {
  std::map<std::string, int> m;
  for (const std::string& x : SplitTextLines(bajty))
    if (!x.empty() && x[0] != ';') ++m[x];
  return m;
}

// How many lines the question says the save drops or changes, besides those after a Ctrl-Z.
int Nazwanych(const std::string& pytanie) {
  static const std::regex r(
      " nie odczytano ([0-9]+) wiersz\\(y\\) \\(|Zapis zmieni w pliku [^ ]+ ([0-9]+) "
      "wiersz\\(y\\)");
  int n = 0;
  for (std::sregex_iterator i(pytanie.begin(), pytanie.end(), r), e; i != e; ++i)
    n += std::stoi((*i)[(*i)[1].matched ? 1 : 2]);
  return n;
}

using Przypadek = std::tuple<Ladowacz, Ksztalt>;

class WierszeNieWzieteTest : public GoodsTransferTest,
                             public ::testing::WithParamInterface<Przypadek> {
 protected:
  void SetUp() override {
    GoodsTransferTest::SetUp();
    TypINrKasy[1] = 0;
    SetFileDialogHandler([](FileDialogRequest& r) {
      r.fileName = "nagl.txt";
      return true;
    });
  }
  void TearDown() override {
    SetFileDialogHandler({});
    GoodsTransferTest::TearDown();
  }
};

}  // namespace

TEST_P(WierszeNieWzieteTest, TheSaveNamesWhatItDropsAndDropsNothingElse) {
  const auto& [l, k] = GetParam();
  // The save's own form of the file: a load of a first version, and its save.
  for (const auto& [plik, bajty] : l.pliki) writeFile(plik, bajty);
  l.otworz();
  l.zapisz();
  std::vector<std::string> wlasna;
  ASSERT_TRUE(ReadTextLines(l.plik, wlasna));
  ASSERT_GT(wlasna.size(), 3u);
  ASSERT_EQ(wlasna[0].rfind("#", 0), 0u);

  const std::string bajty = WKsztalcie(k, wlasna);
  writeFile(l.plik, bajty);
  writeFile(l.plik.substr(0, l.plik.size() - 1) + "_", "starsza kopia");
  boxes.clear();
  l.otworz();
  if (!Pytany(k, l)) {
    // Nothing is in doubt: no load box says otherwise, and the save asks nothing of it.
    EXPECT_EQ(boxTexts(), l.poOdczycie);
    boxes.clear();
    l.zapisz();
    EXPECT_EQ(boxTexts(), l.poZapisie);
    EXPECT_EQ(readFile(l.plik), WKsztalcie(Ksztalt::Czysty, wlasna));
    return;
  }

  const auto przed = EntriesOf(".");
  boxes.clear();
  zorpisim::ClearCallLog();
  answers = {IDNO};
  l.zapisz();
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  const std::string pytanie = boxes[0].text;
  EXPECT_NE(pytanie.find("Czy nadpisać plik " + l.pokazana + "?"), std::string::npos) << pytanie;
  EXPECT_EQ(boxes[0].flags & 0x0F, MB_YESNO);
  EXPECT_EQ(boxes[0].flags & 0xF00, MB_DEFBUTTON2);
  EXPECT_EQ(EntriesOf("."), przed);
  for (const auto& c : zorpisim::LoggedCalls()) EXPECT_NE(c.function.rfind("__", 0), 0u);

  // Yes: the lines the question named go, and nothing else does.
  boxes.clear();
  answers = {IDYES};
  l.zapisz();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, pytanie);
  std::vector<std::string> poZapisie = boxTexts();
  poZapisie.erase(poZapisie.begin());
  std::vector<std::string> oczekiwane = l.poZapisie;
  // The window's plain question is not asked on top of the file's own.
  oczekiwane.erase(std::remove_if(oczekiwane.begin(), oczekiwane.end(),
                                  [](const std::string& b) { return b.rfind("Czy ", 0) == 0; }),
                   oczekiwane.end());
  EXPECT_EQ(poZapisie, oczekiwane);

  const std::string doCtrlZ = bajty.substr(0, bajty.find('\x1A'));
  std::map<std::string, int> usuniete = Zawartosc(doCtrlZ);
  for (const auto& [x, n] : Zawartosc(readFile(l.plik))) usuniete[x] -= n;
  int ileUsunietych = 0;
  for (const auto& [x, n] : usuniete) ileUsunietych += std::max(n, 0);
  EXPECT_LE(ileUsunietych, Nazwanych(pytanie)) << pytanie;
  if (k == Ksztalt::PoCtrlZ) {
    EXPECT_EQ(pytanie.rfind("Odczyt pliku " + l.pokazana + " przerwał znak Ctrl+Z", 0), 0u)
        << pytanie;
    EXPECT_EQ(readFile(l.plik).find("PO ZNAKU CTRL Z"), std::string::npos);
  }
  EXPECT_FALSE(ReplaceWouldAsk(l.plik));
}

INSTANTIATE_TEST_SUITE_P(
    KazdyLadowaczKazdyKsztalt, WierszeNieWzieteTest,
    ::testing::Combine(::testing::ValuesIn(Ladowacze()),
                       ::testing::Values(Ksztalt::Czysty, Ksztalt::BezNaglowka,
                                         Ksztalt::BezJednejLiniiNaglowka,
                                         Ksztalt::BezDwochLiniiNaglowka,
                                         Ksztalt::WierszTytulowyZamiastNaglowka,
                                         Ksztalt::PustaLinia, Ksztalt::PustaLiniaNaKoncu,
                                         Ksztalt::KomentarzNaKoncu, Ksztalt::PoCtrlZ)),
    [](const ::testing::TestParamInfo<Przypadek>& i) {
      return std::string(std::get<0>(i.param).opis) +
             kKsztalty[static_cast<int>(std::get<1>(i.param))];
    });
