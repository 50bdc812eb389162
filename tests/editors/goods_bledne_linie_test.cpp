// Bad lines of TOWARY.TXT as the user hears of them: a Ctrl-Z before the end, bytes that cannot
// be shown, and files with many bad lines.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editors/s_e_wyb_okno.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "tests/editors/goods_support.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {

const std::string kOgon = "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0";

std::string linia(int plu) {
  char nr[8];
  std::snprintf(nr, sizeof nr, "%05d", plu);
  return "$" + std::string(nr) + "\tTOWAR " + std::to_string(plu) + kOgon + "\r\n";
}
std::string towary(int od, int doo) {
  std::string s;
  for (int p = od; p <= doo; ++p) s += linia(p);
  return s;
}
std::string bez(std::string s, std::size_t koniec) {
  return s.substr(0, s.size() - koniec);
}
std::string przerwany(int wiersz, int linii) {
  return "Odczyt pliku TOWARY.TXT przerwał znak Ctrl+Z w wierszu " + std::to_string(wiersz) +
         "; nie odczytano " + std::to_string(linii) + " wiersz(y) od tego miejsca do końca pliku";
}
std::string pytanieCtrlZ(int wiersz, int linii) {
  return przerwany(wiersz, linii) +
         ".\rZapis usunie je z pliku TOWARY.TXT.\rCzy nadpisać plik TOWARY.TXT?";
}

struct PrzypadekCtrlZ {
  const char* opis;
  std::string towary;  // after the header
  std::vector<std::string> okna;
  uint16_t wczytanych;
  uint16_t blednych;
};
void PrintTo(const PrzypadekCtrlZ& p, std::ostream* os) {
  *os << p.opis;
}

std::vector<PrzypadekCtrlZ> PrzypadkiCtrlZ() {
  const std::string czwarta = linia(4);
  const std::string wCzwartej = czwarta.substr(0, 9) + "\x1A" + czwarta.substr(9);
  return {
      {"at a line start", towary(1, 3) + "\x1A" + towary(4, 6), {przerwany(7, 3) + "."}, 3, 3},
      // The text before the Ctrl-Z is a record, here a bad one.
      {"inside a line",
       towary(1, 3) + wCzwartej + towary(5, 6),
       {"Błędny format pliku TOWARY.TXT, wiersz 7 (" + czwarta.substr(0, 9) + ")",
        przerwany(7, 3) + "."},
       3,
       4},
      {"alone on its line",
       towary(1, 3) + "\x1A\r\n" + towary(4, 5),
       {przerwany(7, 2) + "."},
       3,
       2},
      {"at the very end", towary(1, 3) + "\x1A", {}, 3, 0},
      {"before line ends only", towary(1, 3) + "\x1A\r\n\r\n", {}, 3, 0},
      {"before a comment only", towary(1, 3) + "\x1A;koniec\r\n", {}, 3, 0},
      // DOS-era tools end the last record with the Ctrl-Z and no line end: it is read.
      {"ending the last record", towary(1, 3) + bez(czwarta, 2) + "\x1A", {}, 4, 0},
      {"ending the last record before a comment",
       towary(1, 3) + bez(czwarta, 2) + "\x1A\r\n;koniec\r\n",
       {},
       4,
       0},
      // So is a record a Ctrl-Z ends before more goods: those are what is not read.
      {"ending a record before more goods",
       towary(1, 3) + bez(czwarta, 2) + "\x1A\r\n" + towary(5, 6),
       {przerwany(7, 2) + "."},
       4,
       2},
  };
}

class GoodsCtrlZTest : public GoodsTest, public ::testing::WithParamInterface<PrzypadekCtrlZ> {};

// Ctrl-Z still ends what is read, but the load tells of the lines after it, counted as not read;
// the save asks before it drops them.
TEST_P(GoodsCtrlZTest, GoodsAfterACtrlZAreReported) {
  const PrzypadekCtrlZ& p = GetParam();
  plikTowarow(p.towary);
  EXPECT_EQ(laduj(), p.blednych);
  EXPECT_EQ(IleTowarowWPliku, p.wczytanych);
  EXPECT_EQ(boxTexts(), p.okna);
  EXPECT_EQ(BazaTowarowaWPamieci1[4].PLU, p.wczytanych > 3 ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(WhereTheCtrlZIs, GoodsCtrlZTest, ::testing::ValuesIn(PrzypadkiCtrlZ()),
                         [](const ::testing::TestParamInfo<PrzypadekCtrlZ>& i) {
                           std::string n;
                           for (const char* c = i.param.opis; *c; ++c)
                             if (*c != ' ')
                               n += n.empty() || c[-1] == ' ' ? static_cast<char>(std::toupper(*c))
                                                              : *c;
                           return n;
                         });

// A NUL would end the box's text; it shows as "^@" and the rest of the line follows.
TEST_F(GoodsTest, ANulInABadLineIsShownAndTheLineReported) {
  const std::string czwarta = bez(linia(4), 2);
  struct Przypadek {
    const char* opis;
    std::string linia;
    std::string pokazana;
  };
  const Przypadek przypadki[] = {
      {"at the start", std::string(1, '\0') + czwarta, "^@" + czwarta},
      {"in the tax field", "$00004\tTOWAR 4\t" + std::string(1, '\0') + kOgon.substr(2),
       "$00004\tTOWAR 4\t^@" + kOgon.substr(2)},
      // Saved back, it would stop the goods write to the register at this line.
      {"in the name", "$00004\tTOW" + std::string(1, '\0') + "AR 4" + kOgon,
       "$00004\tTOW^@AR 4" + kOgon},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    boxes.clear();
    plikTowarow(towary(1, 3) + p.linia + "\r\n" + towary(5, 5));
    EXPECT_EQ(laduj(), 1);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Błędny format pliku TOWARY.TXT, wiersz 7 (" +
                                                   p.pokazana + ")"});
    EXPECT_EQ(IleTowarowWPliku, 4);
    EXPECT_EQ(BazaTowarowaWPamieci1[4].PLU, 0);
  }
}

// A bad line of any length: its number and its first 120 characters, so the box fits the screen
// and shows at once.
TEST_F(GoodsTest, ALongBadLineShowsItsNumberAndItsStart) {
  const std::string poczatek = "$00004\tTOWAR 4\t" + std::string(105, 'X');
  plikTowarow(towary(1, 3) + poczatek + std::string(2'000'000, 'Y') + "\r\n" + towary(5, 5));
  EXPECT_EQ(laduj(), 1);
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Błędny format pliku TOWARY.TXT, wiersz 7 ($00004\t"
                                     "TOWAR 4\t" +
                                     std::string(105, 'X') + "...)"});
  EXPECT_EQ(IleTowarowWPliku, 4);
}

// After five boxes the user is asked whether to see more; the ones not shown are counted at the
// end in one box.
TEST_F(GoodsTest, AfterFiveBadLinesTheUserMayStopTheBoxes) {
  const std::string dalej =
      "Plik TOWARY.TXT zawiera więcej błędnych wierszy.\rCzy pokazywać kolejne?";
  auto zlych = [](int n) {
    std::string s = towary(1, 1);
    for (int i = 1; i <= n; ++i) s += "ZLY " + std::to_string(i) + "\r\n";
    return s + towary(2, 2);
  };
  auto zly = [](int i) {
    return "Błędny format pliku TOWARY.TXT, wiersz " + std::to_string(4 + i) + " (ZLY " +
           std::to_string(i) + ")";
  };
  auto niePokazanych = [](int n) {
    return "Błędnych wierszy pliku TOWARY.TXT, których nie pokazano: " + std::to_string(n) + ".";
  };
  struct Przypadek {
    const char* opis;
    int zlych;
    std::deque<int> odpowiedzi;
    std::vector<std::string> okna;
  };
  const Przypadek przypadki[] = {
      {"five bad lines", 5, {}, {zly(1), zly(2), zly(3), zly(4), zly(5)}},
      {"stopped at the sixth",
       12,
       {IDOK, IDOK, IDOK, IDOK, IDOK, IDNO},
       {zly(1), zly(2), zly(3), zly(4), zly(5), dalej, niePokazanych(7)}},
      {"shown on once, then stopped",
       12,
       {IDOK, IDOK, IDOK, IDOK, IDOK, IDYES, IDOK, IDOK, IDOK, IDOK, IDOK, IDNO},
       {zly(1), zly(2), zly(3), zly(4), zly(5), dalej, zly(6), zly(7), zly(8), zly(9), zly(10),
        dalej, niePokazanych(2)}},
      {"shown to the end", 7, {}, {zly(1), zly(2), zly(3), zly(4), zly(5), dalej, zly(6), zly(7)}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    boxes.clear();
    answers = p.odpowiedzi;
    plikTowarow(zlych(p.zlych));
    EXPECT_EQ(laduj(), p.zlych);
    EXPECT_EQ(IleTowarowWPliku, 2);
    EXPECT_EQ(boxTexts(), p.okna);
    for (const MessageBoxRequest& b : boxes) {
      const bool pytanie = b.text == dalej;
      EXPECT_EQ(b.title, pytanie ? "Pytanie" : "Błąd");
      EXPECT_EQ(b.flags & 0x0F, pytanie ? MB_YESNO : MB_OK);
    }
  }
}

class GoodsCtrlZWindowTest : public GoodsTransferTest {
 protected:
  void SetUp() override {
    GoodsTransferTest::SetUp();
    writeFile("TOWARY.TXT", naglowek() + towary(1, 3) + "\x1A" + towary(4, 6));
    writeFile("wiaz.txt", naglowek() + "$00001\t00002\r\n$00002\t00003\r\n");
    writeFile("twaga.txt", naglowek() + "$00001\t00001\r\n$00002\t00001\r\n");
    okno->bOdczytajBazeClick(nullptr);
    boxes.clear();
    for (const char* p : {"TOWARY.TXT", "wiaz.txt", "twaga.txt"}) przed[p] = readFile(p);
  }
  static std::string naglowek() { return "#1\r\n#\r\n#\r\n"; }
  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> m;
    for (const auto& [p, bajty] : przed) m[p] = readFile(p);
    return m;
  }
  std::map<std::string, std::string> przed;
};

// The save button asks before it drops the goods after the Ctrl-Z; No leaves the file alone.
TEST_F(GoodsCtrlZWindowTest, SavingAskedFirstAndNoKeepsTheFile) {
  answers = {IDNO};
  okno->bZapiszBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanieCtrlZ(7, 3)});
  EXPECT_EQ(boxes[0].flags & 0x0F, MB_YESNO);
  EXPECT_EQ(pliki(), przed);
  EXPECT_TRUE(okno->bZapiszBaze->isEnabled());

  // Yes saves what was read, and the next save asks as usual.
  boxes.clear();
  answers = {IDYES};
  okno->bZapiszBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{pytanieCtrlZ(7, 3), "3 towar(ów) zapisano"}));
  const std::string zapisany = readFile("TOWARY.TXT");
  EXPECT_NE(zapisany.find("TOWAR 3"), std::string::npos) << zapisany;
  EXPECT_EQ(zapisany.find("TOWAR 4"), std::string::npos) << zapisany;
  boxes.clear();
  answers = {IDNO};
  okno->bZapiszBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Czy nadpisać plik TOWARY.TXT?"});
}

// A write to the register ends with a save that asks nothing otherwise: it asks before anything
// is sent, and No sends nothing and keeps every file.
TEST_F(GoodsCtrlZWindowTest, AWriteAsksBeforeItSendsAndNoKeepsEveryFile) {
  for (auto Zapis : {&K::bModDoKasyClick, &K::bModDoKasyCzesciowoClick}) {
    slot(2).Modyfikowany = true;
    boxes.clear();
    answers = {IDNO};
    (okno.get()->*Zapis)(nullptr);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanieCtrlZ(7, 3)});
    EXPECT_EQ(pliki(), przed);
    EXPECT_TRUE(slot(2).Modyfikowany);
  }
}

// A Yes before the write is the answer for the save that ends it.
TEST_F(GoodsCtrlZWindowTest, AYesBeforeAWriteIsAskedOnce) {
  slot(2).Modyfikowany = true;
  answers = {IDYES};
  okno->bModDoKasyCzesciowoClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, pytanieCtrlZ(7, 3));
  EXPECT_EQ(boxes.back().text.rfind("Wysłano do kasy    : 1 towarów", 0), 0u);
  EXPECT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(readFile("TOWARY.TXT").find('\x1A'), std::string::npos);
}

// Every kind of line the load did not take as it stood, each called what it is: the count box
// after the load, and the save's question of what the save does to each (a flagged line is kept
// with the value shown, a bad one and those after the Ctrl-Z go). No keeps the files byte for
// byte; Yes saves exactly that.
TEST_F(GoodsTransferTest, TheLoadAndTheSaveCallEachUnreadLineWhatItIs) {
  const std::string cena =
      "$00002\tTOWAR 2\t1\t1\t0\t1\t0\t0000000000000\tDWA ZŁOTE\t0\t0\t0\t0\t1\t0";
  const std::string jednostka =
      "$00003\tTOWAR 3\t1\t1\t0\tx\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0";
  const std::string zla = "$00004\tTOWAR 4\t8\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0";
  writeFile("TOWARY.TXT", "#1\r\n#\r\n#\r\n" + linia(1) + cena + "\r\n" + jednostka + "\r\n" + zla +
                              "\r\n" + linia(5) + "\x1A" + linia(6) + linia(7));
  okno->bOdczytajBazeClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text,
            "4 towar(ów) odczytano z pliku TOWARY.TXT.\n"
            "1 towar(ów) nie odczytano (błędny format pliku).\n"
            "2 towar(ów) odczytano z wartością zastępczą (błędny format pliku).\n"
            "2 wiersz(y) nie odczytano (po znaku Ctrl+Z).");
  EXPECT_EQ(cell(K::kStatus, 2), "BŁĄD W PLIKU");
  EXPECT_EQ(cell(K::kStatus, 3), "BŁĄD W PLIKU");

  // The question quotes the line that goes and the lines saved with the values put in.
  const auto widoczna = [](std::string l) {
    for (char& c : l)
      if (c == '\t') c = ' ';
    return "„" + l + "”";
  };
  const auto przed = FilesUnder(".");
  boxes.clear();
  answers = {IDNO};
  okno->bZapiszBazeClick(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  const std::string pytanie = boxes[0].text;
  // The rewritten lines by the field that changes, and what the values put in are.
  EXPECT_EQ(pytanie,
            "Odczyt pliku TOWARY.TXT przerwał znak Ctrl+Z w wierszu 9; nie odczytano 2 "
            "wiersz(y) od tego miejsca do końca pliku.\r"
            "Z pliku TOWARY.TXT nie odczytano 1 wiersz(y) (błędny format pliku):\rwiersz 7 " +
                widoczna(zla) +
                "\rZapis usunie je z pliku TOWARY.TXT, a także wiersze od znaku Ctrl+Z.\r"
                "Zapis zmieni w pliku TOWARY.TXT 2 wiersz(y) na wartości pokazane w oknie:\r"
                "wiersz 5 („$00002”) pole 9 „DWA ZŁOTE” zapisze jako „0”\r"
                "wiersz 6 („$00003”) pole 6 „x” zapisze jako „16”\r"
                "Z pliku TOWARY.TXT odczytano 2 wiersz(y) z wartością zastępczą (cena 0, "
                "jednostka 16).\rZapis zachowa je z wartością pokazaną w oknie.\r"
                "Czy nadpisać plik TOWARY.TXT?");
  EXPECT_EQ(pytanie.substr(pytanie.size() - 30), "\rCzy nadpisać plik TOWARY.TXT?");
  EXPECT_EQ(FilesUnder("."), przed);

  boxes.clear();
  answers = {IDYES};
  okno->bZapiszBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{pytanie, "4 towar(ów) zapisano"}));
  std::vector<std::string> zapisane;
  ASSERT_TRUE(ReadTextLines("TOWARY.TXT", zapisane));
  ASSERT_EQ(zapisane.size(), 7u);
  EXPECT_NE(zapisane[4].find("\t0000000000000\t0\t"), std::string::npos) << zapisane[4];
  EXPECT_NE(zapisane[5].find("\t0\t16\t0\t0000000000000\t150\t"), std::string::npos) << zapisane[5];
  EXPECT_EQ(zapisane[6].rfind("$00005\t", 0), 0u);
}

// With only flagged lines the save still asks, quoting what they become.
TEST_F(GoodsTransferTest, OnlyFlaggedLinesAreAskedAboutAsKept) {
  writeFile("TOWARY.TXT",
            "#1\r\n#\r\n#\r\n" + linia(1) +
                "$00003\tTOWAR 3\t1\t1\t0\tx\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0\r\n");
  okno->bOdczytajBazeClick(nullptr);
  const auto przed = FilesUnder(".");
  boxes.clear();
  answers = {IDNO};
  okno->bZapiszBazeClick(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Zapis zmieni w pliku TOWARY.TXT 1 wiersz(y) na wartości pokazane w oknie:\r"
            "wiersz 5 („$00003”) pole 6 „x” zapisze jako „16”\r"
            "Z pliku TOWARY.TXT odczytano 1 wiersz(y) z wartością zastępczą (jednostka 16).\r"
            "Zapis zachowa je z wartością pokazaną w oknie.\rCzy nadpisać plik TOWARY.TXT?");
  EXPECT_EQ(FilesUnder("."), przed);
}

}  // namespace

// A spreadsheet's export: one heading row where the three header lines should be, then the goods.
// The goods are read, the heading row is counted as not read, and a Yes drops only it; a line of
// a PLU that a later line gives again is not written back either, and is said so.
TEST_F(GoodsTransferTest, AHeadingRowAndARepeatedPLUAreNamedAndNothingElseIsDropped) {
  const std::string tytul = "PLU\tNAZWA\tVAT\tGRUPA\tMP\tJM\tBLOK\tKOD\tCENA\tOP";
  writeFile("TOWARY.TXT", tytul + "\r\n" + towary(1, 3));
  okno->bOdczytajBazeClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().text.rfind("Błędny format pliku TOWARY.TXT, wiersz 1 (PLU", 0), 0u);
  EXPECT_EQ(boxes.back().text,
            "3 towar(ów) odczytano z pliku TOWARY.TXT.\n"
            "1 towar(ów) nie odczytano (błędny format pliku).");
  const std::string pytanie =
      "Z pliku TOWARY.TXT nie odczytano 1 wiersz(y) (błędny format pliku):\r"
      "wiersz 1 „PLU NAZWA VAT GRUPA MP JM BLOK KOD CENA OP”\r"
      "Zapis usunie je z pliku TOWARY.TXT.\rCzy nadpisać plik TOWARY.TXT?";
  const auto przed = FilesUnder(".");
  boxes.clear();
  answers = {IDNO};
  okno->bZapiszBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  EXPECT_EQ(FilesUnder("."), przed);
  boxes.clear();
  answers = {IDYES};
  okno->bZapiszBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{pytanie, "3 towar(ów) zapisano"}));
  std::vector<std::string> zapisane;
  ASSERT_TRUE(ReadTextLines("TOWARY.TXT", zapisane));
  ASSERT_EQ(zapisane.size(), 6u);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(zapisane[2 + p].rfind("$0000" + std::to_string(p), 0), 0u);

  std::string drugi = linia(2);
  drugi.replace(drugi.find("TOWAR 2"), 7, "INNY  2");
  writeFile("TOWARY.TXT", "#1\r\n#\r\n#\r\n" + towary(1, 3) + drugi);
  boxes.clear();
  okno->bOdczytajBazeClick(nullptr);
  EXPECT_EQ(boxTexts().back(),
            "3 towar(ów) odczytano z pliku TOWARY.TXT.\n"
            "1 wiersz(y) nie odczytano (powtórzony numer PLU, zapis zachowa ostatni wiersz).");
  boxes.clear();
  answers = {IDNO};
  okno->bZapiszBazeClick(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Z pliku TOWARY.TXT nie odczytano 1 wiersz(y) (powtórzony numer "
                                "PLU, zapis zachowa ostatni wiersz):\rwiersz 5 „$00002 TOWAR 2 ",
                                0),
            0u)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("\rZapis usunie je z pliku TOWARY.TXT.\rCzy nadpisać plik "
                               "TOWARY.TXT?"),
            std::string::npos)
      << boxes[0].text;
}
