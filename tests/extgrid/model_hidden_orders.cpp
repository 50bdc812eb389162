// Hiding every row of a grid, by HideRows or by a filter that matches nothing, and changing the
// grid meanwhile: when the rows come back only the blank the grid kept for them goes; every row
// written or added stays, and every cell is where it was. The grids have no fixed row, or one
// header row that FixedRowAlways keeps while no other row shows.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/extgrid/real_rows.h"
#include "tests/extgrid/support.h"

namespace {

using HideStep = std::function<void(TExtStringGrid*)>;

// HideRows takes real indices, and the real rows are the shown ones plus the hidden ones, so this
// end reaches the last real row even when some rows are already hidden, as in HideAllTwice.
void hideAll(TExtStringGrid* g) {
  g->HideRows(0, g->RowCount() + g->NumHiddenRows() - 1);
}
// Every row under the header.
void hideBody(TExtStringGrid* g) {
  // Starting at real row 1 leaves the header row out of the range.
  g->HideRows(1, g->RowCount() + g->NumHiddenRows() - 1);
}
void showAll(TExtStringGrid* g) {
  g->UnHideRowList();
}
// Column 2 holds "a" and "b": no row holds "zzz".
void filterNone(TExtStringGrid* g) {
  // The one condition tests the key column against a text no row holds, so activating the filter
  // takes away every data row the way hideAll does, and filterOff brings them back.
  TFilterData* fd = g->Filter.Add();
  fd->Column = 2;
  fd->Condition = "zzz";
  fd->Operation = foSHORT;
  g->SetFilterActive(true);
}
void filterOff(TExtStringGrid* g) {
  g->SetFilterActive(false);
}
// Steps that insert, write or remove take shown indices at the moment they run. After hideAll,
// shown row 0 is the blank the grid kept, which HideTheBlank reaches as real row 4.
HideStep insertAt(int d) {
  return [d](TExtStringGrid* g) { g->InsertRows(d, 1, true); };
}
HideStep writeRow(int r, const char* text) {
  return [r, text](TExtStringGrid* g) { g->setCells(1, r, text); };
}
// Shrinking the count cuts the last shown rows. CutRowsComeBackInOrderAfterEveryRowWent expects
// cut rows to return when the count grows again, and the RowCountCutsARow cases expect a cut row
// to stay gone otherwise.
HideStep rowCount(int n) {
  return [n](TExtStringGrid* g) { g->SetRowCountEx(n); };
}
HideStep hideReal(int from, int to) {
  return [from, to](TExtStringGrid* g) { g->HideRows(from, to); };
}
HideStep removeAt(int d) {
  return [d](TExtStringGrid* g) { g->RemoveRows(d, 1); };
}
// RemoveRows counts from a shown index, so with real rows 0 and 2 hidden, removeRange(0, 2) takes
// r1 and r3.
HideStep removeRange(int d, int n) {
  return [d, n](TExtStringGrid* g) { g->RemoveRows(d, n); };
}
// Removes every shown row while hidden ones stay hidden; the grid keeps one empty row, which is
// all RowCountCutsARowThenRemoveAll expects.
void removeEvery(TExtStringGrid* g) {
  g->RemoveRows(0, g->RowCount());
}
// Every shown row, by each removal the grid has.
void removeEveryEx(TExtStringGrid* g) {
  g->RemoveRowsEx(0, g->RowCount());
}
// The selection spans from cell 0,0 to the last column and the last shown row, so every shown row
// is selected before the removal.
void removeEverySelected(TExtStringGrid* g) {
  g->SetSelectionEx({0, 0, g->ColCount() - 1, g->RowCount() - 1});
  g->RemoveSelectedRows();
}
// Used as one more call that shows hidden rows again after every shown row went.
void expandAll(TExtStringGrid* g) {
  g->ExpandAll();
}
// UnHideRows takes real indices too: ShowARunAtATime brings rows 0-1 back and then rows 2-3.
HideStep showReal(int from, int to) {
  return [from, to](TExtStringGrid* g) { g->UnHideRows(from, to); };
}
// Groups on the key column, whose values a, a, b, b give two groups. Each case that groups also
// ungroups, since the test expects no group column at the end.
void groupKeys(TExtStringGrid* g) {
  g->Group(2);
}
void ungroupKeys(TExtStringGrid* g) {
  g->UnGroup();
}
HideStep subUnGroup(int c) {
  return [c](TExtStringGrid* g) { g->SubUnGroup(c); };
}

// The four rows the grid starts with, and with the header above them.
const std::vector<std::string> kGiven{"|r0|a", "|r1|a", "|r2|b", "|r3|b"};
const std::vector<std::string> kHeaded{"|Nazwa|Klucz", "|r0|a", "|r1|a", "|r2|b", "|r3|b"};

// Rows added or written while every given row was hidden come back after the given ones, even when
// inserted at shown index 0, so the expected list appends them.
std::vector<std::string> givenAnd(std::vector<std::string> more) {
  std::vector<std::string> rows = kGiven;
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// One case: its steps run on the grid in order, then the test shows everything and compares the
// real rows with rows.
struct HideOrder {
  const char* name;
  bool header;  // one fixed row, kept by FixedRowAlways
  std::vector<HideStep> steps;
  // Every row once all are shown again.
  std::vector<std::string> rows;
  // Lets gtest print a case by its name instead of its bytes.
  friend void PrintTo(const HideOrder& c, std::ostream* os) { *os << c.name; }
};

class HideOrderTest : public ExtGridTest, public ::testing::WithParamInterface<HideOrder> {
 protected:
  // Builds three columns with column 0 left empty, an optional header row and four data rows below
  // it, so a headed grid has 5 rows with data in rows 1 to 4.
  void SetUp() override {
    ExtGridTest::SetUp();
    const int first = GetParam().header ? 1 : 0;
    // Only headed cases set the flag, so a header row stays fixed while no body row shows.
    grid->FixedRowAlways = GetParam().header;
    grid->SetColCountEx(3);
    grid->SetRowCountEx(4 + first);
    grid->SetFixedRowsEx(first);
    if (first) {
      grid->setCells(1, 0, "Nazwa");
      grid->setCells(2, 0, "Klucz");
    }
    // Two keys of each value let groupKeys form two groups and leave the filter's text unmatched.
    const char* keys[] = {"a", "a", "b", "b"};
    for (int r = 0; r < 4; ++r) {
      grid->setCells(1, first + r, "r" + std::to_string(r));
      grid->setCells(2, first + r, keys[r]);
    }
  }
  // The layout SetUp built, which the test asserts before running any step.
  const std::vector<std::string>& given() const { return GetParam().header ? kHeaded : kGiven; }
};

TEST_P(HideOrderTest, OnlyTheUntouchedBlankGoesWhenTheRowsComeBack) {
  ASSERT_EQ(RealRowsOf(grid), given());
  for (const HideStep& step : GetParam().steps) step(grid);
  // Whatever the case left hidden or filtered comes back.
  grid->SetFilterActive(false);
  grid->UnHideRowList();
  EXPECT_EQ(grid->NumHiddenRows(), 0);
  EXPECT_EQ(grid->GroupColumn, -1);
  // Headed cases must keep their one fixed row even after every body row was hidden, filtered or
  // removed.
  EXPECT_EQ(grid->FixedRows(), GetParam().header ? 1 : 0);
  EXPECT_EQ(RealRowsOf(grid), GetParam().rows);
}

// Example, RowCountThenWriteTheLast: after hideAll the grid shows only its blank. rowCount(3)
// makes three shown rows, of which only row 2 is written, yet the expected rows keep the empty row
// 1 as well, so only the blank itself goes. In HiddenRowPastALowerCount, the hidden r3 outlives
// rowCount(2), which cuts r2.
const HideOrder kHideOrders[] = {
    {"HideAndShow", false, {hideAll, showAll}, kGiven},
    {"ShowARunAtATime", false, {hideAll, showReal(0, 1), showReal(2, 3)}, kGiven},
    {"InsertWhileHidden",
     false,
     {hideAll, insertAt(0), writeRow(0, "n"), showAll},
     givenAnd({"|n|"})},
    {"InsertAfterTheBlank",
     false,
     {hideAll, insertAt(1), writeRow(1, "n"), showAll},
     givenAnd({"|n|"})},
    {"InsertAnEmptyRow", false, {hideAll, insertAt(0), showAll}, givenAnd({"||"})},
    {"WriteTheBlank", false, {hideAll, writeRow(0, "w"), showAll}, givenAnd({"|w|"})},
    {"RowCountThenWrite",
     false,
     {hideAll, rowCount(2), writeRow(0, "s0"), writeRow(1, "s1"), showAll},
     givenAnd({"|s0|", "|s1|"})},
    {"RowCountThenWriteTheLast",
     false,
     {hideAll, rowCount(3), writeRow(2, "s2"), showAll},
     givenAnd({"||", "|s2|"})},
    {"InsertThenShowARunAtATime",
     false,
     {hideAll, insertAt(0), writeRow(0, "n"), showReal(0, 1), showReal(2, 3)},
     givenAnd({"|n|"})},
    {"RemoveTheBlank",
     false,
     {hideAll, insertAt(0), writeRow(0, "n"), removeAt(1), showAll},
     givenAnd({"|n|"})},
    {"HideTheBlank", false, {hideAll, hideReal(4, 4), showAll}, kGiven},
    {"HideAllTwice", false, {hideAll, hideAll, showAll}, kGiven},
    {"HideTheWrittenBlank",
     false,
     {hideAll, writeRow(0, "w"), hideReal(4, 4), showAll},
     givenAnd({"|w|"})},
    {"FilterNone", false, {filterNone, filterOff}, kGiven},
    {"FilterThenInsert",
     false,
     {filterNone, insertAt(0), writeRow(0, "n"), filterOff},
     givenAnd({"|n|"})},
    {"FilterThenWriteTheBlank",
     false,
     {filterNone, writeRow(0, "w"), filterOff},
     givenAnd({"|w|"})},
    {"FilterThenRowCount",
     false,
     {filterNone, rowCount(2), writeRow(1, "s1"), filterOff},
     givenAnd({"|s1|"})},
    {"GroupWhileFiltered", false, {filterNone, groupKeys, filterOff, ungroupKeys}, kGiven},
    {"GroupAndUnGroupWhileFiltered",
     false,
     {filterNone, groupKeys, ungroupKeys, filterOff},
     kGiven},
    {"GroupWhileHidden", false, {hideAll, groupKeys, showAll, ungroupKeys}, kGiven},
    {"RowCountCutsARowThenFilter",
     false,
     {rowCount(5), writeRow(4, "gone"), rowCount(4), filterNone, filterOff},
     kGiven},
    {"RowCountCutsARowThenHide",
     false,
     {rowCount(5), writeRow(4, "gone"), rowCount(4), hideAll, showAll},
     kGiven},
    {"RowCountCutsARowThenRemoveAll",
     false,
     {rowCount(5), writeRow(4, "gone"), rowCount(4), removeEvery},
     {"||"}},
    {"SubUnGroupNeverGrouped", false, {subUnGroup(2)}, kGiven},
    {"HiddenRowPastALowerCount",
     false,
     {hideReal(3, 3), rowCount(2), showAll},
     {"|r0|a", "|r1|a", "|r3|b"}},
    // The row the grid keeps once every shown row went is its own blank, whichever removal took
    // them and whichever call shows the hidden rows again.
    {"RemoveTheRowsAroundAHiddenOne",
     false,
     {hideReal(0, 0), hideReal(2, 2), removeRange(0, 2), showAll},
     {"|r0|a", "|r2|b"}},
    {"RemoveEveryShownRowThenShowARun",
     false,
     {hideReal(0, 0), hideReal(2, 2), removeEvery, showReal(0, 1)},
     {"|r0|a", "|r2|b"}},
    {"RemoveEveryShownRowThenExpandAll",
     false,
     {hideReal(0, 0), hideReal(2, 2), removeEvery, expandAll},
     {"|r0|a", "|r2|b"}},
    {"RemoveEveryShownRowWithoutFreeingThenShow",
     false,
     {hideReal(0, 0), hideReal(2, 2), removeEveryEx, showAll},
     {"|r0|a", "|r2|b"}},
    {"RemoveEverySelectedRowThenShow",
     false,
     {hideReal(0, 0), hideReal(2, 2), removeEverySelected, showAll},
     {"|r0|a", "|r2|b"}},
    {"RemoveEveryShownRowThenGroupAndUnGroup",
     true,
     {hideReal(1, 1), removeRange(1, 3), groupKeys, ungroupKeys, showAll},
     {"|Nazwa|Klucz", "|r0|a"}},
    {"CutRowsComeBackInOrderAfterEveryRowWent",
     false,
     {rowCount(2), hideAll, showAll, rowCount(4)},
     kGiven},
    {"SubUnGroupWithoutSubGroups", false, {groupKeys, subUnGroup(1), ungroupKeys}, kGiven},
    {"HeaderHideAndShow", true, {hideBody, showAll}, kHeaded},
    {"HeaderFilterNone", true, {filterNone, filterOff}, kHeaded},
    {"HeaderFilterWithEveryRowHidden", true, {hideBody, filterNone, filterOff}, kHeaded},
    {"HeaderRowCountCutsARowThenFilter",
     true,
     {rowCount(6), writeRow(5, "gone"), rowCount(5), filterNone, filterOff},
     kHeaded},
    {"HeaderGroupWhileHidden", true, {hideBody, groupKeys, showAll, ungroupKeys}, kHeaded},
    {"HeaderGroupAndUnGroupWhileHidden",
     true,
     {hideBody, groupKeys, ungroupKeys, showAll},
     kHeaded},
    {"HeaderGroupWhileFiltered", true, {filterNone, groupKeys, filterOff, ungroupKeys}, kHeaded},
    {"HeaderGroupAndUnGroupWhileFiltered",
     true,
     {filterNone, groupKeys, ungroupKeys, filterOff},
     kHeaded},
    {"HeaderGroupThenHide", true, {groupKeys, hideBody, ungroupKeys}, kHeaded},
    {"HeaderSubUnGroupNeverGrouped", true, {subUnGroup(2)}, kHeaded},
    {"HeaderSubUnGroupWithoutSubGroups", true, {groupKeys, subUnGroup(1), ungroupKeys}, kHeaded},
};

// Each test takes its case's name, so names must stay unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Orders, HideOrderTest, ::testing::ValuesIn(kHideOrders),
                         [](const ::testing::TestParamInfo<HideOrder>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
