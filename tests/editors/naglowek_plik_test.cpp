// The header window's layouts and its header files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "platform/replaceconsent.h"
#include "platform/textfile.h"
#include "tests/editors/naglowek_support.h"

namespace {
// Builds a file's bytes: "#3" and two "#" lines, then each given line, every line ended by CR LF,
// the same three-line start the save test's output has.
std::string Lines(const std::vector<std::string>& data) {
  std::string s = "#3\r\n#\r\n#\r\n";
  for (const auto& l : data) s += l + "\r\n";
  return s;
}
}  // namespace

// With three fields per line and no tall flag, the line count alone picks the layout: 4 lines give
// 0, 5 give 1, 6 give 2, and 3 or 7 lines fall back to 0 without a box.
TEST_F(NaglowekTest, TheLineCountOfAFileWithoutTallFlagsChoosesTheLayout) {
  struct Case {
    int lines;
    int layout;
  } cases[] = {{4, 0}, {5, 1}, {6, 2}, {3, 0}, {7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // Set away from the expected value before each read, so the read's own choice is what gets
    // checked.
    o->RadioGroupDlaTypu->setItemIndex(4);
    std::vector<std::string> data;
    for (int k = 1; k <= c.lines; ++k) data.push_back("$" + std::to_string(k) + "\tLINIA\t0");
    readFile("nagl.txt", Lines(data));
    EXPECT_EQ(o->RadioGroupDlaTypu->ItemIndex(), c.layout);
    EXPECT_EQ(text(1), "LINIA");
    EXPECT_EQ(o->EditNag[4]->Visible(), c.lines >= 5 && c.lines <= 6);
    EXPECT_EQ(o->EditNag[5]->Visible(), c.lines == 6);
  }
  EXPECT_TRUE(boxes.empty());
  // One open dialog per read, five in all, none of them a save dialog.
  EXPECT_EQ(dialogs.size(), 5u);
  EXPECT_FALSE(dialogs[0].save);
  EXPECT_EQ(dialogs[0].filter, "txt|*.txt");
}

TEST_F(NaglowekTest, TallFlagsAndTheStoredWidthTellLayouts3And4) {
  std::vector<std::string> l4, l3;
  for (int k = 1; k <= 6; ++k) {
    const std::string n = std::to_string(k);
    l4.push_back("$" + n + "\t" + std::string(36, 'A') + "N" + n + "  \t0\t" +
                 (k == 2 ? "1" : "0"));
    l3.push_back("$" + n + "\t" + std::string(20, 'B') + "N" + n + "  \t0\t0");
  }
  l4[0] = "$1\tSKLEP \xa5\x86 " + std::string(31, ' ') + "\t1\t0";
  readFile("n4.txt", Lines(l4));
  EXPECT_EQ(o->RadioGroupDlaTypu->ItemIndex(), 4);
  EXPECT_TRUE(o->CheckWysoki[1]->Checked());
  EXPECT_FALSE(o->CheckWysoki[0]->Checked());
  EXPECT_TRUE(o->CheckSzeroki[0]->Checked());
  // A wide line keeps its first 20 characters, converted from code page 852.
  EXPECT_EQ(text(1), "SKLEP ąć" + std::string(12, ' '));
  EXPECT_EQ(o->EditNag[0]->MaxLength(), 20);
  EXPECT_EQ(o->EditNag[0]->Width(), 190);
  EXPECT_EQ(text(6), std::string(36, 'A') + "N6  ");
  EXPECT_TRUE(o->gbWysoki->Visible());

  readFile("n3.txt", Lines(l3));
  EXPECT_EQ(o->RadioGroupDlaTypu->ItemIndex(), 3);
  EXPECT_EQ(text(6), std::string(20, 'B') + "N6  ");
  EXPECT_EQ(o->EditNag[5]->MaxLength(), 24);
  drop852Questions();
  EXPECT_TRUE(boxes.empty());
}

// Four bad inputs: no three-line start, a letter in the wide field, a "?" in the tall field, and a
// 300-character text. Each gives one box and the error number, and clears the lines and the wide
// box set just before it.
TEST_F(NaglowekTest, ABadFileIsReportedAndClearsTheLines) {
  for (const std::string& bytes :
       {std::string("$1\tA\t0\r\n"), Lines({"$1\tA\tX"}), Lines({"$1\tA\t0\t?"}),
        Lines({"$1\t" + std::string(300, 'A') + "\t0"})}) {
    boxes.clear();
    // Non-empty lines and a checked wide box, so the clearing done by a bad read can be seen.
    setLines({"X", "Y"});
    o->CheckSzeroki[1]->setCheckedProp(true);
    readFile("zly.txt", bytes);
    EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawneDaneWPlikuWejsciowym));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(text(1), "");
    EXPECT_EQ(text(2), "");
    EXPECT_FALSE(o->CheckSzeroki[1]->Checked());
    EXPECT_TRUE(o->KlawOdczytaj->isEnabled());
  }
}

// A file that does not exist, then a cancelled dialog: the lines stay and no box shows. The two
// attempts together give two beeps.
TEST_F(NaglowekTest, AMissingFileOrACancelledDialogChangesNothing) {
  setLines({"ZOSTAJE"});
  dialogAnswer = "brak.txt";
  o->KlawOdczytaj->Click();
  dialogAnswer.clear();
  o->KlawOdczytaj->Click();
  EXPECT_EQ(text(1), "ZOSTAJE");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(beeps(), 2);
  EXPECT_TRUE(o->KlawZapisz->isEnabled());
}

TEST_F(NaglowekTest, SavingWritesTheLayoutsLinesPaddedToTheNormalWidth) {
  TypINrKasy[2] = 7;
  o->RadioGroupDlaTypu->setItemIndex(1);
  setLines({"ŻÓŁW", "B", "C", "D", "E"});
  o->CheckSzeroki[1]->setCheckedProp(true);
  dialogAnswer = "zapis.txt";
  o->KlawZapisz->Click();
  // Four characters and 14 spaces make 18; the three non-ASCII letters are written one byte each.
  std::string expected =
      "#7\r\n#\r\n#\r\n$1\t\xbd\xe0\x9d"
      "W" +
      std::string(14, ' ') + "\t0\r\n";
  expected += "$2\tB" + std::string(17, ' ') + "\t1\r\n";
  for (int k = 3; k <= 5; ++k)
    expected += "$" + std::to_string(k) + "\t" + std::string(1, char('A' + k - 1)) +
                std::string(17, ' ') + "\t0\r\n";
  EXPECT_EQ(ProgramTest::readFile("zapis.txt"), expected);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano nagłówek do pliku."});
  EXPECT_EQ(boxes[0].title, "Informacja...");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].save);

  // A cancelled dialog writes nothing and says nothing.
  boxes.clear();
  dialogAnswer.clear();
  // Deleted first, so FileExists proves that the cancelled save wrote nothing.
  DeleteFile("zapis.txt");
  o->KlawZapisz->Click();
  EXPECT_FALSE(FileExists("zapis.txt"));
  EXPECT_TRUE(boxes.empty());
}

// Three tall lines in layout 3 exceed its limit of two, so a box shows and no file is written.
// Layout 4 then takes six tall lines: 3 start lines and 6 data lines, each 40 spaces with wide 0
// and tall 1.
TEST_F(NaglowekTest, TallLinesAreLimitedToTwoInLayout3Only) {
  dialogAnswer = "wys.txt";
  o->RadioGroupDlaTypu->setItemIndex(3);
  for (int i = 0; i < 3; ++i) o->CheckWysoki[i]->setCheckedProp(true);
  o->KlawZapisz->Click();
  EXPECT_FALSE(FileExists("wys.txt"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("nie może przekraczać 2."), std::string::npos);

  boxes.clear();
  o->RadioGroupDlaTypu->setItemIndex(4);
  for (auto* w : o->CheckWysoki) w->setCheckedProp(true);
  o->KlawZapisz->Click();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("wys.txt", lines));
  ASSERT_EQ(lines.size(), 9u);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(lines[2 + k], "$" + std::to_string(k) + "\t" + std::string(40, ' ') + "\t0\t1");
  }
  // What was saved comes back the same.
  for (auto* w : o->CheckWysoki) w->setCheckedProp(false);
  dialogAnswer = "wys.txt";
  o->KlawOdczytaj->Click();
  for (auto* w : o->CheckWysoki) EXPECT_TRUE(w->Checked());
}

TEST_F(NaglowekTest, LayoutsSetWidthsAndShowTheirBoxes) {
  struct Case {
    int layout;
    int normal;
    bool line5, line6, wide6, tall;
  } cases[] = {{0, 40, false, false, false, false},
               {1, 18, true, false, false, false},
               {2, 18, true, true, false, false},
               {3, 24, true, true, false, true},
               {4, 40, true, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    o->RadioGroupDlaTypu->setItemIndex(c.layout);
    EXPECT_EQ(o->EditNag[0]->MaxLength(), c.normal);
    EXPECT_EQ(o->EditNag[4]->Visible(), c.line5);
    EXPECT_EQ(o->EditNag[5]->Visible(), c.line6);
    EXPECT_EQ(o->CheckSzeroki[5]->Visible(), c.wide6);
    EXPECT_EQ(o->CheckWysoki[0]->Visible(), c.tall);
    o->CheckSzeroki[0]->setCheckedProp(true);
    // Checking the wide box switches the line to the layout's wide length; unchecking it keeps the
    // next case starting narrow.
    EXPECT_EQ(o->EditNag[0]->MaxLength(), DlugoscSzerokaUkladu(c.layout));
    o->CheckSzeroki[0]->setCheckedProp(false);
  }
}

TEST_F(NaglowekTest, ANarrowerLayoutCutsLinesAndCentredLinesStayCentred) {
  o->RadioGroupDlaTypu->setItemIndex(4);
  setLines({"  DŁUGA NAZWA SKLEPU SPOŻYWCZEGO   ", "AB"});
  o->CheckCentruj[1]->setCheckedProp(true);
  // Centred in 40 characters, "AB" leaves 38 spaces, 19 on each side.
  EXPECT_EQ(text(2), std::string(19, ' ') + "AB" + std::string(19, ' '));
  o->RadioGroupDlaTypu->setItemIndex(1);
  EXPECT_EQ(text(1), "DŁUGA NAZWA SKLEPU");
  EXPECT_EQ(text(2), std::string(8, ' ') + "AB" + std::string(8, ' '));
}

TEST_F(NaglowekTest, TypingIntoAFullLineReplacesTheCharacterAfterTheCaret) {
  o->Show();
  o->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  o->RadioGroupDlaTypu->setItemIndex(1);
  o->CheckSzeroki[0]->setCheckedProp(true);
  TEdit* e = o->EditNag[0];
  // A wide line in layout 1 filled to its limit, so typed keys overwrite rather than insert: "xy"
  // at caret 2 replaces "CD".
  e->setTextProp("ABCDEFGHI");
  e->setFocus();
  e->setCursorPosition(2);
  QTest::keyClicks(e, "xy");
  EXPECT_EQ(e->Text(), "ABxyEFGHI");
  // Enter goes to the next visible line, from the last one back to the first.
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_TRUE(o->EditNag[1]->hasFocus());
  o->EditNag[4]->setFocus();
  QTest::keyClick(o->EditNag[4], Qt::Key_Return);
  EXPECT_TRUE(o->EditNag[0]->hasFocus());
}

// Focus on a check box paints that box black, and focus on a radio button paints its whole group
// clInfoBk. Losing focus brings back clBtnFace.
TEST_F(NaglowekTest, BoxesAndLayoutChoicesShowWhereTheFocusIs) {
  struct Case {
    QWidget* target;
    QWidget* coloured;
    TColor colour;
  } cases[] = {{o->CheckSzeroki[0], o->CheckSzeroki[0], clBlack},
               {o->CheckCentruj[5], o->CheckCentruj[5], clBlack},
               {o->RadioGroupOZ->Button(1), o->RadioGroupOZ, clInfoBk}};
  for (const auto& c : cases) {
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(c.target, &in);
    EXPECT_EQ(c.coloured->palette().color(c.coloured->backgroundRole()), toQColor(c.colour));
    QApplication::sendEvent(c.target, &out);
    EXPECT_EQ(c.coloured->palette().color(c.coloured->backgroundRole()), toQColor(clBtnFace));
  }
}

TEST_F(NaglowekTest, TheIdentityReadoutPresetsEveryOpening) {
  DaneNaglowkaZKasy = TDaneNaglowkaZKasy{};
  DaneNaglowkaZKasy.Uklad = 1;
  DaneNaglowkaZKasy.Szeroki[2] = true;
  DaneNaglowkaZKasy.Linie = {"A", "B", "C", "D", "NIP 111-111-11-11", ""};
  DaneNaglowkaZKasy.Wpisane = true;
  o->FormShow(o);
  EXPECT_EQ(o->RadioGroupDlaTypu->ItemIndex(), 1);
  EXPECT_TRUE(o->CheckSzeroki[2]->Checked());
  EXPECT_EQ(text(5), "NIP 111-111-11-11");

  // The next opening starts from the readout again, not from an earlier opening's edits.
  setLines({"ZMIENIONA"});
  o->RadioGroupDlaTypu->setItemIndex(3);
  o->FormShow(o);
  EXPECT_EQ(text(1), "A");
  EXPECT_EQ(o->RadioGroupDlaTypu->ItemIndex(), 1);
  EXPECT_TRUE(o->CheckSzeroki[2]->Checked());

  // Without a readout the opening shows the window's defaults.
  DaneNaglowkaZKasy = TDaneNaglowkaZKasy{};
  o->FormShow(o);
  EXPECT_EQ(text(1), "");
  EXPECT_EQ(o->RadioGroupDlaTypu->ItemIndex(), 4);
  EXPECT_FALSE(o->CheckSzeroki[2]->Checked());
}

// A directory under the file's name cannot be read or written. The overwrite question, answered
// yes, comes first, then the write failure, and there is no success box.
TEST_F(NaglowekTest, AFileThatCannotBeWrittenIsReportedWithoutTheSuccessMessage) {
  ASSERT_TRUE(CreateDir("katalog.txt"));
  dialogAnswer = "katalog.txt";
  answers = {IDYES};  // a file there that cannot be read is asked about first
  o->KlawZapisz->Click();
  EXPECT_EQ(
      boxTexts(),
      (std::vector<std::string>{
          "Nie można odczytać pliku KATALOG.TXT.\rZapis zastąpi całą "
          "jego zawartość, a kopii zapasowej nie da się utworzyć.\rCzy nadpisać plik KATALOG.TXT?",
          "Nie można zapisać pliku katalog.txt"}));
}

// A Ctrl-Z that ends the read before the file's lines do is told in the load's own words; the
// lines before it are read.
TEST_F(NaglowekTest, AFileCutByACtrlZIsToldOf) {
  // The 0x1A byte sits before the second data line, so only "$1" is read and a box reports the
  // rest.
  readFile("ucieta.txt", Lines({"$1\tA\t0"}) + "\x1A$2\tB\t0\r\n");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{UnreadLinesText("UCIETA.TXT", 5, 1) + "."});
  EXPECT_EQ(text(1), "A");
}
