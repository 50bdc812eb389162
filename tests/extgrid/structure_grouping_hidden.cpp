// Grouping over hidden and filtered rows, sub-groups on the last column, and hiding every row:
// each order of operations gives back exactly the rows and cells it was given.
#include <functional>
#include <ostream>
#include <string>

#include "tests/extgrid/support.h"

namespace {

// Every real row, hidden ones included: its cells and whether it is hidden.
std::string snapshot(TExtStringGrid* g) {
  std::string s;
  const int real = g->RowCount() + g->NumHiddenRows();
  for (int r = 0; r < real; ++r) {
    s += g->IsHiddenRow(r) ? "(" : "[";
    for (int c = 0; c < g->ColCount(); ++c) s += g->AllCells(c, r) + "|";
    s += g->IsHiddenRow(r) ? ")" : "]";
  }
  return s + " rows " + std::to_string(real);
}

using Step = std::function<void(TExtStringGrid*)>;

struct OrderCase {
  const char* name;
  Step before;   // what the grid is given: rows hidden or filtered
  Step between;  // done while grouped
  bool summary;
  // Whether UnGroup gives back the grid as Group got it, or (the hidden rows having been shown
  // while grouped) with every row shown.
  bool allShownAfter;
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

void nothing(TExtStringGrid*) {}

// Rows whose third column does not end in an even digit fail the filter.
void filterEven(TExtStringGrid* g) {
  TFilterData* fd = g->Filter.Add();
  fd->Column = 3;
  fd->Condition = "*0|*2|*4|*6|*8";
  fd->Operation = foSHORT;
  g->SetFilterActive(true);
}

class GroupOrderTest : public ExtGridTest, public ::testing::WithParamInterface<OrderCase> {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetColCountEx(4);
    grid->SetRowCountEx(7);
    const char* keys[] = {"a", "a", "b", "b", "c", "c"};
    grid->setCells(1, 0, "nr");
    grid->setCells(2, 0, "key");
    grid->setCells(3, 0, "x");
    for (int r = 1; r <= 6; ++r) {
      grid->setCells(1, r, std::to_string(r));
      grid->setCells(2, r, keys[r - 1]);
      grid->setCells(3, r, "x" + std::to_string(r));
    }
  }
};

TEST_P(GroupOrderTest, UnGroupGivesBackTheRowsAndCells) {
  const OrderCase& c = GetParam();
  const std::string original = snapshot(grid);
  grid->Grouping.Summary = c.summary;
  c.before(grid);
  const std::string given = snapshot(grid);
  grid->Group(2);
  ASSERT_EQ(grid->GroupColumn, 2);
  c.between(grid);
  grid->UnGroup();
  EXPECT_EQ(grid->ColCount(), 4);
  if (c.allShownAfter) {
    EXPECT_EQ(snapshot(grid), original);
  } else {
    EXPECT_EQ(snapshot(grid), given);
  }
  EXPECT_FALSE(grid->HasNodes());
  grid->SetFilterActive(false);
  grid->UnHideRowList();
  EXPECT_EQ(snapshot(grid), original);
}

const OrderCase kOrders[] = {
    {"HideOneRow", [](TExtStringGrid* g) { g->HideRows(3, 3); }, nothing, false, false},
    {"HideOneRowWithSummaries", [](TExtStringGrid* g) { g->HideRows(3, 3); }, nothing, true, false},
    {"HideTheFirstDataRow", [](TExtStringGrid* g) { g->HideRows(1, 1); }, nothing, false, false},
    {"HideTheLastDataRow", [](TExtStringGrid* g) { g->HideRows(6, 6); }, nothing, true, false},
    {"HideAWholeGroup", [](TExtStringGrid* g) { g->HideRows(3, 4); }, nothing, true, false},
    {"HideRowsApart",
     [](TExtStringGrid* g) {
       g->HideRows(2, 2);
       g->HideRows(5, 5);
     },
     nothing, false, false},
    {"Filter", filterEven, nothing, false, false},
    {"FilterWithSummaries", filterEven, nothing, true, false},
    {"HideThenContractAll", [](TExtStringGrid* g) { g->HideRows(3, 3); },
     [](TExtStringGrid* g) { g->ContractAll(); }, true, false},
    {"FilterOffWhileGrouped", filterEven, [](TExtStringGrid* g) { g->SetFilterActive(false); },
     false, true},
    {"ShowAllWhileGrouped", [](TExtStringGrid* g) { g->HideRows(3, 3); },
     [](TExtStringGrid* g) { g->UnHideRowList(); }, true, true},
    {"HideWhileGrouped", nothing, [](TExtStringGrid* g) { g->HideRows(4, 4); }, false, true},
    {"NothingHidden", nothing, nothing, true, false},
};

INSTANTIATE_TEST_SUITE_P(Orders, GroupOrderTest, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<OrderCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(ExtGridTest, GroupingMovesHiddenRowsWithTheRowAboveThem) {
  grid->SetColCountEx(4);
  grid->SetRowCountEx(7);
  const char* keys[] = {"a", "a", "b", "b", "c", "c"};
  for (int r = 1; r <= 6; ++r) {
    grid->setCells(1, r, std::to_string(r));
    grid->setCells(2, r, keys[r - 1]);
  }
  grid->HideRows(3, 3);
  grid->Group(2);
  // header a, 1, 2, (3 hidden), header b, 4, header c, 5, 6
  ASSERT_EQ(grid->RowCount(), 9);
  EXPECT_EQ(grid->RealRowIndex(4), 5);
  EXPECT_TRUE(grid->IsHiddenRow(4));
  EXPECT_EQ(grid->AllCells(1, 4), "3");
  EXPECT_EQ(grid->GetNodeSpan(1), 4);
  EXPECT_EQ(grid->Cells(1, 4), "b");
  grid->ContractNode(1);
  EXPECT_EQ(grid->Cells(1, 2), "b");
}

// ---- a sub-group on the last column ----

TEST_F(ExtGridTest, SubGroupOnTheLastColumnIsRefusedAndLosesNothing) {
  grid->SetColCountEx(4);
  grid->SetRowCountEx(6);
  const char* groups[] = {"A", "A", "B", "B", "B"};
  for (int r = 1; r <= 5; ++r) {
    grid->setCells(1, r, "v" + std::to_string(r));
    grid->setCells(2, r, groups[r - 1]);
    grid->setCells(3, r, r < 3 ? "x" : "y");
  }
  grid->Group(2);
  const int last = grid->ColCount() - 1;
  const std::string before = snapshot(grid);
  const int nodes = grid->NumNodes();
  grid->SubGroup(last);
  EXPECT_EQ(snapshot(grid), before);
  EXPECT_EQ(grid->NumNodes(), nodes);
  grid->SubGroup(1);  // the column left of the last one still groups
  EXPECT_GT(grid->NumNodes(), nodes);
}

// ---- hiding every row ----

TEST_F(ExtGridTest, HidingEveryRowOfAGridWithoutFixedRowsAndShowingThemAgainKeepsTheCount) {
  grid->setFixedRows(0);
  grid->SetRowCountEx(4);
  for (int r = 0; r < 4; ++r) grid->setCells(1, r, "r" + std::to_string(r));
  const std::string original = snapshot(grid);
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    grid->HideRows(0, 3);
    EXPECT_EQ(grid->NumHiddenRows(), 4);
    grid->UnHideRowList();
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(snapshot(grid), original);
  }
  // Shown again a run at a time, and through the node of the block.
  grid->HideRows(0, 3);
  grid->UnHideRows(0, 1);
  grid->UnHideRows(2, 3);
  EXPECT_EQ(snapshot(grid), original);
}

}  // namespace

namespace {

// The sort that grouping runs locks painting on its own; the grid must paint again afterwards.
TEST_F(ExtGridTest, AGroupedGridOnScreenPaintsAgain) {
  grid->SetBounds(0, 0, 400, 300);
  grid->SetColCountEx(4);
  grid->SetRowCountEx(6);
  for (int r = 1; r < 6; ++r) grid->setCells(2, r, r < 3 ? "b" : "a");
  host->show();
  ASSERT_TRUE(grid->SortSettings.AutoSortForGrouping);
  grid->Group(2);
  EXPECT_TRUE(grid->viewport()->updatesEnabled());
  grid->UnGroup();
  EXPECT_TRUE(grid->viewport()->updatesEnabled());
}

}  // namespace
