// Files in the data files' code page (852) whatever letters, signs and frames they hold, and text
// typed in the windows and saved in 852: loaded, shown, saved and sent byte for byte, with no
// question and no refusal. Exports in another encoding are still read as their letters, and the
// save's question reads their lines in the file's one encoding.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <ostream>

#include "editors/s_e_gru.h"
#include "editors/s_e_wyb_baza.h"
#include "editors/uKonwersja_baza.h"
#include "mainwindow/serwis_00.h"
#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/editors/goods_support.h"
#include "tests/editors/naglowek_support.h"
#include "tests/support/fixture.h"
#include "tests/support/teksty852.h"
#include "zorpi/simcontrol.h"

namespace {

// Whether 852 keeps its box-drawing bytes for letters the program's text lacks in the text: the
// groups window shows those as such letters (another fault's matter), the header window and the
// data page keep them.
bool MaRamke852(const std::string& tekst) {
  for (const char c : tekst)
    if (!Cp1250In852(Cp852To1250(static_cast<unsigned char>(c)))) return true;
  return false;
}

std::string BezKoncowychSpacji(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string Do19(const std::string& s) {
  return s + std::string(19 - s.size(), ' ');
}

// A groups file as the groups window and the register write it: 16 names of 19 characters.
std::string PlikGrup852(const std::vector<std::string>& nazwy) {
  std::string plik = "#1\r\n#\r\n#\r\n";
  for (std::size_t k = 1; k <= 16; ++k)
    plik += "$" + std::to_string(k) + "\t" + Do19(k <= nazwy.size() ? nazwy[k - 1] : "") + "\r\n";
  return plik;
}

std::vector<std::string> LinieGrup852(const std::vector<std::string>& nazwy) {
  std::vector<std::string> l;
  for (std::size_t k = 1; k <= 16; ++k)
    l.push_back("$" + std::to_string(k) + "\t" + Do19(k <= nazwy.size() ? nazwy[k - 1] : ""));
  return l;
}

// A key event for each character, as a keyboard layout with the letter sends it.
void WpiszZnaki852(QWidget* w, const QString& tekst) {
  for (const QChar c : tekst) {
    QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &wcisniety);
    QKeyEvent puszczony(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &puszczony);
  }
}

class Strona852GrupTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoEdGrup;
    TypINrKasy[1] = 0;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
  void wpisz(int wiersz, const QString& tekst) {
    o->sgGrupy->SetFocus();
    o->sgGrupy->MoveColRow(1, wiersz, true, true);
    o->sgGrupy->setEditorMode(true);
    WpiszZnaki852(QApplication::focusWidget(), tekst);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  TOknoEdGrup* o = nullptr;
};

}  // namespace

// The register's and the program's own 852 files: no box at the load, no question at the save,
// no refusal at the send, every byte kept in the file and the register.
TEST_F(Strona852GrupTest, Real852FilesLoadSaveAndSendByteForByte) {
  for (const TTeksty852& t : Teksty852()) {
    if (std::any_of(t.linie.begin(), t.linie.end(), MaRamke852)) continue;
    SCOPED_TRACE(t.nazwa);
    const std::string plik = PlikGrup852(t.linie);
    writeFile("grupa.txt", plik);
    DeleteFile("grupa.tx_");
    boxes.clear();
    PokazOknoGrup("grupa.txt");
    drop852Questions();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    for (std::size_t k = 1; k <= t.linie.size(); ++k)
      EXPECT_EQ(o->sgGrupy->Cells(1, static_cast<int>(k)), Cp852To1250(Do19(t.linie[k - 1])));
    o->KlawZapisz->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do pliku."});
    EXPECT_EQ(readFile("grupa.txt"), plik);
    boxes.clear();
    o->bZapisDoKasy->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do kasy i pliku."});
    EXPECT_EQ(zorpisim::StoredLines("grupa"), LinieGrup852(t.linie));
    EXPECT_EQ(readFile("grupa.txt"), plik);
  }
}

// Text typed into the grid is saved in 852 and sent with no refusal, also a name the rule alone
// would take for another encoding (a typo's lower-case letter in an upper-case word); loaded again
// it shows as typed and saves byte for byte.
struct TWpisane852 {
  const char* nazwa;
  std::vector<std::string> nazwy;  // as typed, in the program's letters
};

void PrintTo(const TWpisane852& w, std::ostream* os) {
  *os << w.nazwa;
}

class Strona852WpisaneTest : public Strona852GrupTest,
                             public testing::WithParamInterface<TWpisane852> {};

TEST_P(Strona852WpisaneTest, TypedTextIsSavedIn852AndSentWithNoRefusal) {
  const std::vector<std::string>& wpisane = GetParam().nazwy;
  o->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  std::vector<std::string> w852;
  for (std::size_t k = 1; k <= wpisane.size(); ++k) {
    wpisz(static_cast<int>(k), toQ(wpisane[k - 1]));
    w852.push_back(Cp1250To852(wpisane[k - 1]));
  }
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do pliku."});
  EXPECT_EQ(readFile("grupa.txt"), PlikGrup852(w852));
  boxes.clear();
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do kasy i pliku."});
  EXPECT_EQ(zorpisim::StoredLines("grupa"), LinieGrup852(w852));
  o->Hide();

  boxes.clear();
  PokazOknoGrup("grupa.txt");
  drop852Questions();
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  for (std::size_t k = 1; k <= wpisane.size(); ++k)
    EXPECT_EQ(BezKoncowychSpacji(o->sgGrupy->Cells(1, static_cast<int>(k))), wpisane[k - 1]);
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do pliku."});
  EXPECT_EQ(readFile("grupa.txt"), PlikGrup852(w852));
}

// A typo's lower-case letter in an upper-case word, alone in its file, is what the reading rule
// alone would take for another encoding: the program's own save is 852 all the same.
INSTANTIATE_TEST_SUITE_P(
    Nazwy, Strona852WpisaneTest,
    testing::Values(TWpisane852{"Sklep",
                                {"ŠKODA", "LODY -18°C", "PIWO ŽATEC", "KOZEL ČERNÝ", "«KAWA»",
                                 "TOKAJI ASZÚ", "GROßE", "Kč", "§ 5 × 2", "MLEKO 4°C", "»NOWOSC«",
                                 "KAWA ŻUBR"}},
                    TWpisane852{"Skoda", {"ŠKODA"}}, TWpisane852{"Lody", {"LODY -18°C"}},
                    TWpisane852{"Literowka", {"ZESTAWó"}}),
    [](const testing::TestParamInfo<TWpisane852>& i) { return std::string(i.param.nazwa); });

// An export read right is asked about by its lines read in its one encoding: every line was read,
// none is dropped, and both sides of a line show the letters the window shows.
TEST_F(Strona852GrupTest, TheQuestionReadsAnExportInItsOneEncoding) {
  const std::string utf8 = reinterpret_cast<const char*>(
      u8"#1\r\n#\r\n#\r\n$1\tJABŁKA\r\n$2\tMĄKA\r\n$3\tMASŁO\r\n$4\tŻółty ser\r\n$5\tЖК\r\n");
  std::string utf16 = "\xFF\xFE";
  for (const char16_t c : QString::fromUtf8(utf8).toStdU16String()) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  struct Przypadek {
    const char* kodowanie;
    std::string bajty;
  };
  const Przypadek przypadki[] = {
      {"UTF-16", utf16},
      {"Windows-1250", "#1\r\n#\r\n#\r\n$1\tJAB\xA3KA\r\n$2\tM\xA5KA\r\n$3\tMAS\xA3O\r\n"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.kodowanie);
    writeFile("grupa.txt", p.bajty);
    boxes.clear();
    PokazOknoGrup("grupa.txt");
    EXPECT_EQ(BezKoncowychSpacji(o->sgGrupy->Cells(1, 2)), "MĄKA");
    boxes.clear();
    answers = {IDNO};
    o->KlawZapisz->Click();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
    const std::string& q = boxes[0].text;
    EXPECT_EQ(q.find("nie odczytano"), std::string::npos) << toQ(q).toStdString();
    EXPECT_EQ(q.find("usunie"), std::string::npos) << q;
    EXPECT_EQ(q.find("MąKA"), std::string::npos) << q;
    EXPECT_NE(q.find(std::string("wiersz 5 „$2 MĄKA” zapisze tymi samymi literami, w stronie "
                                 "kodowej 852 zamiast ") +
                     p.kodowanie),
              std::string::npos)
        << q;
    EXPECT_NE(q.find("wiersz 6 „$3 MASŁO”"), std::string::npos) << q;
    EXPECT_EQ(readFile("grupa.txt"), p.bajty) << "No keeps every byte";
    answers = {IDYES};
    boxes.clear();
    o->KlawZapisz->Click();
    std::vector<std::string> linie;
    ASSERT_TRUE(ReadTextLines("grupa.txt", linie));
    ASSERT_EQ(linie.size(), 19u);
    EXPECT_EQ(linie[3], "$1\t" + Do19("JAB\x9DKA"));
    EXPECT_EQ(linie[4], "$2\t" + Do19("M\xA4KA"));
    EXPECT_EQ(linie[5], "$3\t" + Do19("MAS\x9DO"));
  }
}

// Frames touching their text, and the byte an earlier version wrote for a degree sign, are kept
// by the header window.
TEST_F(NaglowekTest, Real852FramesAndSignsAreKeptByTheHeaderWindow) {
  for (const TTeksty852& t : Teksty852()) {
    if (t.linie.size() > 4) continue;
    SCOPED_TRACE(t.nazwa);
    std::string plik = "#1\r\n#\r\n#\r\n";
    for (std::size_t k = 0; k < t.linie.size(); ++k)
      plik += "$" + std::to_string(k + 1) + "\t" + t.linie[k] + "\t0\r\n";
    boxes.clear();
    readFile("nagl.txt", plik);
    drop852Questions();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    dialogAnswer = "zapis.txt";
    o->KlawZapisz->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano nagłówek do pliku."});
    std::vector<std::string> linie;
    ASSERT_TRUE(ReadTextLines("zapis.txt", linie));
    ASSERT_GE(linie.size(), 3 + t.linie.size());
    for (std::size_t k = 0; k < t.linie.size(); ++k) {
      const std::string poczatek = "$" + std::to_string(k + 1) + "\t" + t.linie[k];
      EXPECT_EQ(linie[3 + k].substr(0, poczatek.size()), poczatek);
    }
  }
}

// A sample shop's goods with "°C" in three names and Polish letters in others: read as 852, the
// neighbours' names asked about with 852 the default.
TEST_F(GoodsTest, AGoodsFileIn852WithDegreeSignsLoadsAsItIs) {
  for (const TTeksty852& t : Teksty852()) {
    SCOPED_TRACE(t.nazwa);
    std::string plik = naglowek();
    for (std::size_t k = 0; k < t.linie.size(); ++k)
      plik += "$" + std::string(k + 1 < 10 ? "0000" : "000") + std::to_string(k + 1) + "\t" +
              t.linie[k] + "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0\r\n";
    writeFile("TOWARY.TXT", plik);
    boxes.clear();
    EXPECT_EQ(laduj(), 0);
    for (const MessageBoxRequest& b : boxes) {
      ASSERT_TRUE(IsChoice(b)) << b.text;
      EXPECT_EQ(b.captions.front(), "852");
    }
    EXPECT_LE(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
    for (std::size_t k = 0; k < t.linie.size(); ++k)
      EXPECT_EQ(BezKoncowychSpacji(BazaTowarowaWPamieci1[k + 1].Nazwa.str()), t.linie[k]);
  }
}

// The goods conversion takes an 852 source as it is.
TEST_F(Strona852GrupTest, TheGoodsConversionTakesAn852SourceAsItIs) {
  for (const TTeksty852& t : Teksty852()) {
    SCOPED_TRACE(t.nazwa);
    std::string plik = "#1\r\n#\r\n#\r\n";
    for (std::size_t k = 0; k < t.linie.size(); ++k)
      plik += "$" + std::to_string(k + 1) + "\t" + t.linie[k] + "\t1\t2\t0\t1\t0\t590\t150\t0\r\n";
    writeFile("TOWARY.TXT", plik);
    uint16_t zlych = 7;
    EXPECT_TRUE(LadujBazeTowarowa1GeneracjiZPlikuDoPamieci("towary.txt", zlych));
    EXPECT_EQ(zlych, 0);
    for (std::size_t k = 0; k < t.linie.size(); ++k)
      EXPECT_EQ(BezKoncowychSpacji(BazaTowarowa1_2Generacja[k + 1].Nazwa.str()), t.linie[k]);
  }
}
