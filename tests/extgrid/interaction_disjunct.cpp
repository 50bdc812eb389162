// The free row and column selection, the modified-row flags and the dates of cells.
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/extgrid/interaction_support.h"

namespace {

// Fixture with ten rows, editing switched off and range selection switched on, so keys and clicks
// select cells instead of opening an editor.
class DisjunctTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->SetRowCountEx(10);
    TGridOptions o = grid->Options();
    o.Exclude(goEditing);
    o.Include(goRangeSelect);
    grid->setOptions(o);
  }
  // Collects every row from 0 to RowCount()-1 whose RowSelect answers true, in increasing order.
  std::vector<int> flagged() {
    std::vector<int> rows;
    for (int r = 0; r < grid->RowCount(); ++r)
      if (grid->RowSelect(r)) rows.push_back(r);
    return rows;
  }
};

TEST_F(DisjunctTest, WithoutFlagsTheRectangleAnswersAlsoBottomUp) {
  // Read as left 1, top 5, right 2, bottom 3, the top lies below the bottom; with no flags set,
  // RowSelect still answers rows 3 to 5.
  grid->SetSelectionEx({1, 5, 2, 3});
  EXPECT_EQ(flagged(), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(grid->RowSelectCount(), 3);
  // Row 10 is past the last of ten rows and column -1 is below zero; both throw EExtGridError.
  EXPECT_THROW(grid->RowSelect(10), EExtGridError);
  EXPECT_THROW(grid->ColSelect(-1), EExtGridError);
}

TEST_F(DisjunctTest, SetTheSameFlagFiresBothEventsAndARefusalChangesNothing) {
  grid->MouseActions.DisjunctRowSelect = true;
  std::vector<std::string> events;
  bool allow = true;
  // The asking event records the row and the wanted state and answers with allow; the selected
  // event records only the changes that went through.
  grid->OnRowDisjunctSelect = [&](TObject*, int r, bool s, bool& a) {
    events.push_back("ask " + std::to_string(r) + (s ? "+" : "-"));
    a = allow;
  };
  grid->OnRowDisjunctSelected = [&](TObject*, int r) {
    events.push_back("got " + std::to_string(r));
  };
  grid->setRowSelect(4, true);
  // Setting a flag that is already set still asks and notifies again, which gives two "ask
  // 4+"/"got 4" pairs.
  grid->setRowSelect(4, true);
  allow = false;
  // The refused clear fires only the asking event, so row 4 stays flagged.
  grid->setRowSelect(4, false);
  EXPECT_TRUE(grid->RowSelect(4));
  EXPECT_EQ(events, (std::vector<std::string>{"ask 4+", "got 4", "ask 4+", "got 4", "ask 4-"}));
  EXPECT_EQ(grid->SelectedRows().Values(), (std::vector<int>{4}));
}

TEST_F(DisjunctTest, ShiftPageDownSelectsTheWholeRangeOfRows) {
  grid->MouseActions.DisjunctRowSelect = true;
  setCur(1, 2);
  // With disjunct row selection the arrow flags the row it moves to, row 3 from row 2.
  key(Qt::Key_Down);
  EXPECT_EQ(flagged(), (std::vector<int>{3}));
  key(Qt::Key_PageDown, Qt::ShiftModifier);
  // Shift+PageDown is expected to flag exactly the rows of the resulting selection, however many a
  // page spans; the assert makes sure it covers more than one row.
  const TGridRect s = grid->Selection();
  std::vector<int> want;
  for (int r = s.Top; r <= s.Bottom; ++r) want.push_back(r);
  ASSERT_GT(want.size(), 1u);
  EXPECT_EQ(flagged(), want);
  // A plain arrow starts over with the one row.
  key(Qt::Key_Up);
  EXPECT_EQ(flagged(), (std::vector<int>{grid->Row()}));
}

TEST_F(DisjunctTest, SpaceTogglesTheCurrentRowsFlag) {
  grid->MouseActions.DisjunctRowSelect = true;
  setCur(1, 5);
  // The first Space sets the flag of row 5 and the second clears it.
  key(Qt::Key_Space);
  EXPECT_EQ(flagged(), (std::vector<int>{5}));
  key(Qt::Key_Space);
  EXPECT_TRUE(flagged().empty());
}

TEST_F(DisjunctTest, SelectToRowSelectAllClearsRowsOutsideTheSelection) {
  grid->MouseActions.DisjunctRowSelect = true;
  grid->setRowSelect(8, true);
  grid->SetSelectionEx({1, 2, 1, 3});
  // With false, the selection's rows 2 and 3 are added and row 8 is kept; with true, the rows
  // outside the selection are cleared, which leaves 2 and 3.
  grid->SelectToRowSelect(false);
  EXPECT_EQ(flagged(), (std::vector<int>{2, 3, 8}));
  grid->SelectToRowSelect(true);
  EXPECT_EQ(flagged(), (std::vector<int>{2, 3}));
  grid->ClearRowSelect();
  EXPECT_TRUE(flagged().empty());
  EXPECT_EQ(grid->SelectedRows().Count(), 0);
}

// FixedRowAlways without fixed rows asked: the grid answers one fixed row, which the walk
// leaves unmarked.
TEST_F(DisjunctTest, SelectToRowSelectLeavesTheFixedRowTheGridAnswers) {
  grid->SetFixedRowsEx(0);
  grid->FixedRowAlways = true;
  grid->MouseActions.DisjunctRowSelect = true;
  grid->SetSelectionEx({1, 0, 1, 2});
  grid->SelectToRowSelect(false);
  EXPECT_EQ(flagged(), (std::vector<int>{1, 2}));
}

TEST_F(DisjunctTest, ModifiedRowFlagGrowsOnDemand) {
  // Row 7 was never set, yet reading it answers false instead of throwing; setting it leaves row 6
  // unset.
  EXPECT_FALSE(grid->RowModified(7));
  grid->setRowModified(7, true);
  EXPECT_TRUE(grid->RowModified(7));
  EXPECT_FALSE(grid->RowModified(6));
  grid->setRowModified(7, false);
  EXPECT_FALSE(grid->RowModified(7));
}

TEST_F(DisjunctTest, NullDateEmptiesTheCellUnlessNullDatesShow) {
  grid->ShowNullDates = false;
  grid->setCells(1, 1, "x");
  // With ShowNullDates off, writing the zero date empties the cell and replaces "x".
  grid->SetDates(1, 1, 0);
  EXPECT_EQ(grid->Cells(1, 1), "");
  grid->SetDates(1, 1, 2);  // 1 January 1900
  // A written date appears in dd.mm.yyyy form.
  EXPECT_EQ(grid->Cells(1, 1), "01.01.1900");
}

TEST_F(DisjunctTest, RepaintRectWithANegativeCoordinateIsIgnored) {
  // Neither a rectangle with a negative left edge nor one reaching past the grid throws.
  EXPECT_NO_THROW(grid->RepaintRect({-1, 0, 2, 2}));
  EXPECT_NO_THROW(grid->RepaintRect({1, 1, 30, 30}));
}

}  // namespace

namespace {

TEST_F(DisjunctTest, CtrlClicksGatherCellsAndAPlainClickStartsOver) {
  grid->MouseActions.DisjunctCellSelect = true;
  // Encodes a cell with the row in the upper 16 bits and the column in the lower 16, the form
  // SelectedCells().Values() is compared in; e.g. (3,2) gives 0x20003.
  auto cellOf = [](int c, int r) { return (r << 16) | c; };
  click(1, 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(3, 2));
  EXPECT_EQ(grid->SelectedCells().Values(), (std::vector<int>{cellOf(1, 1), cellOf(3, 2)}));
  // A second Ctrl+click on the same cell takes it out of the set again.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(3, 2));
  EXPECT_EQ(grid->SelectedCells().Values(), (std::vector<int>{cellOf(1, 1)}));
  // A plain click replaces all the gathered cells with the one clicked.
  click(2, 3);
  EXPECT_EQ(grid->SelectedCells().Values(), (std::vector<int>{cellOf(2, 3)}));
  // A refused cell is not taken.
  grid->OnSelectCell = [](TObject*, int, int, bool& can) { can = false; };
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(1, 2));
  EXPECT_EQ(grid->SelectedCells().Values(), (std::vector<int>{cellOf(2, 3)}));
}

}  // namespace
