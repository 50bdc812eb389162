// What the save's question quotes, clicked through the windows: a goods line read with a price 0
// in place of "1,50" by the field that changes and what the 0 is; a UTF-8 file with a byte-order
// mark saved in the data files' code page asked about in words, its header line kept; the lines
// the save's own bytes change, each as it writes it.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "editors/s_e_gru.h"
#include "editors/s_e_wyb_okno.h"
#include "mainwindow/serwis_00.h"
#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/datafilereading.h"
#include "tests/support/fixture.h"

namespace pytanie_cytaty {

class PytanieCytatyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
  // Opens a window through its launcher and clicks the button in it, the window shown.
  void kliknijWOknie(TButton* launcher, const std::function<TButton*()>& przycisk) {
    modalAnswers.push_back([przycisk](TForm& f) {
      f.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
      QTest::mouseClick(przycisk(), Qt::LeftButton);
      f.Hide();
      return mrCancel;
    });
    launcher->Click();
  }
};

TEST_F(PytanieCytatyTest, AGoodsPriceReadAsZeroIsQuotedByItsFieldAndCalledWhatItIs) {
  const std::string linia = "$00001\tCHLEB" + std::string(29, ' ') +
                            "\t1\t1\t0\t1\t0\t5901234123457\t1,50\t0\t0\t0\t0\t1\t0";
  const std::string plik = "#1\r\n#\r\n#\r\n" + linia + "\r\n";
  writeFile("TOWARY.TXT", plik);
  // The load's two boxes (the line and the count), then the save's question.
  answers = {IDOK, IDOK, IDNO};
  kliknijWOknie(OknoGlowne->bEdycjaTowar, [] { return OknoWyborTowaru->bZapiszBaze; });
  ASSERT_EQ(boxes.size(), 3u) << ::testing::PrintToString(boxTexts());
  const std::string& q = boxes[2].text;
  EXPECT_EQ(boxes[2].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_NE(q.find("wiersz 4 („$00001”) pole 9 „1,50” zapisze jako „0”"), std::string::npos) << q;
  EXPECT_NE(q.find("z wartością zastępczą (cena 0)"), std::string::npos) << q;
  EXPECT_EQ(readFile("TOWARY.TXT"), plik);
}

TEST_F(PytanieCytatyTest, AUtf8FileWithAByteOrderMarkIsAskedAboutInWordsItsHeaderKept) {
  const std::string plik = "\xEF\xBB\xBF#1\r\n#\r\n#\r\n$1\tNABIA\xC5\x81\r\n$2\tPIECZYWO\r\n";
  writeFile("grupa.txt", plik);
  // The mark is certain: the load asks nothing and tells the encoding.
  answers = {IDOK, IDNO};
  kliknijWOknie(OknoGlowne->bEdycjaGrupy, [] { return OknoEdGrup->KlawZapisz; });
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].text,
            "Plik GRUPA.TXT jest zapisany w kodowaniu UTF-8: jego litery odczytano w tym "
            "kodowaniu.");
  const std::string& q = boxes[1].text;
  EXPECT_EQ(boxes[1].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(q.find("#1"), std::string::npos) << q;
  EXPECT_EQ(q.find("usunie"), std::string::npos) << q;
  EXPECT_NE(q.find("wiersz 4 „$1 NABIAŁ” zapisze tymi samymi literami, w stronie kodowej 852 "
                   "zamiast UTF-8"),
            std::string::npos)
      << q;
  EXPECT_EQ(readFile("grupa.txt"), plik);
}

// The goods file the same: its header line behind the mark read as the header, no line named.
TEST_F(PytanieCytatyTest, AUtf8GoodsFileWithAByteOrderMarkLosesNoLineToTheMark) {
  const std::string linia = "$00001\tM\xC4\x84KA" + std::string(30, ' ') +
                            "\t1\t1\t0\t1\t0\t5901234123457\t150\t0\t0\t0\t0\t1\t0";
  const std::string plik = "\xEF\xBB\xBF#1\r\n#\r\n#\r\n" + linia + "\r\n";
  writeFile("TOWARY.TXT", plik);
  answers = {IDOK, IDOK, IDNO};
  kliknijWOknie(OknoGlowne->bEdycjaTowar, [] { return OknoWyborTowaru->bZapiszBaze; });
  ASSERT_EQ(boxes.size(), 3u) << ::testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find("jest zapisany w kodowaniu UTF-8"), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(boxes[1].text, "1 towar(ów) odczytano z pliku TOWARY.TXT.");
  const std::string& q = boxes[2].text;
  EXPECT_EQ(q.find("#1"), std::string::npos) << q;
  EXPECT_EQ(q.find("usunie"), std::string::npos) << q;
  EXPECT_NE(q.find("wiersz 4 „$00001 MĄKA"), std::string::npos) << q;
  EXPECT_NE(q.find("zapisze tymi samymi literami, w stronie kodowej 852 zamiast UTF-8"),
            std::string::npos)
      << q;
  EXPECT_EQ(readFile("TOWARY.TXT"), plik);
}

// The file's judgement as the test needs it, whatever the scorer makes of the bytes.
template <TDataFileCoding Coding>
TDataFileJudgement Oceniony(std::string_view) {
  TDataFileJudgement j;
  j.Coding = Coding;
  j.Other = TDataFileCoding::Cp852;
  // The test's reading is a judgement, not a certainty: the load asks.
  j.Doubtful = true;
  return j;
}

// The save's question is made of what the save writes: each line of the file it changes, as it
// writes it. Yes writes those bytes; No, or a write that fails, leaves the file byte for byte.
enum class TKoniec { Tak, Nie, Zamrozony };

struct TZapis {
  const char* nazwa;
  TKoniec koniec;
};

void PrintTo(const TZapis& z, std::ostream* os) {
  *os << z.nazwa;
}

class PytanieZZapisuTest : public PytanieCytatyTest, public testing::WithParamInterface<TZapis> {
 protected:
  // The question of the save, the one box asking to replace the file.
  std::string pytanie() const {
    for (const MessageBoxRequest& b : boxes)
      if (b.text.find("Czy nadpisać plik") != std::string::npos) return b.text;
    return {};
  }
  // Clicks the save with the question answered as the case says; the file as the save left it.
  void zapisz(TButton* launcher, const std::function<void(TForm&)>& zmiana,
              const std::function<TButton*()>& przycisk) {
    const TKoniec koniec = GetParam().koniec;
    modalAnswers.push_back([&, koniec](TForm& f) {
      f.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
      zmiana(f);
      boxes.clear();
      answers = {koniec == TKoniec::Nie ? IDNO : IDYES};
      {
        std::unique_ptr<FrozenDir> zamrozony;
        if (koniec == TKoniec::Zamrozony) zamrozony = std::make_unique<FrozenDir>(dataDir());
        QTest::mouseClick(przycisk(), Qt::LeftButton);
      }
      f.Hide();
      return mrCancel;
    });
    launcher->Click();
  }
};

// Each line of the file holding the text (as the program shows the file's 852), or "".
std::string WierszZ(const std::string& plik852, const std::string& poczatek) {
  std::size_t i = 0;
  while (i < plik852.size()) {
    std::size_t j = plik852.find("\r\n", i);
    if (j == std::string::npos) j = plik852.size();
    const std::string w = plik852.substr(i, j - i);
    if (w.starts_with(poczatek)) return Cp852To1250(w);
    i = j + 2;
  }
  return {};
}

std::string BezSpacjiNaKoncu(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Two goods in Windows-1250, PLU 12's name typed anew: the question quotes the new name as the
// save writes it and says "the same letters" only of PLU 10, whose letters stay.
TEST_P(PytanieZZapisuTest, AnEditedGoodsLineIsQuotedByItsNewValue) {
  SetDataFileJudgeForTests(&Oceniony<TDataFileCoding::Windows1250>);
  const std::string plik =
      "$00010\t\xAFUBR\xD3WKA 0,5L\t1\t4\t0\t1\t0\t5900001000107\t2999\t0\t0\t0\t0\t1\t0\r\n"
      "$00012\tM\xB9KA \xAFYTNIA 1KG\t4\t1\t0\t1\t0\t5900001000121\t459\t0\t0\t0\t0\t1\t0\r\n";
  writeFile("TOWARY.TXT", plik);
  zapisz(
      OknoGlowne->bEdycjaTowar,
      [](TForm&) {
        TOknoWyborTowaru& o = *OknoWyborTowaru;
        o.sgTowary->SetFocus();
        o.sgTowary->MoveColRow(TOknoWyborTowaru::kNazwa, 12, true, true);
        o.sgTowary->setEditorMode(true);
        QWidget* edytor = QApplication::focusWidget();
        QTest::keyClick(edytor, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : QStringLiteral("MĄKA ŻYTNIA 2KG")) {
          QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
          QApplication::sendEvent(edytor, &wcisniety);
        }
        QTest::keyClick(edytor, Qt::Key_Return);
      },
      [] { return OknoWyborTowaru->bZapiszBaze; });
  const std::string q = pytanie();
  EXPECT_NE(q.find("Zapis zmieni w pliku TOWARY.TXT 2 wiersz(y)"), std::string::npos) << q;
  EXPECT_EQ(q.find("1KG” zapisze tymi samymi"), std::string::npos) << q;
  EXPECT_NE(q.find("wiersz 1 „$00010 ŻUBRÓWKA 0,5L"), std::string::npos) << q;
  EXPECT_NE(q.find("zapisze tymi samymi literami"), std::string::npos) << q;
  EXPECT_EQ(q.find("zapisze tymi samymi literami"), q.rfind("zapisze tymi samymi literami")) << q;
  const std::string zapisany = readFile("TOWARY.TXT");
  if (GetParam().koniec != TKoniec::Tak) {
    EXPECT_EQ(zapisany, plik);
    return;
  }
  const std::string plu12 = WierszZ(zapisany, "$00012");
  const std::string nazwa = BezSpacjiNaKoncu(plu12.substr(7, plu12.find('\t', 7) - 7));
  EXPECT_EQ(nazwa, "MĄKA ŻYTNIA 2KG");
  EXPECT_NE(q.find("wiersz 2 („$00012”) pole 2 „MąKA ŻYTNIA 1KG” zapisze jako „" + nazwa + "”"),
            std::string::npos)
      << q;
}

// A UTF-8 groups file with "€" in two lines: all three lines are counted, those two quoted with
// the "?" the save writes, the third said to keep its letters.
TEST_P(PytanieZZapisuTest, LinesWhoseLettersBecomeQuestionMarksAreCountedAndQuoted) {
  SetDataFileJudgeForTests(&Oceniony<TDataFileCoding::Utf8>);
  const std::string plik =
      toQ("$1\tKawa 5€\r\n$2\tGotówka\r\n$3\tHerbata 3€\r\n").toUtf8().toStdString();
  writeFile("grupa.txt", plik);
  zapisz(
      OknoGlowne->bEdycjaGrupy, [](TForm&) {}, [] { return OknoEdGrup->KlawZapisz; });
  const std::string q = pytanie();
  const std::string znaki =
      " zapisze ze znakiem „?” w miejscu liter, których nie ma w stronie kodowej 852";
  EXPECT_NE(q.find("Zapis zmieni w pliku GRUPA.TXT 3 wiersz(y) na wartości pokazane w oknie:"
                   "\rwiersz 1 „$1 Kawa 5?”" +
                   znaki +
                   "\rwiersz 2 „$2 Gotówka” zapisze tymi samymi literami, w stronie kodowej 852 "
                   "zamiast UTF-8\rwiersz 3 „$3 Herbata 3?”" +
                   znaki + "\r"),
            std::string::npos)
      << q;
  const std::string zapisany = readFile("grupa.txt");
  if (GetParam().koniec != TKoniec::Tak) {
    EXPECT_EQ(zapisany, plik);
    return;
  }
  EXPECT_EQ(BezSpacjiNaKoncu(WierszZ(zapisany, "$1\t")), "$1\tKawa 5?");
  EXPECT_EQ(BezSpacjiNaKoncu(WierszZ(zapisany, "$2\t")), "$2\tGotówka");
  EXPECT_EQ(BezSpacjiNaKoncu(WierszZ(zapisany, "$3\t")), "$3\tHerbata 3?");
}

INSTANTIATE_TEST_SUITE_P(Konce, PytanieZZapisuTest,
                         testing::Values(TZapis{"Tak", TKoniec::Tak}, TZapis{"Nie", TKoniec::Nie},
                                         TZapis{"Zamrozony", TKoniec::Zamrozony}),
                         [](const testing::TestParamInfo<TZapis>& i) {
                           return std::string(i.param.nazwa);
                         });

}  // namespace pytanie_cytaty
