// The date, edit-with-button, unit and button editors of the grid's cells, and pasting into the
// text editor, driven by keys and clicks.
#include <QApplication>
#include <QClipboard>
#include <ostream>
#include <string>
#include <vector>

#include "extgrid/interaction/date_button_editors.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// Fixture that gives column 2 the editor kind held in kind, so each test picks its editor by
// calling open; the other columns keep whatever kind the base fixture gives them.
class MoreEditorsTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    // Only column 2 is changed; for any other column e stays as the grid passed it.
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c == 2) e = kind;
    };
  }
  // kind is stored before the cell is written and F2 is pressed, because the editor-type handler
  // reads kind at the moment the edit at (2,2) opens.
  void open(TEditorType k, const char* text) {
    kind = k;
    grid->setCells(2, 2, text);
    setCur(2, 2);
    key(Qt::Key_F2);
  }
  // Every validation answers false, so Enter keeps the editor open and leaves the cell unchanged.
  void refuseAll() {
    grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& ok) { ok = false; };
  }
  TEditorType kind = edNormal;
};

// ---- edit with button ----

TEST_F(MoreEditorsTest, EditButtonTextIsTypedAndWrittenBackOnEnter) {
  open(edEditBtn, "ab");
  TGridEditBtn* edit = grid->EditBtn();
  ASSERT_TRUE(edit->isVisible());
  // The caret goes after "ab", so the typed "cd" is appended and gives "abcd".
  edit->setCursorPosition(2);
  type("cd");
  key(Qt::Key_Return);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "abcd");
}

TEST_F(MoreEditorsTest, EditButtonClickLetsTheHandlerReplaceTheText) {
  std::vector<std::string> seen;
  // Records the column, row and text the handler receives, then replaces the text; the test
  // expects the editor to take the replacement and select it.
  grid->OnEllipsClick = [&](TObject*, int c, int r, std::string& s) {
    seen.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + s);
    s = "chosen";
  };
  open(edEditBtn, "ab");
  TGridEditBtn* edit = grid->EditBtn();
  QWidget* button = edit->Button()->Button();
  // Clicks the editor's inner button widget at a point inside it, not the line edit itself.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(edit->Text(), "chosen");
  EXPECT_EQ(edit->selectedText(), QStringLiteral("chosen"));
  // The handler ran exactly once, for cell (2,2), with the cell's opening text "ab".
  EXPECT_EQ(seen, (std::vector<std::string>{"2,2:ab"}));
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "chosen");
}

TEST_F(MoreEditorsTest, EditButtonEscapeAndRefusalKeepTheCell) {
  open(edEditBtn, "ab");
  type("zz");
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->EditBtn()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "ab");
  // From here every validation is refused, and F2 reopens the editor on the unchanged "ab".
  refuseAll();
  key(Qt::Key_F2);
  type("zz");
  key(Qt::Key_Return);
  EXPECT_TRUE(grid->EditBtn()->isVisible());
  // After the refused Enter the editor stays shown, and the test expects its text to be the cell's
  // "ab" rather than the typed text.
  EXPECT_EQ(grid->EditBtn()->Text(), "ab");
  EXPECT_EQ(grid->Cells(2, 2), "ab");
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->EditBtn()->isVisible());
}

TEST_F(MoreEditorsTest, NumericEditButtonBeepsOnLetters) {
  open(edNumericEditBtn, "");
  // Empties the editor's text directly, so the typed characters start from nothing.
  grid->EditBtn()->setTextProp("");
  const int before = beeps();
  // Of "1a-2" the digits are taken, and "a" and "-" are each rejected with a beep: the text is
  // "12" after two beeps.
  type("1a-2");
  EXPECT_EQ(grid->EditBtn()->Text(), "12");
  EXPECT_EQ(beeps() - before, 2);
}

// ---- unit edit ----

struct UnitCase {
  // One case of the unit editor: cell is the text put in the cell, and number and unit are the two
  // parts the editor is expected to split it into.
  const char* name;
  const char* cell;
  const char* number;
  const char* unit;
  // Makes gtest print a case by its name in failure messages.
  friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }
};

class UnitEditTest : public MoreEditorsTest, public ::testing::WithParamInterface<UnitCase> {};

// The parts are written back as number followed by unit. So "12.5 kg" returns as "12.5" + " kg",
// while "1a2" returns as "12a" and not as its original text.
TEST_P(UnitEditTest, SplitsTheCellAndWritesNumberAndUnitBack) {
  open(edUnitEditBtn, GetParam().cell);
  TGridUnitEditBtn* edit = grid->UnitEditBtn();
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->Text(), GetParam().number);
  EXPECT_EQ(edit->UnitID(), GetParam().unit);
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), std::string(GetParam().number) + GetParam().unit);
}

// Each test's name is taken from the case's name field, e.g. Cases/UnitEditTest.NumberAndUnit.
INSTANTIATE_TEST_SUITE_P(Cases, UnitEditTest,
                         ::testing::Values(UnitCase{"NumberAndUnit", "12.5 kg", "12.5", " kg"},
                                           UnitCase{"LetterInside", "1a2", "12", "a"}),
                         [](const ::testing::TestParamInfo<UnitCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(MoreEditorsTest, UnitEditEscapePutsTheWholeCellBack) {
  open(edUnitEditBtn, "12.5 kg");
  // Escape after typing is expected to restore the whole original cell text, unit included.
  type("9");
  key(Qt::Key_Escape);
  EXPECT_EQ(grid->Cells(2, 2), "12.5 kg");
}

TEST_F(MoreEditorsTest, UnitEditRefusedNumberKeepsTheEditorAndTheCell) {
  refuseAll();
  open(edUnitEditBtn, "12 kg");
  TGridUnitEditBtn* edit = grid->UnitEditBtn();
  edit->end(false);
  type("9");
  key(Qt::Key_Return);
  // With validation refused, Enter leaves the editor shown and focused and the cell at "12 kg";
  // only Escape closes the editor.
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(focus(), edit);
  EXPECT_EQ(grid->Cells(2, 2), "12 kg");
  key(Qt::Key_Escape);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "12 kg");
}

// ---- date and time ----

TEST_F(MoreEditorsTest, DateEditorStepsTheDayAndWritesTheDateBack) {
  open(edDateEditUpDown, "30.01.2024");
  TGridDatePicker* picker = grid->EditDate();
  ASSERT_TRUE(picker->isVisible());
  // CellText gives the editor's value in the same dd.mm.yyyy form as the cell it opened from.
  EXPECT_EQ(picker->CellText(), "30.01.2024");
  // Up steps whichever section is selected, so the day section is selected first; stepping 30 up
  // gives 31.
  picker->setSelectedSection(QDateTimeEdit::DaySection);
  key(Qt::Key_Up);
  EXPECT_EQ(picker->CellText(), "31.01.2024");
  key(Qt::Key_Return);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "31.01.2024");
}

TEST_F(MoreEditorsTest, DateEditorLeftUntouchedOrCancelledKeepsTheCell) {
  // "no date" does not read as a date. The test expects that neither a plain Enter nor Escape
  // after a change alters the text.
  open(edDateEdit, "no date");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "no date");
  key(Qt::Key_F2);
  grid->EditDate()->setSelectedSection(QDateTimeEdit::DaySection);
  key(Qt::Key_Up);
  key(Qt::Key_Escape);
  EXPECT_EQ(grid->Cells(2, 2), "no date");
}

TEST_F(MoreEditorsTest, TimeEditorWritesTheTimeBack) {
  open(edTimeEdit, "10:15:00");
  TGridDatePicker* picker = grid->EditDate();
  EXPECT_EQ(picker->CellText(), "10:15:00");
  // Stepping the hour section down turns 10:15:00 into 09:15:00; Tab commits it and moves right
  // from (2,2) to (3,2).
  picker->setSelectedSection(QDateTimeEdit::HourSection);
  key(Qt::Key_Down);
  key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(2, 2), "09:15:00");
  EXPECT_EQ(cur(), (TGridCoord{3, 2}));
}

TEST_F(MoreEditorsTest, DateTimeEditorWritesDateAndTimeBack) {
  open(edDateTimeEdit, "30.01.2024 10:15:00");
  // The date-time kind uses the EditDateTime picker rather than EditDate. Only the day changes, 30
  // to 31, and the time is kept.
  TGridDatePicker* picker = grid->EditDateTime();
  ASSERT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->CellText(), "30.01.2024 10:15:00");
  picker->setSelectedSection(QDateTimeEdit::DaySection);
  key(Qt::Key_Up);
  key(Qt::Key_Return);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "31.01.2024 10:15:00");
}

// ---- push button ----

TEST_F(MoreEditorsTest, ButtonClickWritesTheHandlersTextAndEscapeRestores) {
  // The handler appends "!" to the text it gets, so the caption goes from "Go" to "Go!".
  grid->OnEllipsClick = [](TObject*, int, int, std::string& s) { s += "!"; };
  open(edButton, "Go");
  TGridButton* button = grid->GridButton();
  ASSERT_TRUE(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(button->Caption(), "Go!");
  // The click writes the new caption into the cell at once; Escape then restores "Go", the text
  // the cell had when the button opened.
  EXPECT_EQ(grid->Cells(2, 2), "Go!");
  key(Qt::Key_Escape);
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "Go");
}

TEST_F(MoreEditorsTest, ArrowOnAButtonClosesItAndMovesTheCurrentCell) {
  open(edButton, "Go");
  // Down is expected to close the button and move the current cell one row down, from (2,2) to
  // (2,3).
  key(Qt::Key_Down);
  EXPECT_FALSE(grid->GridButton()->isVisible());
  EXPECT_EQ(cur(), (TGridCoord{2, 3}));
}

// ---- paste into the text editor ----

class PasteTest : public MoreEditorsTest {
 protected:
  // The clipboard is emptied after each test so its text cannot reach the next one.
  void TearDown() override {
    QApplication::clipboard()->clear();
    MoreEditorsTest::TearDown();
  }
  // Puts s on the clipboard and sends Ctrl+V to the focused widget.
  void paste(const QString& s) {
    QApplication::clipboard()->setText(s);
    key(Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(PasteTest, CapitalCellGetsControlCharactersAsBlanksAndCapitals) {
  open(edCapital, "");
  ASSERT_TRUE(editorShown());
  // Tab and the CR-LF pair each become one blank, so "\r\n" yields a single blank, and letters are
  // capitalised: "ab\tc\r\nd" becomes "AB C D".
  paste(QStringLiteral("ab\tc\r\nd"));
  EXPECT_EQ(editorText(), "AB C D");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "AB C D");
}

TEST_F(PasteTest, LengthLimitAndRefusingHandlersStopThePaste) {
  grid->SetMaxEditLength(4);
  open(edCapital, "ab");
  ASSERT_TRUE(editorShown());
  // With the caret after "ab" and a limit of 4, two characters fit. "xyz" would make five, so the
  // whole paste is refused; "xy" fits and is capitalised.
  grid->InplaceEditor()->setSelStart(2);
  paste(QStringLiteral("xyz"));
  EXPECT_EQ(editorText(), "ab");
  paste(QStringLiteral("xy"));
  EXPECT_EQ(editorText(), "abXY");
  std::vector<std::string> seen;
  // From here the handler refuses every paste and records the value it is asked about; the
  // selected "abXY" stays.
  grid->OnClipboardBeforePasteCell = [&](TObject*, int, int, std::string& v, bool& allow) {
    seen.push_back(v);
    allow = false;
  };
  grid->InplaceEditor()->SelectAll();
  paste(QStringLiteral("q"));
  EXPECT_EQ(editorText(), "abXY");
  // The handler receives the clipboard text "q" as it is, not capitalised.
  EXPECT_EQ(seen, (std::vector<std::string>{"q"}));
}

TEST_F(PasteTest, CopyAndCutHappenOnlyWhenTheirEventsAllow) {
  bool allowCopy = false;
  bool allowCut = false;
  std::vector<std::string> asked;
  // Records whether the inplace editor sent the copy request, then answers with allowCopy; the cut
  // handler does the same with allowCut.
  grid->OnClipboardCopy = [&](TObject* s, bool& a) {
    asked.push_back(s == grid->InplaceEditor() ? "copy by editor" : "copy");
    a = allowCopy;
  };
  grid->OnClipboardCut = [&](TObject*, bool& a) {
    asked.push_back("cut");
    a = allowCut;
  };
  // A known clipboard text shows whether a refused copy left the clipboard alone.
  QApplication::clipboard()->setText(QStringLiteral("kept"));
  open(edNormal, "abc");
  ASSERT_TRUE(editorShown());
  grid->InplaceEditor()->SelectAll();
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
  // The refused cut leaves both the editor's text and the clipboard unchanged.
  key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editorText(), "abc");
  allowCopy = allowCut = true;
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
  // Only the first character is selected, so the allowed cut removes "a", leaves "bc" and puts "a"
  // on the clipboard.
  grid->InplaceEditor()->SetSel(0, 1);
  key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editorText(), "bc");
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a"));
  // Each Ctrl+C asks the copy event once, with the editor as sender, and each Ctrl+X asks the cut
  // event once, in key order; a cut does not also ask the copy event.
  EXPECT_EQ(asked, (std::vector<std::string>{"copy by editor", "cut", "copy by editor", "cut"}));
}

}  // namespace
