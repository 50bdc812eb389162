// The text editor of cells that hold lines: line breaks typed and pasted, Up and Down between the
// lines and out of the cell, Escape, and the one-line editor where a cell shows one line only.
#include <QClipboard>
#include <ostream>
#include <string>
#include <vector>

#include "extgrid/interaction/inplace_editor.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// Each test starts with multiline cells on and the current cell at (2,2). That cell is 120 by 64
// pixels and holds three lines joined by CR LF.
class MultiLineEditorTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->Multilinecells = true;
    grid->setRowHeights(2, 64);
    grid->setColWidths(2, 120);
    grid->setCells(2, 2, "one\r\ntwo\r\nthree");
    setCur(2, 2);
  }
  void TearDown() override {
    // Clearing the clipboard keeps text pasted by one test from reaching another.
    QApplication::clipboard()->clear();
    ExtGridInputTest::TearDown();
  }
  // Opens the editor with the caret at the end of the text.
  void open() {
    key(Qt::Key_F2);
    ASSERT_TRUE(editorShown());
    ASSERT_TRUE(grid->InplaceEditor()->MultiLine());
    // End puts the caret after "three", the last line, so Up and Down start from a known place.
    key(Qt::Key_End);
  }
};

TEST_F(MultiLineEditorTest, UpAndDownMoveBetweenTheLinesAndLeaveTheCellPastThem) {
  open();
  // Up from the end of "three" lands at the end of "two", which is the shorter line. The typed X
  // is therefore appended, giving "twoX".
  key(Qt::Key_Up);
  ASSERT_TRUE(editorShown());
  type("X");
  key(Qt::Key_Up);
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  // With the caret already on the first line, this third Up leaves the cell: the editor closes,
  // the edited text is stored, and row 1 becomes current.
  key(Qt::Key_Up);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
  EXPECT_EQ(grid->Cells(2, 2), "one\r\ntwoX\r\nthree");

  setCur(2, 2);
  key(Qt::Key_F2);
  // Two Downs must keep the editor on the cell's own lines. A third Down must leave the cell for
  // row 3.
  key(Qt::Key_Home);
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  ASSERT_TRUE(editorShown());
  key(Qt::Key_Down);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(cur(), (TGridCoord{2, 3}));
}

TEST_F(MultiLineEditorTest, EscapePutsBackAllLines) {
  open();
  // Ctrl+Return adds a fourth line, yet Escape must bring back the three lines that were stored
  // before editing began.
  key(Qt::Key_Return, Qt::ControlModifier);
  type("four");
  key(Qt::Key_Escape);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(grid->Cells(2, 2), "one\r\ntwo\r\nthree");
}

// One way of ending a line. It holds the two navigation flags, the modifiers pressed with Return,
// the key that then closes the editor, and the text the cell must store. PrintTo names the case in
// gtest output.
struct LineBreakCase {
  const char* name;
  bool lineFeedOnEnter;
  bool allowCtrlEnter;
  Qt::KeyboardModifiers breakMods;
  Qt::Key closeKey;
  const char* stored;
  friend void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << c.name; }
};

class LineBreakTest : public MultiLineEditorTest,
                      public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(LineBreakTest, BreakKeyPutsALineBreakOrIsRefused) {
  const LineBreakCase& c = GetParam();
  grid->Navigation.LineFeedOnEnter = c.lineFeedOnEnter;
  grid->Navigation.AllowCtrlEnter = c.allowCtrlEnter;
  open();
  type("x");
  key(Qt::Key_Return, c.breakMods);
  // The editor must still be open after the break key, whether a line break was added or refused.
  ASSERT_TRUE(editorShown());
  type("y");
  // Return closes the editor only in the case where a plain Return does not break the line; the
  // other cases close with Tab.
  key(c.closeKey);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(grid->Cells(2, 2), c.stored);
}

// When Ctrl+Return is refused, x and y join on the last line, giving "threexy".
INSTANTIATE_TEST_SUITE_P(
    Keys, LineBreakTest,
    ::testing::Values(LineBreakCase{"EnterWithLineFeedOnEnter", true, true, Qt::NoModifier,
                                    Qt::Key_Tab, "one\r\ntwo\r\nthreex\r\ny"},
                      LineBreakCase{"CtrlEnter", false, true, Qt::ControlModifier, Qt::Key_Return,
                                    "one\r\ntwo\r\nthreex\r\ny"},
                      LineBreakCase{"CtrlEnterNotAllowed", false, false, Qt::ControlModifier,
                                    Qt::Key_Tab, "one\r\ntwo\r\nthreexy"}),
    [](const ::testing::TestParamInfo<LineBreakCase>& i) { return std::string(i.param.name); });

struct GrowCase {
  const char* name;
  bool sizeWhileTyping;
  bool grows;
  friend void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.name; }
};

class RowGrowthTest : public MultiLineEditorTest, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(RowGrowthTest, CtrlEnterGrowsTheRowForTheNewLineWhenSizingWhileTyping) {
  grid->SizeWhileTyping.Height = GetParam().sizeWhileTyping;
  // Without word wrap no key's release sizes the row to the cell's stored text again.
  grid->SetWordWrapEx(false);
  grid->Navigation.AllowCtrlEnter = true;
  // At 36 pixels the row cannot show four lines, so any growth is visible.
  grid->setRowHeights(2, 36);
  // What the grid needs to show four lines, measured on a cell of another row.
  grid->setCells(3, 3, "a\r\nb\r\nc\r\nd");
  // Row 3 measures the height four lines need without touching the edited cell. The assertion
  // proves that 36 pixels is too small.
  const int fourLines = grid->GetCellTextSize(3, 3, false).cy;
  ASSERT_GT(fourLines, 36);
  std::vector<int> sized;
  // This collects every row the grid reports as resized. With sizing while typing, row 2 must be
  // reported exactly once.
  grid->OnEndRowSize = [&](TObject*, int r) { sized.push_back(r); };
  open();
  key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(editorShown());
  if (GetParam().grows) {
    EXPECT_GE(grid->RowHeights(2), fourLines);
    EXPECT_EQ(sized, (std::vector<int>{2}));
  } else {
    EXPECT_EQ(grid->RowHeights(2), 36);
    EXPECT_TRUE(sized.empty());
  }
  type("x");
  // A plain Return closes the editor and stores four lines, the last holding x.
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "one\r\ntwo\r\nthree\r\nx");
}

INSTANTIATE_TEST_SUITE_P(Cases, RowGrowthTest,
                         ::testing::Values(GrowCase{"SizeWhileTyping", true, true},
                                           GrowCase{"FixedHeight", false, false}),
                         [](const ::testing::TestParamInfo<GrowCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(MultiLineEditorTest, PasteKeepsLineBreaksAndBlanksOtherControlCharacters) {
  // An edUpperCase editor turns pasted letters into capitals.
  grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edUpperCase; };
  std::vector<std::string> seen;
  // This records what the before-paste handler receives: the clipboard text exactly as copied.
  grid->OnClipboardBeforePasteCell = [&](TObject*, int, int, std::string& v, bool&) {
    seen.push_back(v);
  };
  open();
  QApplication::clipboard()->setText(QStringLiteral("a\tb\nc\r\nd"));
  key(Qt::Key_V, Qt::ControlModifier);
  key(Qt::Key_Return);
  // The tab became a space, the lone LF became CR LF, the existing CR LF stayed, and the letters
  // were upper-cased. The paste landed after "three", where open() left the caret.
  EXPECT_EQ(grid->Cells(2, 2), "one\r\ntwo\r\nthreeA B\r\nC\r\nD");
  EXPECT_EQ(seen, (std::vector<std::string>{"a\tb\nc\r\nd"}));
}

TEST_F(MultiLineEditorTest, WrappedTextOfATallCellIsWalkedByLinesAndAShortCellEditsOneLine) {
  // Multiline cells are off, but word wrap in a 60-pixel column spreads the text over several
  // lines.
  grid->Multilinecells = false;
  grid->SetWordWrapEx(true);
  grid->setColWidths(2, 60);
  grid->setCells(2, 2, "alpha beta gamma delta");
  open();
  // Row 2 keeps the 64-pixel height from SetUp, so Up walks within the wrapped lines and stays in
  // the cell.
  key(Qt::Key_Up);
  EXPECT_TRUE(editorShown());
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  key(Qt::Key_Escape);

  // Row 3 has no height set, so its editor is one line only, and Up leaves it at once for row 2.
  setCur(2, 3);
  key(Qt::Key_F2);
  ASSERT_TRUE(editorShown());
  EXPECT_FALSE(grid->InplaceEditor()->MultiLine());
  key(Qt::Key_Up);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
}

TEST_F(MultiLineEditorTest, PasswordCellsEditInOneLine) {
  // A password editor edits in one line and hides its text, even in a multiline cell.
  grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edPassword; };
  key(Qt::Key_F2);
  ASSERT_TRUE(editorShown());
  EXPECT_FALSE(grid->InplaceEditor()->MultiLine());
  EXPECT_EQ(grid->InplaceEditor()->echoMode(), QLineEdit::Password);
}

}  // namespace
