// Many rows at once: hiding a scattered list, removing the selected rows and inserting a block
// keep every row's texts, cell objects and height together, and the real and display indexes
// agree with a plain count of the hidden rows.
#include <algorithm>
#include <set>
#include <vector>

#include "tests/extgrid/support.h"

namespace {

// Sixty rows, counting row 0, which also gets texts, so real indexes 0 to 59 each carry "r<n>".
constexpr int kRows = 60;

class BulkRowsTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetRowCountEx(kRows);
    for (int r = 0; r < kRows; ++r) {
      grid->setCells(1, r, "r" + IntToStr(r));
      // A second text column shows that whole rows move, not just column 1.
      grid->setCells(3, r, "c" + IntToStr(r));
    }
  }
  // Cells reads by display index, so hidden rows drop out of the result.
  std::vector<std::string> column(int c) {
    std::vector<std::string> out;
    for (int r = 0; r < grid->RowCount(); ++r) out.push_back(grid->Cells(c, r));
    return out;
  }
  // Builds column 1 as it should look without the listed real rows: for example, gone {3,7} gives
  // r0, r1, r2, r4, r5, r6, r8 and so on.
  static std::vector<std::string> expected(const std::set<int>& gone) {
    std::vector<std::string> out;
    for (int r = 0; r < kRows; ++r)
      if (!gone.count(r)) out.push_back("r" + IntToStr(r));
    return out;
  }
};

TEST_F(BulkRowsTest, HidingAScatteredListKeepsTheOtherRowsInOrderAndShowsThemAllBack) {
  grid->setRowHeights(7, 33);
  grid->SetColors(2, 7, 0x102030);
  TCellProperties* props = grid->GetCellProperties(2, 7);
  TIntList list;
  for (int r : {40, 7, 3, 7, 22, 59}) list.Add(r);  // unsorted, with a repeat
  // The repeated 7 counts once, so five rows are hidden, not six; AllCells still reads hidden row
  // 22 by its real index.
  grid->HideRowList(list);
  EXPECT_EQ(column(1), expected({3, 7, 22, 40, 59}));
  EXPECT_EQ(grid->NumHiddenRows(), 5);
  EXPECT_EQ(grid->AllCells(3, 22), "c22");

  grid->UnHideRowList();
  EXPECT_EQ(column(1), expected({}));
  EXPECT_EQ(column(3)[40], "c40");
  EXPECT_EQ(grid->RowHeights(7), 33);
  // The same pointer shows that the cell's properties object survived the hide and show instead of
  // being made again.
  EXPECT_EQ(grid->GetCellProperties(2, 7), props);
}

TEST_F(BulkRowsTest, IndexMapsMatchACountOfTheHiddenRows) {
  const std::set<int> hidden = {2, 3, 4, 10, 11, 30, 58, 59};
  TIntList list;
  for (int r : hidden) list.Add(r);
  grid->HideRowList(list);
  int display = 0;
  for (int real = 0; real < kRows; ++real) {
    const bool isHidden = hidden.count(real) > 0;
    EXPECT_EQ(grid->IsHiddenRow(real), isHidden) << real;
    // A hidden row maps to the display row that follows it.
    EXPECT_EQ(grid->DisplRowIndex(real), display) << real;
    if (!isHidden) {
      EXPECT_EQ(grid->RealRowIndex(display), real) << display;
      ++display;
    }
  }
  EXPECT_EQ(display, grid->RowCount());
}

TEST_F(BulkRowsTest, RealRowIndexAtOrPastTheRowCountIsMinusOne) {
  grid->HideRows(5, 6);
  EXPECT_EQ(grid->RealRowIndex(grid->RowCount() - 1), kRows - 1);
  EXPECT_EQ(grid->RealRowIndex(grid->RowCount()), -1);
  EXPECT_EQ(grid->RealRowIndex(grid->RowCount() + 5), -1);
  EXPECT_EQ(grid->RealRowIndex(-1), -1);
}

TEST_F(BulkRowsTest, ShowingOneRangeBringsBackOnlyItsRowsAtTheirPlaces) {
  grid->HideRows(5, 8);
  grid->HideRows(20, 21);
  grid->UnHideRows(5, 8);
  EXPECT_EQ(column(1), expected({20, 21}));
  // IsHiddenRow takes a real index. Display row 20 is real row 22, because real rows 20 and 21 are
  // still hidden.
  EXPECT_TRUE(grid->IsHiddenRow(20));
  EXPECT_EQ(grid->RealRowIndex(20), 22);
}

TEST_F(BulkRowsTest, RemovingTheDisjunctSelectionRemovesExactlyThoseRows) {
  // Disjunct selection lets setRowSelect mark rows that are not next to each other.
  grid->MouseActions.DisjunctRowSelect = true;
  for (int r : {4, 5, 17, 33}) grid->setRowSelect(r, true);
  grid->RemoveSelectedRows();
  EXPECT_EQ(column(1), expected({4, 5, 17, 33}));
  EXPECT_EQ(grid->RowCount(), kRows - 4);
  // The remaining rows are no longer marked.
  for (int r = 0; r < grid->RowCount(); ++r) EXPECT_FALSE(grid->RowSelect(r)) << r;
}

TEST_F(BulkRowsTest, RemovingRowsMovesTheHiddenRowsBelowUp) {
  grid->HideRows(40, 41);
  grid->MouseActions.DisjunctRowSelect = true;
  for (int r : {2, 9}) grid->setRowSelect(r, true);
  grid->RemoveSelectedRows();
  // Removing rows 2 and 9 moves the hidden rows 40 and 41 up two places to 38 and 39.
  EXPECT_TRUE(grid->IsHiddenRow(38));
  EXPECT_TRUE(grid->IsHiddenRow(39));
  EXPECT_EQ(grid->AllCells(1, 38), "r40");
  grid->UnHideRowList();
  EXPECT_EQ(column(1), expected({2, 9}));
}

TEST_F(BulkRowsTest, RemovingTheSelectedRangeFreesItsAttachments) {
  grid->AddCheckBox(2, 12, true, false);
  // The rectangle covers rows 11 to 13, so all three go, and the check box on row 12 is not
  // carried to any other row.
  grid->setSelection({1, 11, 2, 13});
  grid->RemoveSelectedRows();
  EXPECT_EQ(column(1), expected({11, 12, 13}));
  for (int r = 0; r < grid->RowCount(); ++r) EXPECT_FALSE(grid->HasCheckBox(2, r)) << r;
}

TEST_F(BulkRowsTest, InsertingABlockOpensEmptyRowsOfTheDefaultHeight) {
  grid->setRowHeights(10, 44);
  // Rows 10 to 12 are new; the old row 10, with its height of 44, moves to 13, and r59 ends at row
  // 62.
  grid->InsertRows(10, 3, true);
  ASSERT_EQ(grid->RowCount(), kRows + 3);
  for (int r = 10; r < 13; ++r) {
    EXPECT_EQ(grid->Cells(1, r), "");
    EXPECT_EQ(grid->RowHeights(r), grid->DefaultRowHeight());
  }
  EXPECT_EQ(grid->Cells(1, 13), "r10");
  EXPECT_EQ(grid->RowHeights(13), 44);
  EXPECT_EQ(grid->Cells(1, kRows + 2), "r" + IntToStr(kRows - 1));
}

TEST_F(BulkRowsTest, RemovedRowsLeaveNothingBehindInRowsThatNeverHeldText) {
  // Rows 60 to 79 never held text. After two removals there are 78 rows, r59 sits at row 57 and
  // every row below it is empty.
  grid->SetRowCountEx(kRows + 20);
  grid->MouseActions.DisjunctRowSelect = true;
  for (int r : {3, 30}) grid->setRowSelect(r, true);
  grid->RemoveSelectedRows();
  ASSERT_EQ(grid->RowCount(), kRows + 18);
  EXPECT_EQ(grid->Cells(1, kRows - 3), "r" + IntToStr(kRows - 1));
  for (int r = kRows - 2; r < grid->RowCount(); ++r) EXPECT_EQ(grid->Cells(1, r), "") << r;
}

TEST_F(BulkRowsTest, MarkedFixedRowsStayMarkedWhenTheMarkedRowsGo) {
  grid->MouseActions.DisjunctRowSelect = true;
  grid->setRowSelect(0, true);
  for (int r : {7, 8}) grid->setRowSelect(r, true);
  grid->RemoveSelectedRows();
  EXPECT_EQ(column(1), expected({7, 8}));
  // The fixed row keeps its mark, and SelectedRows lists only row 0.
  EXPECT_TRUE(grid->RowSelect(0));
  for (int r = 1; r < grid->RowCount(); ++r) EXPECT_FALSE(grid->RowSelect(r)) << r;
  ASSERT_EQ(grid->SelectedRows().Count(), 1);
  EXPECT_EQ(grid->SelectedRows()[0], 0);
}

}  // namespace
