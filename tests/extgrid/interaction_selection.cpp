// Moving the current cell: the changing events, their veto and the editing option that follows
// the cell.
#include <string>
#include <vector>

#include "tests/extgrid/interaction_support.h"

namespace {

// SelectionTest uses the input fixture unchanged: a 4 x 4 grid with its cells seeded from "a1" to
// "c3".
class SelectionTest : public ExtGridInputTest {};

TEST_F(SelectionTest, ArrowFiresTheChangingEventsInOrder) {
  setCur(1, 1);
  std::vector<std::string> seen;
  grid->OnRowChanging = [&](TObject*, int o, int n, bool&) {
    seen.push_back("row " + std::to_string(o) + ">" + std::to_string(n));
  };
  grid->OnColChanging = [&](TObject*, int o, int n, bool&) {
    seen.push_back("col " + std::to_string(o) + ">" + std::to_string(n));
  };
  // This handler receives the row before the column, but the text it records puts the column first
  // so it matches the coordinates of cur().
  grid->OnCellChanging = [&](TObject*, int orow, int ocol, int nrow, int ncol, bool&) {
    seen.push_back("cell " + std::to_string(ocol) + "," + std::to_string(orow) + ">" +
                   std::to_string(ncol) + "," + std::to_string(nrow));
  };
  key(Qt::Key_Down);
  key(Qt::Key_Right);
  // For Down, the row event comes before the cell event; for Right, the column event comes before
  // the cell event. Each key moves one step from (1, 1), so the current cell ends at (2, 2).
  EXPECT_EQ(seen, (std::vector<std::string>{"row 1>2", "cell 1,1>1,2", "col 1>2", "cell 1,2>2,2"}));
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
}

TEST_F(SelectionTest, AVetoKeepsTheCellYetTheOtherEventsStillFire) {
  setCur(1, 1);
  int colEvents = 0;
  int cellEvents = 0;
  bool allowSeenByCell = true;
  // The row handler vetoes the move. The column and cell events still fire once each, and the cell
  // event already sees allow set to false.
  grid->OnRowChanging = [](TObject*, int, int, bool& a) { a = false; };
  grid->OnColChanging = [&](TObject*, int, int, bool&) { ++colEvents; };
  grid->OnCellChanging = [&](TObject*, int, int, int, int, bool& a) {
    ++cellEvents;
    allowSeenByCell = a;
  };
  grid->MoveColRow(2, 2, true, true);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  EXPECT_EQ(colEvents, 1);
  EXPECT_EQ(cellEvents, 1);
  EXPECT_FALSE(allowSeenByCell);
}

TEST_F(SelectionTest, ReadOnlyCellTakesTheEditingOptionAwayUntilTheNextEditableCell) {
  // Only column 2, row 1 is read-only. goEditing is cleared while that cell is current and returns
  // when Tab lands on (3, 1).
  grid->OnCanEditCell = [](TObject*, int r, int c, bool& can) { can = !(c == 2 && r == 1); };
  setCur(1, 1);
  EXPECT_TRUE(grid->Options().Contains(goEditing));
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
  EXPECT_FALSE(grid->Options().Contains(goEditing));
  key(Qt::Key_Right);
  EXPECT_TRUE(grid->Options().Contains(goEditing));
}

TEST_F(SelectionTest, RowChangedReportsTheRowLastReported) {
  std::vector<std::pair<int, int>> seen;
  grid->OnRowChanged = [&](TObject*, int o, int n) { seen.emplace_back(o, n); };
  // The first move reports new row 2. The second move stays on row 2 and reports nothing. The
  // third move reports 2 to 3, so two events in all.
  setCur(1, 2);
  setCur(2, 2);
  setCur(2, 3);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second, 2);
  EXPECT_EQ(seen[1], (std::pair<int, int>{2, 3}));
}

TEST_F(SelectionTest, TabAtTheRowEndMovesOnceToTheNextRow) {
  setCur(3, 1);
  int rowEvents = 0;
  int selects = 0;
  grid->OnRowChanging = [&](TObject*, int, int, bool&) { ++rowEvents; };
  grid->OnSelectCell = [&](TObject*, int, int, bool&) { ++selects; };
  // From the last column, Tab wraps to column 1 of the next row, firing one row-changing event and
  // one selection request.
  key(Qt::Key_Tab);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_EQ(rowEvents, 1);
  EXPECT_EQ(selects, 1);
}

TEST_F(SelectionTest, TabPastTheLastVisitableCellMovesOnWithoutAskingTheSelection) {
  // Column 3 cannot be edited, so Tab from (2, 1) skips (3, 1) and lands on (1, 2). Along the way
  // it fires the row, cell and column events but never OnSelectCell.
  grid->OnCanEditCell = [](TObject*, int, int c, bool& can) { can = c != 3; };
  setCur(2, 1);
  std::vector<std::string> seen;
  grid->OnRowChanging = [&](TObject*, int, int, bool&) { seen.push_back("row"); };
  grid->OnColChanging = [&](TObject*, int, int, bool&) { seen.push_back("col"); };
  grid->OnCellChanging = [&](TObject*, int, int, int, int, bool&) { seen.push_back("cell"); };
  grid->OnSelectCell = [&](TObject*, int, int, bool&) { seen.push_back("select"); };
  key(Qt::Key_Tab);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_EQ(seen, (std::vector<std::string>{"row", "cell", "col"}));
}

}  // namespace

namespace {

TEST_F(SelectionTest, RowChangedWaitsForAMoveThatValidationAllowed) {
  std::vector<std::pair<int, int>> seen;
  grid->OnRowChanged = [&](TObject*, int o, int n) { seen.emplace_back(o, n); };
  setCur(2, 2);
  seen.clear();
  bool ok = false;
  grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool& v) { v = ok; };
  // Typing opens the in-place editor on (2, 2), which the next line asserts.
  type("bad");
  ASSERT_TRUE(grid->InplaceEditor() && grid->InplaceEditor()->isVisible());
  // The refused text blocks the move: the cell stays current, keeps "b2" and reports no row
  // change. Once validation accepts, the same click moves on and reports new row 3.
  click(2, 3);
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  EXPECT_EQ(grid->Cells(2, 2), "b2");
  EXPECT_TRUE(seen.empty());
  ok = true;
  type("good");
  click(2, 3);
  EXPECT_EQ(cur(), (TGridCoord{2, 3}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, 3);
  EXPECT_EQ(grid->Cells(2, 2), "good");
}

}  // namespace
