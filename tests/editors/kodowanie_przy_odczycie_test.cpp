// A data file not read silently as 852 is asked about at its load, in one box: each reading that
// gives other letters a button, the line they part on shown in each, the judged reading the
// default; the answer is the file's one reading for the window, the save's question, the save and
// the send, and only letters it lost are told after it. The program's own save is 852 in the next
// run too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <ostream>

#include "devicelink/s_komunik.h"
#include "devicelink/wysylka.h"
#include "editors/s_e_gru.h"
#include "mainwindow/serwis_00.h"
#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/datafilereading.h"
#include "platform/written852.h"
#include "tests/support/fixture.h"
#include "tests/support/inny_przebieg.h"
#include "zorpi/simcontrol.h"

namespace {

std::string Do19(const std::string& s) {
  return s + std::string(19 - std::min<std::size_t>(s.size(), 19), ' ');
}

// The groups as the window and the register write them: 16 names of 19 characters, in 852.
std::vector<std::string> LinieGrup852(const std::vector<std::string>& nazwy) {
  std::vector<std::string> l;
  for (std::size_t k = 1; k <= 16; ++k)
    l.push_back("$" + std::to_string(k) + "\t" + Do19(k <= nazwy.size() ? nazwy[k - 1] : ""));
  return l;
}
std::string PlikGrup852(const std::vector<std::string>& nazwy) {
  std::string plik = "#1\r\n#\r\n#\r\n";
  for (const std::string& l : LinieGrup852(nazwy)) plik += l + "\r\n";
  return plik;
}

// A groups file as another program writes it: the names as they are, no padding.
std::string PlikObcy(const std::vector<std::string>& nazwy) {
  std::string plik = "#1\r\n#\r\n#\r\n";
  for (std::size_t k = 1; k <= nazwy.size(); ++k)
    plik += "$" + std::to_string(k) + "\t" + nazwy[k - 1] + "\r\n";
  return plik;
}

std::string BezKoncowychSpacji(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void WpiszZnaki(QWidget* w, const QString& tekst) {
  for (const QChar c : tekst) {
    QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &wcisniety);
    QKeyEvent puszczony(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &puszczony);
  }
}

class KodowanieGrupTest : public ProgramTest {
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
    WpiszZnaki(QApplication::focusWidget(), tekst);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  std::string nazwa(int wiersz) { return BezKoncowychSpacji(o->sgGrupy->Cells(1, wiersz)); }
  TOknoEdGrup* o = nullptr;
};

const std::string kZapisanoDoPliku = "Zapisano 16 grup towarowych do pliku.";
const std::string kZapisanoDoKasy = "Zapisano 16 grup towarowych do kasy i pliku.";
// A later load of a file whose letters both one-byte readings give alike, read in one of them.
const std::string kOdczytanoWObu =
    "Plik GRUPA.TXT jest zapisany w kodowaniu Windows-1250 lub ISO-8859-2: jego litery odczytano "
    "w tym kodowaniu.";

// Czech names typed and saved by the program in one run, whose 852 bytes are UTF-8 pairs too
// ("Věž" is 56 D8 A7): loaded in the next run as typed, with no box, and saved byte for byte.
TEST_F(KodowanieGrupTest, TheProgramsOwnSaveLoadsAs852InTheNextRun) {
  const std::vector<std::string> wpisane = {"Věž", "těž", "ďá"};
  o->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  for (std::size_t k = 1; k <= wpisane.size(); ++k) wpisz(static_cast<int>(k), toQ(wpisane[k - 1]));
  std::vector<std::string> w852;
  for (const std::string& w : wpisane) w852.push_back(Cp1250To852(w));
  WInnymPrzebiegu([this] { o->KlawZapisz->Click(); });
  o->Hide();
  const std::string plik = PlikGrup852(w852);
  ASSERT_EQ(readFile("grupa.txt"), plik);
  boxes.clear();
  PokazOknoGrup("grupa.txt");
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  for (std::size_t k = 1; k <= wpisane.size(); ++k)
    EXPECT_EQ(nazwa(static_cast<int>(k)), wpisane[k - 1]);
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisanoDoPliku});
  EXPECT_EQ(readFile("grupa.txt"), plik);
}

// Files in another encoding as judged: the load asks with the judged reading the default, which
// the user keeps; only a letter 852 lacks is told after it. The window shows the letters, the save
// asks what it asked before and no more, and the saved file loads again with no box.
struct TObcy {
  const char* nazwa;
  std::string bajty;
  std::vector<std::string> litery;  // the names as the window shows them
  std::string przycisk;             // the question's default button
  std::vector<std::string> potem;   // the boxes after the question
};

void PrintTo(const TObcy& o, std::ostream* os) {
  *os << o.nazwa;
}

const std::vector<std::string> kNazwy = {"Gotówka",     "Karta płatnicza", "Żółty ser",
                                         "Masło extra", "Chleb żytni",     "Śliwki suszone",
                                         "Mąka pszenna"};

class KodowanieObcychTest : public KodowanieGrupTest, public testing::WithParamInterface<TObcy> {};

TEST_P(KodowanieObcychTest, TheLoadAsksWithTheJudgedReadingTheDefault) {
  const TObcy& p = GetParam();
  writeFile("grupa.txt", p.bajty);
  PokazOknoGrup("grupa.txt");
  ASSERT_EQ(boxes.size(), 1 + p.potem.size()) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].title, "Pytanie");
  ASSERT_FALSE(boxes[0].captions.empty());
  EXPECT_EQ(boxes[0].captions[0], p.przycisk);
  EXPECT_EQ(boxes[0].flags & MB_DEFBUTTON4, MB_DEFBUTTON1);
  std::vector<std::string> potem = boxTexts();
  potem.erase(potem.begin());
  EXPECT_EQ(potem, p.potem);
  for (std::size_t k = 1; k <= p.litery.size(); ++k)
    EXPECT_EQ(nazwa(static_cast<int>(k)), p.litery[k - 1]);
  boxes.clear();
  answers = {IDYES};
  o->KlawZapisz->Click();
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find("zapisze tymi samymi literami, w stronie kodowej 852 zamiast "),
            std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(boxes[1].text, kZapisanoDoPliku);
  std::vector<std::string> w852;
  for (const std::string& l : p.litery) w852.push_back(Cp1250To852(l));
  EXPECT_EQ(readFile("grupa.txt"), PlikGrup852(w852));
  boxes.clear();
  PokazOknoGrup("grupa.txt");
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
}

std::string Obcy1250() {
  return PlikObcy({"Got\xF3wka",
                   "Karta p\xB3"
                   "atnicza",
                   "\xAF\xF3\xB3ty ser", "Mas\xB3o extra", "Chleb \xBFytni", "\x8Cliwki suszone",
                   "M\xB9ka pszenna"});
}

INSTANTIATE_TEST_SUITE_P(
    Pliki, KodowanieObcychTest,
    testing::Values(
        TObcy{"Windows1250", Obcy1250(), kNazwy, "Windows-1250", {}},
        TObcy{"Iso88592",
              PlikObcy({"Got\xF3wka",
                        "Karta p\xB3"
                        "atnicza",
                        "\xAF\xF3\xB3ty ser", "Mas\xB3o extra", "Chleb \xBFytni",
                        "\xA6liwki suszone", "M\xB1ka pszenna"}),
              kNazwy,
              "ISO-8859-2",
              {}},
        TObcy{"Utf8", toQ(PlikObcy(kNazwy)).toUtf8().toStdString(), kNazwy, "UTF-8", {}},
        TObcy{"Utf8ZEuro",
              toQ(PlikObcy({"Gotówka", "Karta płatnicza", "Żółty ser 5€", "Masło extra"}))
                  .toUtf8()
                  .toStdString(),
              {"Gotówka", "Karta płatnicza", "Żółty ser 5?", "Masło extra"},
              "UTF-8",
              {"Znak „€” w wierszu 6 nie może być zapisany w pliku danych ani wysłany "
               "do kasy: odczytano w jego miejscu „?”."}}),
    [](const testing::TestParamInfo<TObcy>& i) { return std::string(i.param.nazwa); });

// A rule that finds 852 and Windows-1250 too close to tell for every file with a byte beyond
// ASCII: the close call, whatever the scorer makes of the bytes.
TDataFileJudgement Blisko(std::string_view b) {
  TDataFileJudgement j;
  j.Other = TDataFileCoding::Windows1250;
  j.Close = std::any_of(b.begin(), b.end(), [](char c) { return (c & 0x80) != 0; });
  return j;
}

// "Got" 0xF3 "wka" is "Gotówka" in Windows-1250, a frame between letters in 852.
const std::string kBliski = PlikObcy({"Got\xF3wka", "KAWA"});

class KodowanieBliskieTest : public KodowanieGrupTest {
 protected:
  void SetUp() override {
    KodowanieGrupTest::SetUp();
    SetDataFileJudgeForTests(&Blisko);
    writeFile("grupa.txt", kBliski);
  }
  // The load asks once, with both readings of the line they part on, 852 the default.
  void laduj(int odpowiedz) {
    boxes.clear();
    answers = {odpowiedz};
    PokazOknoGrup("grupa.txt");
    ASSERT_GE(boxes.size(), 1u);
    const MessageBoxRequest& b = boxes[0];
    EXPECT_EQ(b.title, "Pytanie");
    EXPECT_EQ(b.captions, (std::vector<std::string>{"852", "Windows-1250 lub ISO-8859-2"}));
    EXPECT_EQ(b.flags & MB_DEFBUTTON4, MB_DEFBUTTON1);
    EXPECT_EQ(b.text,
              "Plik GRUPA.TXT można odczytać w kodowaniu 852 albo Windows-1250 lub ISO-8859-2, a "
              "jego litery są w nich inne.\rWiersz 4 w kodowaniu 852: „$1 Got" +
                  Cp852To1250("\xF3") +
                  "wka”\rWiersz 4 w kodowaniu Windows-1250 lub ISO-8859-2: „$1 Gotówka”\rW "
                  "którym kodowaniu odczytać plik GRUPA.TXT?");
  }
};

// 852 chosen: the window shows the 852 letters, the save writes the bytes as they were (padded)
// with no question, the register gets them; the next load, in this run or the next, asks nothing.
TEST_F(KodowanieBliskieTest, A852AnswerIsWhatTheWindowTheSaveAndTheSendTake) {
  laduj(IDCHOICE);
  EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(nazwa(1), Cp852To1250("Got\xF3wka"));
  boxes.clear();
  EXPECT_TRUE(ZgodaNaWyslanie("grupa.txt"));
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  ForgetWrittenIn852ForTests();
  ForgetDataFileReadingsForTests();
  PokazOknoGrup("grupa.txt");
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(nazwa(1), Cp852To1250("Got\xF3wka"));
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisanoDoPliku});
  EXPECT_EQ(readFile("grupa.txt"), PlikGrup852({"Got\xF3wka", "KAWA"}));
  boxes.clear();
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisanoDoKasy});
  EXPECT_EQ(zorpisim::StoredLines("grupa"), LinieGrup852({"Got\xF3wka", "KAWA"}));
}

// Windows-1250 chosen: the window shows its letters with no second box, the send of the file as
// it stands refuses (it would reach the register with other letters), the save asks as for any
// file in that encoding and writes its letters in 852, and the register gets those.
TEST_F(KodowanieBliskieTest, AnotherAnswerIsWhatTheWindowTheSaveAndTheSendTake) {
  laduj(IDCHOICE + 1);
  EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(nazwa(1), "Gotówka");
  boxes.clear();
  EXPECT_FALSE(ZgodaNaWyslanie("grupa.txt"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(
                "Plik GRUPA.TXT jest zapisany w kodowaniu Windows-1250 lub ISO-8859-2, a kasa"),
            std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(readFile("grupa.txt"), kBliski);
  boxes.clear();
  PokazOknoGrup("grupa.txt");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kOdczytanoWObu});
  boxes.clear();
  answers = {IDYES};
  o->bZapisDoKasy->Click();
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find("zamiast Windows-1250 lub ISO-8859-2"), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(boxes[1].text, kZapisanoDoKasy);
  EXPECT_EQ(readFile("grupa.txt"), PlikGrup852({"Got\xA2wka", "KAWA"}));
  EXPECT_EQ(zorpisim::StoredLines("grupa"), LinieGrup852({"Got\xA2wka", "KAWA"}));
}

// A close call no load has asked is asked at the send as at a load, and a No keeps the file.
TEST_F(KodowanieBliskieTest, TheSendAsksACloseCallNoLoadAsked) {
  answers = {IDCHOICE + 1};
  EXPECT_FALSE(ZgodaNaWyslanie("grupa.txt"));
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].captions, (std::vector<std::string>{"852", "Windows-1250 lub ISO-8859-2"}));
  EXPECT_EQ(readFile("grupa.txt"), kBliski);
  boxes.clear();
  PokazOknoGrup("grupa.txt");
  EXPECT_EQ(nazwa(1), "Gotówka");
  EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
}

// A judgement of the test's own, so each reading is offered whatever the scorer makes of the bytes.
template <TDataFileCoding Coding, TDataFileCoding Other>
TDataFileJudgement Oceniony(std::string_view) {
  TDataFileJudgement j;
  j.Coding = Coding;
  j.Other = Other;
  // The test's reading is a judgement, not a certainty: the load asks.
  j.Doubtful = true;
  return j;
}

// Each reading chosen at the load is the one the window shows, "ZAPIS do pliku" writes and
// "ZAPIS do kasy" sends; a reading that gives the same letters as one before it is that button.
struct TWybor {
  const char* nazwa;
  std::string bajty;
  TDataFileJudge ocena;
  std::vector<std::string> przyciski;
  int odpowiedz;                      // the button's index
  std::vector<std::string> zapisane;  // the names as saved and sent, in 852
  std::vector<std::string> potem;     // the boxes after the question
};

void PrintTo(const TWybor& w, std::ostream* os) {
  *os << w.nazwa;
}

class WyborOdczytuTest : public KodowanieGrupTest, public testing::WithParamInterface<TWybor> {};

TEST_P(WyborOdczytuTest, TheChosenReadingIsShownSavedAndSent) {
  const TWybor& p = GetParam();
  SetDataFileJudgeForTests(p.ocena);
  writeFile("grupa.txt", p.bajty);
  answers = {IDCHOICE + p.odpowiedz};
  PokazOknoGrup("grupa.txt");
  ASSERT_EQ(boxes.size(), 1 + p.potem.size()) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].captions, p.przyciski);
  EXPECT_EQ(boxes[0].flags & MB_DEFBUTTON4, MB_DEFBUTTON1);
  std::vector<std::string> potem = boxTexts();
  potem.erase(potem.begin());
  EXPECT_EQ(potem, p.potem);
  for (std::size_t k = 1; k <= p.zapisane.size(); ++k)
    EXPECT_EQ(nazwa(static_cast<int>(k)), Cp852To1250(p.zapisane[k - 1]));
  boxes.clear();
  answers = {IDYES};
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts().back(), kZapisanoDoPliku);
  EXPECT_EQ(readFile("grupa.txt"), PlikGrup852(p.zapisane));
  boxes.clear();
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisanoDoKasy});
  EXPECT_EQ(zorpisim::StoredLines("grupa"), LinieGrup852(p.zapisane));
  EXPECT_EQ(readFile("grupa.txt"), PlikGrup852(p.zapisane));
}

using enum TDataFileCoding;
const std::vector<std::string> kNazwy852 = {"Got\xA2wka",
                                            "Karta p\x88"
                                            "atnicza",
                                            "\xBD\xA2\x88ty ser",
                                            "Mas\x88o extra",
                                            "Chleb \xBEytni",
                                            "\x97liwki suszone",
                                            "M\xA5ka pszenna"};
const std::vector<std::string> kPrzyciski3 = {"Windows-1250", "852", "ISO-8859-2"};
// 852's shades touching the words: a degree sign in both other readings.
const std::string kCieniowane = PlikObcy({"\xB0PROMOCJA\xB0", "\xB0KAWA\xB0"});

INSTANTIATE_TEST_SUITE_P(
    Odczyty, WyborOdczytuTest,
    testing::Values(
        TWybor{"Domyslny",
               Obcy1250(),
               &Oceniony<Windows1250, Iso88592>,
               kPrzyciski3,
               0,
               kNazwy852,
               {}},
        TWybor{"Cp852",
               Obcy1250(),
               &Oceniony<Windows1250, Iso88592>,
               kPrzyciski3,
               1,
               {"Got\xF3wka",
                "Karta p\xB3"
                "atnicza",
                "\xAF\xF3\xB3ty ser", "Mas\xB3o extra", "Chleb \xBFytni", "\x8Cliwki suszone",
                "M\xB9ka pszenna"},
               {}},
        TWybor{"Inny",
               Obcy1250(),
               &Oceniony<Windows1250, Iso88592>,
               kPrzyciski3,
               2,
               {"Got\xA2wka",
                "Karta p\x88"
                "atnicza",
                "\xBD\xA2\x88ty ser", "Mas\x88o extra", "Chleb \xBEytni", "?liwki suszone",
                "M\xE7ka pszenna"},
               {"Znak 0x8C w wierszu 9 nie może być zapisany w pliku danych ani wysłany do kasy: "
                "odczytano w jego miejscu „?”."}},
        TWybor{"Utf8CzteryOdczyty",
               toQ(PlikObcy(kNazwy)).toUtf8().toStdString(),
               &Oceniony<Utf8, Windows1250>,
               {"UTF-8", "852", "Windows-1250", "ISO-8859-2"},
               0,
               kNazwy852,
               {}},
        TWybor{"Cieniowane852",
               kCieniowane,
               &Oceniony<Windows1250, Cp852>,
               {"Windows-1250 lub ISO-8859-2", "852"},
               1,
               {"\xB0PROMOCJA\xB0", "\xB0KAWA\xB0"},
               {}}),
    [](const testing::TestParamInfo<TWybor>& i) { return std::string(i.param.nazwa); });

// The shades' question shows the line in each reading; the judged one is the default.
TEST_F(KodowanieGrupTest, TheShadesQuestionShowsTheLineInEachReading) {
  SetDataFileJudgeForTests(&Oceniony<Windows1250, Cp852>);
  writeFile("grupa.txt", kCieniowane);
  PokazOknoGrup("grupa.txt");
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].text,
            "Plik GRUPA.TXT można odczytać w kodowaniu Windows-1250 lub ISO-8859-2 albo 852, a "
            "jego litery są w nich inne.\rWiersz 4 w kodowaniu Windows-1250 lub ISO-8859-2: "
            "„$1 °PROMOCJA°”\rWiersz 4 w kodowaniu 852: „$1 " +
                Cp852To1250("\xB0PROMOCJA\xB0") + "”\rW którym kodowaniu odczytać plik GRUPA.TXT?");
  // The box shows each reading's letters as they are: 852's shades as shades.
  const QStringList pokazane = MessageBoxText(boxes[0]).split(u'\r');
  ASSERT_EQ(pokazane.size(), 4);
  const QString w1250 = QStringLiteral(u"„$1 °PROMOCJA°”"),
                w852 = QStringLiteral(u"„$1 ░PROMOCJA░”");
  EXPECT_TRUE(pokazane[1].endsWith(w1250)) << pokazane[1].toStdString();
  EXPECT_TRUE(pokazane[2].endsWith(w852)) << pokazane[2].toStdString();
  EXPECT_EQ(nazwa(1), "°PROMOCJA°");
}

// Letters alike in Windows-1250 and ISO-8859-2 are named by both: at the load, when told again
// at the next load and in the save's question.
TEST_F(KodowanieGrupTest, LettersAlikeInBothOneByteReadingsAreNamedByBoth) {
  SetDataFileJudgeForTests(&Oceniony<Iso88592, Windows1250>);
  writeFile("grupa.txt", PlikObcy({"POLECENIE ZAP\xA3"
                                   "ATY",
                                   "CZEK", "BON TOWAROWY", "Bon 50 z\xB3"}));
  PokazOknoGrup("grupa.txt");
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].captions, (std::vector<std::string>{"Windows-1250 lub ISO-8859-2", "852"}));
  EXPECT_EQ(nazwa(4), "Bon 50 zł");
  boxes.clear();
  PokazOknoGrup("grupa.txt");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kOdczytanoWObu});
  boxes.clear();
  answers = {IDNO};
  o->KlawZapisz->Click();
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find(
                "zapisze tymi samymi literami, w stronie kodowej 852 zamiast Windows-1250 lub "
                "ISO-8859-2"),
            std::string::npos)
      << boxes[0].text;
}

// The register's Romanian names in 852, never loaded: the send's check asks as the load does, 852
// the default, and sends them; it never tells the judged encoding as a fact.
TEST_F(KodowanieGrupTest, TheSendAsksOfAFileNoLoadReadAndNamesNoGuess) {
  const std::string plik =
      PlikGrup852({Cp1250To852("IAŞI"), Cp1250To852("BUCUREŞTI"), Cp1250To852("ŢELINĂ")});
  writeFile("grupa.txt", plik);
  EXPECT_TRUE(ZgodaNaWyslanie("grupa.txt"));
  for (const MessageBoxRequest& b : boxes) {
    EXPECT_EQ(b.text.find("jest zapisany w kodowaniu"), std::string::npos) << b.text;
    if (IsChoice(b)) {
      EXPECT_EQ(b.captions.front(), "852");
    }
  }
  EXPECT_EQ(readFile("grupa.txt"), plik);
}

// The load's question quotes a padded line without its padding; the save's question shows 852's
// frames and shades of the line it rewrites as themselves.
TEST_F(KodowanieGrupTest, QuestionsQuoteFramesAsThemselvesAndNoPadding) {
  writeFile("grupa.txt", PlikGrup852({Cp1250To852("Chuť")}));
  PokazOknoGrup("grupa.txt");
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find("„$1 Chuť”"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].text.find(" ”"), std::string::npos) << boxes[0].text;
  o->Hide();

  const std::string ramki =
      "\xB0PROMOCJA\xB0 sklep\xB3nr\xB3"
      "1 ul\xB3polna";
  writeFile("grupa.txt", PlikObcy({ramki}));
  // Frames inside words: asked. 852 chosen, whichever button it is.
  for (int wybor = 0; wybor < 2; ++wybor) {
    ForgetDataFileReadingsForTests();
    boxes.clear();
    PokazOknoGrup("grupa.txt");
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
    const std::vector<std::string>& c = boxes[0].captions;
    const auto w852 = std::find(c.begin(), c.end(), "852");
    ASSERT_NE(w852, c.end()) << boxes[0].text;
    answers = {IDCHOICE + static_cast<int>(w852 - c.begin())};
  }
  answers.clear();
  boxes.clear();
  answers = {IDNO};
  o->KlawZapisz->Click();
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  const QString wiersz = QStringLiteral(u"░PROMOCJA░ sklep│nr│1 ul│polna");
  EXPECT_TRUE(MessageBoxText(boxes[0]).contains(wiersz)) << MessageBoxText(boxes[0]).toStdString();
  EXPECT_EQ(readFile("grupa.txt"), PlikObcy({ramki}));
}

}  // namespace
