// The edit cycle on the text editor: opening by typing, Enter, Escape, the end-of-edit notices
// and the character filters of the editor kinds.
#include <QCursor>
#include <string>
#include <vector>

#include "platform/beep.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// Uses the base fixture unchanged; the tests expect its cells prefilled with the column letter and
// row number, such as "b2" at (2,2) and "a3" at (1,3).
class EditingTest : public ExtGridInputTest {};

TEST_F(EditingTest, TypingOpensTheEditorWithTheCharacterAndEnterStoresIt) {
  setCur(2, 2);
  // A printable key on a closed cell opens the editor with that character as its whole text,
  // replacing "b2" instead of appending to it.
  type("x");
  ASSERT_TRUE(editorShown());
  EXPECT_TRUE(grid->EditMode());
  EXPECT_EQ(editorText(), "x");
  type("yz");
  key(Qt::Key_Return);
  EXPECT_FALSE(editorShown());
  EXPECT_FALSE(grid->EditMode());
  EXPECT_EQ(grid->Cells(2, 2), "xyz");
  // Enter commits without moving the current cell.
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
}

TEST_F(EditingTest, EscapePutsBackTheTextTheCellHadWhenTheEditOpened) {
  setCur(1, 3);
  key(Qt::Key_F2);
  ASSERT_TRUE(editorShown());
  type("zzz");
  key(Qt::Key_Escape);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(grid->Cells(1, 3), "a3");
}

TEST_F(EditingTest, EndOfTheEditIsAnnouncedAtOnceAndAgainThroughThePostedMessage) {
  std::vector<std::string> seen;
  // OnEditingDone is expected during the Enter itself, while OnEditCellDone is only seen once the
  // posted messages are delivered.
  grid->OnEditingDone = [&](TObject*) { seen.push_back("done"); };
  grid->OnEditCellDone = [&](TObject*, int c, int r) {
    seen.push_back("cell " + std::to_string(c) + "," + std::to_string(r));
  };
  setCur(3, 1);
  type("q");
  key(Qt::Key_Return);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "done");
  postedMessages();
  EXPECT_EQ(seen.back(), "cell 3,1");
}

TEST_F(EditingTest, EditorKindNoneOpensNothing) {
  // With edNone for every cell, neither typing nor F2 opens an editor, and Enter leaves "b1"
  // unchanged.
  grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edNone; };
  setCur(2, 1);
  type("x");
  key(Qt::Key_F2);
  key(Qt::Key_Return);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(grid->Cells(2, 1), "b1");
}

TEST_F(EditingTest, EnterOnAReadOnlyCellDoesNothing) {
  grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  int keyDowns = 0;
  // Counts only Return presses; the handler still sees the Enter once, even though the cell cannot
  // be edited.
  grid->OnKeyDown = [&](TObject*, Word& k, TShiftState) { keyDowns += k == VK_RETURN; };
  setCur(2, 2);
  key(Qt::Key_Return);
  type("x");
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(grid->Cells(2, 2), "b2");
  EXPECT_EQ(keyDowns, 1);
}

// One filter case: the editor kind, the text typed into an empty cell, the text expected
// afterwards, and how many rejected characters beep.
struct FilterCase {
  const char* name;
  TEditorType kind;
  const char* typed;
  const char* result;
  int beeps;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.name << " \"" << c.typed << "\"";
}

class EditorFilterTest : public EditingTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(EditorFilterTest, TypedCharactersPassTheKindsFilter) {
  const FilterCase& fc = GetParam();
  // The separators are set to comma and blank, so the comma typed in the Float case is its decimal
  // separator.
  DecimalSeparator = ',';
  ThousandSeparator = ' ';
  grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& e) { e = fc.kind; };
  grid->setCells(2, 2, "");
  setCur(2, 2);
  key(Qt::Key_F2);
  ASSERT_TRUE(editorShown());
  const int before = BeepCount;
  type(fc.typed);
  EXPECT_EQ(editorText(), fc.result);
  EXPECT_EQ(BeepCount - before, fc.beeps);
}

// PositiveNumeric drops "-", "a" and "," with three beeps. Numeric keeps only the leading "-" and
// drops the second "-" and "x" with two beeps. Float keeps one "," and the ".", and drops the
// second ",", the "x" and the blank without beeping.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditorFilterTest,
    ::testing::Values(FilterCase{"Normal", edNormal, "Ab-1,", "Ab-1,", 0},
                      FilterCase{"PositiveNumeric", edPositiveNumeric, "1-2a,3", "123", 3},
                      FilterCase{"Numeric", edNumeric, "-1-2x", "-12", 2},
                      FilterCase{"Float", edFloat, "-1,5,2x. ", "-1,52.", 0},
                      FilterCase{"Capital", edCapital, "abc", "ABC", 0},
                      FilterCase{"UpperCase", edUpperCase, "abc", "ABC", 0},
                      FilterCase{"LowerCase", edLowerCase, "ABC", "abc", 0}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(EditingTest, LengthLimitStopsTypingButNotBackspace) {
  grid->SetMaxEditLength(3);
  grid->setCells(2, 2, "");
  setCur(2, 2);
  key(Qt::Key_F2);
  // With a limit of 3 the fourth character "d" is dropped; Backspace frees a place for "x", which
  // gives "abx".
  type("abcd");
  EXPECT_EQ(editorText(), "abc");
  key(Qt::Key_Backspace);
  type("x");
  EXPECT_EQ(editorText(), "abx");
}

TEST_F(EditingTest, PasswordCellEditorHidesItsText) {
  grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edPassword; };
  setCur(1, 1);
  key(Qt::Key_F2);
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(grid->InplaceEditor()->echoMode(), QLineEdit::Password);
}

TEST_F(EditingTest, AlwaysEditReopensTheEditorAfterAnArrowKey) {
  // With AlwaysEdit on, Down ends this edit and opens a new one on the next cell, with its text
  // "a2".
  grid->Navigation.AlwaysEdit = true;
  setCur(1, 1);
  key(Qt::Key_F2);
  ASSERT_TRUE(editorShown());
  key(Qt::Key_Down);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_TRUE(editorShown());
  EXPECT_EQ(editorText(), "a2");
}

TEST_F(EditingTest, LookupHistoryKeepsEachTextTypedOnceWhenTheEditorIsLeft) {
  // A text is added to LookupItems when the editor is left, and the second "Nowy" does not add a
  // duplicate.
  grid->LookupHistory = true;
  setCur(1, 1);
  type("Nowy");
  key(Qt::Key_Return);
  setCur(1, 2);
  type("Nowy");
  key(Qt::Key_Return);
  ASSERT_EQ(grid->LookupItems().Count(), 1);
  EXPECT_EQ(grid->LookupItems().Get(0), "Nowy");
}

// Where the caret stands when the text editor takes the focus.
struct FocusInCase {
  const char* name;
  bool selectAll;    // Navigation.EditSelectAll
  const char* mask;  // the cell's edit mask
  bool byClick;      // opened by a click near the cell's right end, with caret positioning
  // The expected start of the selection, counted in characters of "1234".
  int selStart;
  int selLength;  // -1: the whole text
};

void PrintTo(const FocusInCase& c, std::ostream* os) {
  *os << c.name;
}

class FocusInTest : public EditingTest, public ::testing::WithParamInterface<FocusInCase> {};

TEST_P(FocusInTest, CaretStandsWhereTheNavigationSettingsPutIt) {
  const FocusInCase& c = GetParam();
  grid->Navigation.EditSelectAll = c.selectAll;
  grid->Navigation.ImproveMaskSel = true;
  grid->MouseActions.CaretPositioning = true;
  grid->MouseActions.DirectEdit = true;
  // Every cell gets the case's mask; an empty string means no mask.
  grid->OnGetEditMask = [&](TObject*, int, int, std::string& m) { m = c.mask; };
  grid->setCells(2, 2, "1234");
  setCur(2, 2);
  if (c.byClick) {
    const TRect r = grid->CellRect(2, 2);
    // The point lies three pixels inside the cell's right edge at its vertical middle; the mouse
    // cursor is also moved there before the click.
    const QPoint p(r.Right - 3, (r.Top + r.Bottom) / 2);
    QCursor::setPos(grid->viewport()->mapToGlobal(p));
    clickAt(p);
  } else {
    key(Qt::Key_Return);  // F2 would put the caret at the end after the focus came in
  }
  ASSERT_TRUE(editorShown());
  TInplaceEdit* ed = grid->InplaceEditor();
  EXPECT_EQ(ed->SelStart(), c.selStart);
  EXPECT_EQ(ed->SelLength(), c.selLength < 0 ? 4 : c.selLength);
}

// EditSelectAll selects all four characters, and with it off the caret stands at 4. A mask with
// ImproveMaskSel selects only the first character, and a click near the right end puts the caret
// at 4 even with EditSelectAll on.
INSTANTIATE_TEST_SUITE_P(
    Settings, FocusInTest,
    ::testing::Values(FocusInCase{"SelectAll", true, "", false, 0, -1},
                      FocusInCase{"CaretAtTheEnd", false, "", false, 4, 0},
                      FocusInCase{"MaskedFirstCharacter", true, "9999;1;_", false, 0, 1},
                      FocusInCase{"ClickPlacesTheCaret", true, "", true, 4, 0}),
    [](const ::testing::TestParamInfo<FocusInCase>& info) { return std::string(info.param.name); });

TEST_F(EditingTest, LookupCompletesTheTypedTextAndBackspaceTakesTheCompletionAway) {
  grid->Lookup = true;
  grid->LookupItems().Add("Kawa");
  grid->LookupItems().Add("Kakao");
  grid->setCells(2, 2, "");
  setCur(2, 2);
  key(Qt::Key_F2);
  // "ka" matches "Kawa", the first item added; the editor shows "kawa" with the added "wa"
  // selected, which is start 2 and length 2.
  type("ka");
  EXPECT_EQ(editorText(), "kawa");
  EXPECT_EQ(grid->InplaceEditor()->SelStart(), 2);
  EXPECT_EQ(grid->InplaceEditor()->SelLength(), 2);
  // The typed "k" replaces the selected completion; "kak" now matches "Kakao", so "kakao" is
  // shown.
  type("k");
  EXPECT_EQ(editorText(), "kakao");
  // Backspace removes only the selected completion "ao", which leaves "kak".
  key(Qt::Key_Backspace);
  EXPECT_EQ(editorText(), "kak");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "kak");
}

TEST_F(EditingTest, SizeWhileTypingWidensTheColumnToTheTextAndNeverNarrowsIt) {
  grid->SizeWhileTyping.Width = true;
  const int before = grid->ColWidths(2);
  grid->setCells(2, 2, "");
  setCur(2, 2);
  key(Qt::Key_F2);
  type("a text much wider than the column was");
  const int wide = grid->ColWidths(2);
  EXPECT_GT(wide, before);
  grid->InplaceEditor()->SelectAll();
  // Replacing the whole text with "x" leaves the widened column as wide as it was.
  type("x");
  EXPECT_EQ(grid->ColWidths(2), wide);
}

// Walking out of the edited cell with the arrow keys at the text's ends.
struct WalkCase {
  const char* name;
  TEditorType kind;
  Qt::Key arrow;
  bool caretAtStart;  // Home before the arrow, else the caret stays at the end
  bool alwaysEdit;    // Navigation.CursorWalkAlwaysEdit
  // The current cell expected after the arrow, with the column first.
  TGridCoord to;
  // Whether the focus ends outside the grid and its viewport, which is taken to mean that an
  // editor is open.
  bool editorOpen;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.name;
}

class CursorWalkTest : public EditingTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(CursorWalkTest, ArrowAtTheTextsEndLeavesTheCellWithItsText) {
  const WalkCase& c = GetParam();
  grid->Navigation.CursorWalkEditor = true;
  grid->Navigation.CursorWalkAlwaysEdit = c.alwaysEdit;
  grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& e) { e = c.kind; };
  setCur(2, 2);
  key(Qt::Key_F2);
  // End and then "x" make the text "b2x" with the caret at the end; the cases that start at the
  // text's beginning then press Home.
  key(Qt::Key_End);
  type("x");
  if (c.caretAtStart) key(Qt::Key_Home);
  key(c.arrow);
  EXPECT_EQ(grid->Cells(2, 2), "b2x");
  EXPECT_EQ(cur(), c.to);
  QWidget* f = focus();
  EXPECT_EQ(f != grid && f != grid->viewport(), c.editorOpen);
}

// An arrow pointing out of the text at its end moves the cell and closes the editor, unless
// CursorWalkAlwaysEdit is on. A Left inside the text only moves the caret. The edit-with-button
// kind opens the next cell's editor even without AlwaysEdit.
INSTANTIATE_TEST_SUITE_P(
    Walks, CursorWalkTest,
    ::testing::Values(
        WalkCase{"RightAtTheEnd", edNormal, Qt::Key_Right, false, false, {3, 2}, false},
        WalkCase{"LeftAtTheStart", edNormal, Qt::Key_Left, true, false, {1, 2}, false},
        WalkCase{"RightAlwaysEdit", edNormal, Qt::Key_Right, false, true, {3, 2}, true},
        WalkCase{"LeftInsideStays", edNormal, Qt::Key_Left, false, false, {2, 2}, true},
        WalkCase{"EditButtonRightOpensTheNextCell",
                 edEditBtn,
                 Qt::Key_Right,
                 false,
                 false,
                 {3, 2},
                 true},
        WalkCase{"EditButtonLeftAlwaysEdit", edEditBtn, Qt::Key_Left, true, true, {1, 2}, true}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(EditingTest, ShiftArrowAtTheTextsEndCommitsAndStaysOnTheCell) {
  grid->Navigation.CursorWalkEditor = true;
  setCur(2, 2);
  key(Qt::Key_F2);
  key(Qt::Key_End);
  type("x");
  // Shift+Right at the text's end commits the text and keeps the current cell at (2,2).
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(grid->Cells(2, 2), "b2x");
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  // With validation refused, Shift+Left at the start keeps the editor open; the test expects its
  // text to be the cell's "b2x" rather than the typed "yb2x".
  grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& ok) { ok = false; };
  key(Qt::Key_F2);
  key(Qt::Key_Home);
  type("y");
  key(Qt::Key_Home);
  key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_TRUE(editorShown());
  EXPECT_EQ(editorText(), "b2x");
  EXPECT_EQ(grid->Cells(2, 2), "b2x");
}

}  // namespace
