// The grid window's own keys: Tab walk, check boxes, appending, inserting and deleting rows,
// scroll-only mode, fixed cells and select-all.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "tests/extgrid/interaction_support.h"

namespace {

class KeyboardTest : public ExtGridInputTest {};

// Tab from (3,3), the last normal cell, wraps to (1,1). Shift+Tab wraps the other way, and from
// (1,2) it goes to the end of the row above, (3,1).
TEST_F(KeyboardTest, TabWrapsFromTheLastCellToTheFirstAndShiftTabBack) {
  setCur(3, 3);
  key(Qt::Key_Tab);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  // Qt delivers Shift+Tab as Key_Backtab, so the key and the Shift modifier are both given.
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(cur(), (TGridCoord{3, 3}));
  setCur(1, 2);
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(cur(), (TGridCoord{3, 1}));
}

TEST_F(KeyboardTest, TabInEditingModeSkipsCellsThatCannotBeEdited) {
  // Column 2 is refused, so Tab from (1,1) skips (2,1) and lands on (3,1).
  grid->OnCanEditCell = [](TObject*, int, int c, bool& can) { can = c != 2; };
  setCur(1, 1);
  key(Qt::Key_Tab);
  EXPECT_EQ(cur(), (TGridCoord{3, 1}));
}

TEST_F(KeyboardTest, TabWithoutAnyEditableCellStops) {
  // Every cell is refused, so the walk has nothing to land on. The test only checks that the key
  // press returns, which means a walk that never ended would hang here.
  grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  setCur(1, 1);
  key(Qt::Key_Tab);
  SUCCEED();
}

TEST_F(KeyboardTest, TabHandlerThatChangesTheKeyStopsTheWalk) {
  // Zeroing the key in OnKeyDown cancels the Tab, so the current cell stays at (1,1).
  grid->OnKeyDown = [](TObject*, Word& k, TShiftState) {
    if (k == VK_TAB) k = 0;
  };
  setCur(1, 1);
  key(Qt::Key_Tab);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
}

TEST_F(KeyboardTest, SpaceTogglesACheckBoxAndReportsTheNewState) {
  // The check box at column 2, row 2 starts unchecked, as the first Space reporting true shows.
  grid->AddCheckBox(2, 2, false, false);
  std::vector<bool> states;
  grid->OnCheckBoxClick = [&](TObject*, int c, int r, bool s) {
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 2);
    states.push_back(s);
  };
  setCur(2, 2);
  // Two Spaces report true and then false. The Return after them adds no report and opens no
  // editor on the check box cell.
  key(Qt::Key_Space);
  key(Qt::Key_Space);
  key(Qt::Key_Return);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_FALSE(editorShown());
}

TEST_F(KeyboardTest, DownOnTheLastRowAppendsOnlyWhenAllowed) {
  // RowCount includes the fixed row 0, so 4 means rows 0 to 3. Down on row 3 may append row 4 only
  // when both AppendOnArrowDown and OnCanAddRow allow it.
  grid->Navigation.AppendOnArrowDown = true;
  bool allow = false;
  int added = -1;
  grid->OnCanAddRow = [&](TObject*, bool& can) { can = allow; };
  grid->OnAutoAddRow = [&](TObject*, int r) { added = r; };
  setCur(1, 3);
  // While the handler refuses, Down on the last row adds no row and never calls OnAutoAddRow.
  key(Qt::Key_Down);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(added, -1);
  allow = true;
  // Once allowed, the count goes from 4 to 5 and the cursor moves to the empty row 4, but
  // OnAutoAddRow receives 3, the row that was current.
  key(Qt::Key_Down);
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(cur(), (TGridCoord{1, 4}));
  EXPECT_EQ(grid->Cells(1, 4), "");
  EXPECT_EQ(added, 3);  // told before the key moves on to the new row
}

TEST_F(KeyboardTest, ScrollOnlyModeMovesTheTopRowNotTheCell) {
  grid->SetRowCountEx(40);
  // In scroll-only mode two Downs take TopRow from 1 to 3 while the current cell stays at (1,1).
  // Home brings TopRow back to 1, and OnKeyDown is never called for any of these keys.
  grid->Navigation.MoveScrollOnly = true;
  int keyDowns = 0;
  grid->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++keyDowns; };
  setCur(1, 1);
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(grid->TopRow(), 3);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  key(Qt::Key_Home);
  EXPECT_EQ(grid->TopRow(), 1);
  EXPECT_EQ(keyDowns, 0);
}

TEST_F(KeyboardTest, DeleteRemovesTheRowWhenTheHandlerAllows) {
  // Deleting needs AllowDeleteRow and also the OnCanDeleteRow handler, which is asked with the
  // current row 2.
  grid->Navigation.AllowDeleteRow = true;
  bool allow = false;
  grid->OnCanDeleteRow = [&](TObject*, int r, bool& can) {
    EXPECT_EQ(r, 2);
    can = allow;
  };
  setCur(1, 2);
  key(Qt::Key_Delete);
  EXPECT_EQ(grid->RowCount(), 4);
  allow = true;
  key(Qt::Key_Delete);
  // After the removal the rows below move up: row 2 now holds a3 and the count drops from 4 to 3.
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->Cells(1, 2), "a3");
}

TEST_F(KeyboardTest, InsertAddsARowBeforeOrAfterTheCurrentOne) {
  // By default Insert puts an empty row at the current row 2 and pushes a2 down to row 3. With
  // pInsertAfter on row 3, the new empty row is 4 and becomes current.
  grid->Navigation.AllowInsertRow = true;
  setCur(1, 2);
  key(Qt::Key_Insert);
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->Cells(1, 2), "");
  EXPECT_EQ(grid->Cells(1, 3), "a2");
  grid->Navigation.InsertPosition = pInsertAfter;
  setCur(1, 3);
  key(Qt::Key_Insert);
  EXPECT_EQ(grid->RowCount(), 6);
  EXPECT_EQ(cur(), (TGridCoord{1, 4}));
  EXPECT_EQ(grid->Cells(1, 4), "");
}

TEST_F(KeyboardTest, ArrowsStepOverCellsTheGridCallsFixed) {
  // This handler receives the row before the column. Column 2 below the header is treated as
  // fixed, so Right from (1,1) jumps to (3,1) and Left comes back.
  grid->OnIsFixedCell = [](TObject*, int r, int c, bool& f) { f = c == 2 && r >= 1; };
  setCur(1, 1);
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{3, 1}));
  key(Qt::Key_Left);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
}

TEST_F(KeyboardTest, CtrlASelectsEveryNormalCell) {
  // With range selection on and editing off, Ctrl+A selects columns 1 to 3 of rows 1 to 3.
  // OnSelectionChanged reports the same left, top, right and bottom.
  TGridOptions o = grid->Options();
  o.Include(goRangeSelect);
  o.Exclude(goEditing);
  grid->setOptions(o);
  std::vector<int> seen;
  grid->OnSelectionChanged = [&](TObject*, int l, int t, int r, int b) { seen = {l, t, r, b}; };
  setCur(1, 1);
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 3}));
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 3, 3}));
}

TEST_F(KeyboardTest, KeypadPointTypesTheDecimalSeparatorWhenAsked) {
  // With a comma as the decimal separator, the keypad point types ',' and the main point stays
  // '.'. The first keypad press on the grid opens the editor and keeps its character, which gives
  // ",,.".
  DecimalSeparator = ',';
  grid->ExcelStyleDecimalSeparator = true;
  grid->setCells(2, 2, "");
  setCur(2, 2);
  QTest::keyClick(grid, Qt::Key_Period, Qt::KeypadModifier);
  ASSERT_TRUE(editorShown());
  QTest::keyClick(focus(), Qt::Key_Period, Qt::KeypadModifier);
  QTest::keyClick(focus(), Qt::Key_Period);
  EXPECT_EQ(editorText(), ",,.");
}

}  // namespace

namespace {

// Records each key that reaches the form's FormKeyDown.
class PreviewForm : public TForm {
 public:
  void FormKeyDown(TObject*, uint16_t& Key) override { seen.push_back(Key); }
  std::vector<uint16_t> seen;
};

// With KeyPreview on, Return on a cell that cannot be edited reaches the form once and the grid's
// OnKeyDown once, and opens no editor.
TEST_F(KeyboardTest, EnterOnAReadOnlyCellStillReachesAFormThatPreviewsKeys) {
  auto form = std::make_unique<PreviewForm>();
  form->resize(500, 300);
  grid->setParent(form.get());
  form->setKeyPreview(true);
  form->show();
  form->activateWindow();
  // Keys reach the grid only once its window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  grid->SetFocus();
  grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  int gridKeys = 0;
  grid->OnKeyDown = [&](TObject*, Word& k, TShiftState) { gridKeys += k == VK_RETURN; };
  setCur(2, 2);
  key(Qt::Key_Return);
  EXPECT_EQ(form->seen, (std::vector<uint16_t>{VK_RETURN}));
  EXPECT_EQ(gridKeys, 1);
  EXPECT_FALSE(editorShown());
  // A QWidget deletes its children, so the grid is moved back to the fixture's host before the
  // form is destroyed at the end of the test.
  grid->setParent(host.get());
  form->setKeyPreview(false);
}

TEST_F(KeyboardTest, EndWithRowSelectGoesToTheLastColumnAndScrollsThere) {
  grid->SetColCountEx(30);
  TGridOptions o = grid->Options();
  o.Exclude(goEditing);
  o.Include(goRowSelect);
  grid->setOptions(o);
  setCur(1, 2);
  // A row-select grid keeps its current column at the first one; the view moves.
  key(Qt::Key_End);
  // Row select keeps the column, so End only scrolls. If 8 columns are visible, LeftCol becomes 30
  // - 8 = 22, which shows columns 22 to 29.
  EXPECT_EQ(grid->LeftCol(), 30 - grid->VisibleColCount());
  EXPECT_GT(grid->LeftCol(), 1);
  key(Qt::Key_Home);
  EXPECT_EQ(grid->LeftCol(), 1);
}

TEST_F(KeyboardTest, EndByRowsStopsAboveTheFooterAndShowsTheLastRows) {
  // With 40 rows (0 to 39), row 39 is the footer, so End by rows stops at 38. If 20 rows are
  // visible, TopRow becomes 20, which shows rows 20 to 39.
  grid->SetRowCountEx(40);
  grid->SetFixedFooters(1);
  grid->Navigation.HomeEndKey = heFirstLastRow;
  setCur(2, 1);
  key(Qt::Key_End);
  EXPECT_EQ(grid->Row(), 38);
  EXPECT_EQ(grid->TopRow(), 40 - grid->VisibleRowCount());
  key(Qt::Key_Home);
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(KeyboardTest, RightBeforeAFixedLastColumnStaysAndReportsTheKeyOnce) {
  // `f || c == 3` keeps the cells already fixed and adds column 3. Right from (2,2) has no normal
  // cell to reach, so the cell stays put and OnKeyDown sees VK_RIGHT exactly once.
  grid->OnIsFixedCell = [](TObject*, int, int c, bool& f) { f = f || c == 3; };
  int keyDowns = 0;
  grid->OnKeyDown = [&](TObject*, Word& k, TShiftState) { keyDowns += k == VK_RIGHT; };
  setCur(2, 2);
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  EXPECT_EQ(keyDowns, 1);
}

TEST_F(KeyboardTest, AppendedRowHoldsNothingOfARowRemovedBefore) {
  grid->Navigation.AppendOnArrowDown = true;
  // Row 4 is created, given "old" and cut off again by shrinking to 4 rows. The row 4 that Down
  // then appends must come back empty.
  grid->SetRowCountEx(5);
  grid->setCells(2, 4, "old");
  grid->SetRowCountEx(4);
  setCur(2, 3);
  key(Qt::Key_Down);
  ASSERT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->Cells(2, 4), "");
}

TEST_F(KeyboardTest, TypingWithRangeSelectAndEditStartsTheEditAsAPressOnTheCell) {
  TGridOptions o = grid->Options();
  o.Exclude(goEditing);
  grid->setOptions(o);
  // With editing off but RangeSelectAndEdit on, a typed key first raises OnMouseDown as a plain
  // left press on the cell. It then opens the editor with the typed character.
  grid->MouseActions.RangeSelectAndEdit = true;
  std::vector<std::string> presses;
  grid->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    // Each press is stored as "<left><no shift> x,y", so "11" means the left button with an empty
    // shift state.
    presses.push_back(std::to_string(b == mbLeft) + std::to_string(s == TShiftState()) + " " +
                      std::to_string(x) + "," + std::to_string(y));
  };
  setCur(2, 2);
  type("x");
  // The press lies 2 pixels inside the cell's top-left corner. For example, a cell rect with Left
  // 64 and Top 24 gives "11 66,26".
  const TRect r = grid->CellRect(2, 2);
  EXPECT_EQ(presses, (std::vector<std::string>{"11 " + std::to_string(r.Left + 2) + "," +
                                               std::to_string(r.Top + 2)}));
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(editorText(), "x");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "x");
}

}  // namespace
