// Grouping over a row hidden before it: the hidden row keeps its own grouped cell, a row made
// while grouped takes its group's value even where a removed row stood, and a hidden row shown
// while grouped is not hidden again by UnGroup.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/extgrid/real_rows.h"
#include "tests/extgrid/support.h"

namespace {

class GroupingKeyTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetColCountEx(4);
    grid->SetRowCountEx(7);
    grid->setCells(1, 0, "nr");
    grid->setCells(2, 0, "key");
    const char* keys[] = {"a", "a", "b", "b", "c", "c"};
    for (int r = 1; r <= 6; ++r) {
      grid->setCells(1, r, std::to_string(r));
      grid->setCells(2, r, keys[r - 1]);
    }
  }
  // The display row whose column 1 holds the text.
  int rowOf(const std::string& nr) {
    for (int r = 0; r < grid->RowCount(); ++r)
      if (grid->Cells(1, r) == nr) return r;
    return -1;
  }
};

// Row 3 ("b") is hidden before grouping and so stands in group "a", behind row 2; shown while
// grouped and removed, its record goes. Rows made in group "a" afterwards take "a", whatever
// memory their records get.
TEST_F(GroupingKeyTest, ARowMadeWhereARemovedKeptRowStoodTakesItsGroupsValue) {
  grid->SetColors(2, 3, clRed);  // the kept cell holds an object too
  grid->HideRows(3, 3);
  grid->Group(2);
  ASSERT_EQ(grid->GroupColumn, 2);
  grid->UnHideRowList();
  const int shown = rowOf("3");
  ASSERT_GT(shown, 0);
  grid->RemoveChildRow(grid->RealRowIndex(shown));
  ASSERT_EQ(rowOf("3"), -1);
  // New rows in group "a", each written at once, so that each gets a record of its own.
  for (int i = 0; i < 4; ++i) {
    const int at = rowOf("2");
    grid->InsertChildRow(grid->RealRowIndex(at), 1);
    grid->setCells(1, at + 1, "new" + std::to_string(i));
  }
  grid->UnGroup();
  EXPECT_EQ(grid->GroupColumn, -1);
  for (int i = 0; i < 4; ++i) {
    const int r = rowOf("new" + std::to_string(i));
    ASSERT_GT(r, 0) << i;
    EXPECT_EQ(grid->Cells(2, r), "a") << i;
    EXPECT_FALSE(grid->HasCellProperties(2, r)) << i;
  }
  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(grid->NumHiddenRows(), 0);
}

struct ShownWhileGrouped {
  const char* name;
  std::function<void(TExtStringGrid*)> show;  // what shows row 3 while grouped
  friend void PrintTo(const ShownWhileGrouped& c, std::ostream* os) { *os << c.name; }
};

class GroupingShownRowTest : public GroupingKeyTest,
                             public ::testing::WithParamInterface<ShownWhileGrouped> {};

// Row 3 is hidden before grouping, shown while grouped, and hidden again when its group is
// contracted: after UnGroup every row is shown, with its own value.
TEST_P(GroupingShownRowTest, UnGroupShowsARowShownWhileGrouped) {
  const std::vector<std::string> original = RealRowsOf(grid);
  grid->HideRows(3, 3);
  grid->Group(2);
  ASSERT_EQ(grid->GroupColumn, 2);
  GetParam().show(grid);
  ASSERT_EQ(grid->NumHiddenRows(), 0);
  grid->ContractAll();
  ASSERT_GT(grid->NumHiddenRows(), 0);
  grid->UnGroup();
  EXPECT_EQ(RealRowsOf(grid), original);
}

const ShownWhileGrouped kShownWhileGrouped[] = {
    {"UnHideRowList", [](TExtStringGrid* g) { g->UnHideRowList(); }},
    {"ExpandAll", [](TExtStringGrid* g) { g->ExpandAll(); }},
    {"ItsGroupContractedAndExpanded",
     [](TExtStringGrid* g) {
       g->ContractNode(1);
       g->ExpandNode(1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, GroupingShownRowTest, ::testing::ValuesIn(kShownWhileGrouped),
                         [](const ::testing::TestParamInfo<ShownWhileGrouped>& i) {
                           return std::string(i.param.name);
                         });

// A row hidden before grouping and never shown since is hidden again, with its own value.
TEST_F(GroupingKeyTest, ARowHiddenAllAlongStaysHiddenWithItsValue) {
  grid->HideRows(3, 3);
  const std::vector<std::string> given = RealRowsOf(grid);
  grid->Group(2);
  const int headerB = grid->RealRowIndex(rowOf("b"));
  ASSERT_GT(headerB, 0);
  grid->ContractAll();
  grid->ExpandNode(headerB);
  grid->UnGroup();
  EXPECT_EQ(RealRowsOf(grid), given);
}

// The cells of the grouped column that no header gives back (the fixed row's, the footer's, a
// row's hidden before grouping) come back from UnGroup with their property objects and
// attachments, not with objects the column's removal freed.
struct KeptObjectCase {
  const char* name;
  int row;      // 0 the fixed row, 7 the footer's row, 3 a row hidden before grouping
  bool filter;  // the filter hides a group's rows meanwhile
  std::function<void(TExtStringGrid*, int)> give;
  std::function<void(TExtStringGrid*, int)> expect;
};
void PrintTo(const KeptObjectCase& c, std::ostream* os) {
  *os << c.name;
}

class GroupingKeptObjectTest : public GroupingKeyTest,
                               public ::testing::WithParamInterface<KeptObjectCase> {};

TEST_P(GroupingKeptObjectTest, UnGroupGivesTheCellBackWithItsObject) {
  const KeptObjectCase& k = GetParam();
  grid->SetRowCountEx(8);
  grid->SetFloatingFooterVisible(true);
  grid->setCells(2, k.row, "own");
  k.give(grid, k.row);
  if (k.row == 3) grid->HideRows(3, 3);
  grid->Group(2);
  ASSERT_EQ(grid->GroupColumn, 2);
  if (k.row == 3) grid->UnHideRowList();
  if (k.filter) {
    grid->Filter.Clear();
    TFilterData* f = grid->Filter.Add();
    f->Column = 1;
    f->Condition = "1";
    grid->SetFilterActive(true);
    grid->SetFilterActive(false);
  }
  grid->UnGroup();
  ASSERT_EQ(grid->GroupColumn, -1);
  const int row = k.row == 3 ? rowOf("3") : (k.row == 7 ? grid->RowCount() - 1 : 0);
  ASSERT_GE(row, 0);
  EXPECT_EQ(grid->Cells(2, row), "own");
  k.expect(grid, row);
}

const KeptObjectCase kKeptObjects[] = {
    {"AlignmentOfTheFixedRow", 0, false,
     [](TExtStringGrid* g, int r) { g->SetAlignments(2, r, taCenter); },
     [](TExtStringGrid* g, int r) {
       EXPECT_EQ(g->GetCellProperties(2, r)->Alignment(), taCenter);
     }},
    {"FontColourOfTheFixedRowThroughTheFilter", 0, true,
     [](TExtStringGrid* g, int r) { g->GetCellProperties(2, r)->setFontColor(clRed); },
     [](TExtStringGrid* g, int r) { EXPECT_EQ(g->GetCellProperties(2, r)->FontColor(), clRed); }},
    {"FontOfTheFootersRow", 7, false,
     [](TExtStringGrid* g, int r) {
       TCellProperties* cp = g->GetCellProperties(2, r);
       cp->setFontName("Courier");
       cp->setFontStyle(TFontStyles{fsBold});
     },
     [](TExtStringGrid* g, int r) {
       TCellProperties* cp = g->GetCellProperties(2, r);
       EXPECT_EQ(cp->FontName(), "Courier");
       EXPECT_TRUE(cp->FontStyle().Contains(fsBold));
     }},
    {"CheckBoxOfTheFixedRow", 0, false,
     [](TExtStringGrid* g, int r) { g->AddCheckBox(2, r, true, false); },
     [](TExtStringGrid* g, int r) {
       bool state = false;
       EXPECT_EQ(g->GetCellType(2, r), ctCheckBox);
       EXPECT_TRUE(g->GetCheckBoxState(2, r, state));
       EXPECT_TRUE(state);
     }},
    {"ColourOfARowHiddenBeforeGrouping", 3, false,
     [](TExtStringGrid* g, int r) { g->SetColors(2, r, clYellow); },
     [](TExtStringGrid* g, int r) { EXPECT_EQ(g->GetColors(2, r), clYellow); }},
};

INSTANTIATE_TEST_SUITE_P(Cells, GroupingKeptObjectTest, ::testing::ValuesIn(kKeptObjects),
                         [](const ::testing::TestParamInfo<KeptObjectCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
