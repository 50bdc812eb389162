// Finding cells with every find option, and marking the occurrences of a text.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/extgrid/support.h"

namespace {

// 4 x 5 cells, one fixed row and column:
//        1            2              3
// 1  apple        banana         Cherry
// 2  pineapple    "apple "       <b>apple</b>
// 3  (empty)      grape          APPLE
// 4  kiwi         applesauce     (empty)
class FindTest : public ExtGridTest {
 protected:
  // Fills the table shown above. "Fruit" goes into fixed cell (1, 0) for the cases about fixed
  // cells.
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetColCountEx(4);
    grid->SetRowCountEx(5);
    const char* cells[4][3] = {{"apple", "banana", "Cherry"},
                               {"pineapple", "apple ", "<b>apple</b>"},
                               {"", "grape", "APPLE"},
                               {"kiwi", "applesauce", ""}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) grid->setCells(c + 1, r + 1, cells[r][c]);
    grid->setCells(1, 0, "Fruit");
  }
};

// start {-1, -1} searches from the beginning, and found {-1, -1} means no match.
struct FindCase {
  const char* name;
  TPoint start;
  const char* text;
  TFindParams params;
  TPoint found;
};
// Failures name the case, not its bytes.
void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.name;
}

class FindOptions : public FindTest, public ::testing::WithParamInterface<FindCase> {};

// Current cell (2, 2) and FindRow 4 / FindCol 3 are what the current-row, current-column and
// preset options read. res starts at {-2, -2}, so a result Find never wrote fails the check.
TEST_P(FindOptions, FindsTheCell) {
  const FindCase& c = GetParam();
  grid->setCol(2);
  grid->setRow(2);
  grid->FindRow = 4;
  grid->FindCol = 3;
  TPoint res{-2, -2};
  grid->Find(c.start, c.text, c.params, res);
  EXPECT_EQ(res, c.found);
  EXPECT_FALSE(grid->FindBusy());
  if (c.found.X >= 0) {
    EXPECT_EQ(grid->SearchCell, c.found);
  }
}

// By default the search runs down a column, then moves to the next one. From (1, 1), the next
// "apple" is "pineapple" at (1, 2). MatchFull skips "apple " (trailing blank) and "<b>apple</b>"
// and lands on "APPLE" at (3, 3), because case is ignored. From (3, 4), past the last match, the
// search starts again at (1, 1).
const FindCase kFindCases[] = {
    {"FirstCellColumnByColumn", {-1, -1}, "apple", {}, {1, 1}},
    {"NextInTheColumn", {1, 1}, "apple", {}, {1, 2}},
    {"LeftToRightGoesAlongTheRow", {1, 1}, "an", {fnDirectionLeftRight}, {2, 1}},
    {"LeftToRightNextRow", {2, 1}, "apple", {fnDirectionLeftRight}, {1, 2}},
    {"MatchStartSkipsInnerText", {1, 1}, "apple", {fnMatchStart}, {2, 2}},
    {"MatchFullSkipsTrailingBlank", {1, 1}, "apple", {fnMatchFull}, {3, 3}},
    {"MatchCaseFindsNoCapitals", {1, 1}, "apple", {fnMatchFull, fnMatchCase}, {-1, -1}},
    {"TagsIgnored", {2, 2}, "apple", {fnMatchFull, fnIgnoreHTMLTags}, {3, 2}},
    {"TwoQuotesFindEmptyCells", {-1, -1}, "\"\"", {}, {1, 3}},
    {"BackwardFromTheEnd", {-1, -1}, "apple", {fnBackward}, {3, 3}},
    {"BackwardFromACell", {3, 3}, "apple", {fnBackward}, {3, 2}},
    {"CurrentColumnOnly", {-1, -1}, "a", {fnDirectionLeftRight, fnFindInCurrentCol}, {2, 1}},
    {"CurrentRowOnly",
     {-1, -1},
     "apple",
     {fnFindInCurrentRow, fnMatchFull, fnIgnoreHTMLTags},
     {3, 2}},
    {"PresetRow", {-1, -1}, "apple", {fnFindInPresetRow}, {2, 4}},
    {"PresetColumn", {-1, -1}, "apple", {fnFindInPresetCol}, {3, 2}},
    {"FixedCellsWhenAsked", {-1, -1}, "fruit", {fnIncludeFixed}, {1, 0}},
    {"FixedCellsOtherwiseNot", {-1, -1}, "fruit", {}, {-1, -1}},
    {"FilterExpression", {-1, -1}, "*SAUCE", {fnMatchRegular}, {2, 4}},
    {"FilterExpressionAlternatives", {1, 1}, "kiwi|grape", {fnMatchRegular}, {1, 4}},
    {"PastTheLastCellStartsAgain", {3, 4}, "apple", {}, {1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Options, FindOptions, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After the last full match at (3, 3), one call answers {-1, -1}. Feeding that back in starts
// again at (1, 1), so the pattern repeats every three calls.
TEST_F(FindTest, RepeatedFindNextWrapsAfterOneMiss) {
  std::vector<TPoint> seen;
  TPoint at{-1, -1};
  for (int i = 0; i < 8; ++i) {
    grid->Find(at, "apple", {fnMatchFull}, at);
    seen.push_back(at);
  }
  const std::vector<TPoint> expected = {{1, 1}, {3, 3},   {-1, -1}, {1, 1},
                                        {3, 3}, {-1, -1}, {1, 1},   {3, 3}};
  EXPECT_EQ(seen, expected);
}

// The selection covers columns 2 to 3 and rows 3 to 4. Column by column this finds "applesauce" at
// (2, 4) first, then "APPLE" at (3, 3).
TEST_F(FindTest, SelectedCellsOnly) {
  grid->setSelection({2, 3, 3, 4});
  TPoint res{-1, -1};
  grid->Find({-1, -1}, "apple", {fnSelectedCells}, res);
  EXPECT_EQ(res, (TPoint{2, 4}));
  grid->Find(res, "apple", {fnSelectedCells}, res);
  EXPECT_EQ(res, (TPoint{3, 3}));
}

TEST_F(FindTest, AutoGotoMakesTheCellCurrent) {
  grid->setCol(1);
  grid->setRow(1);
  TPoint res{-1, -1};
  grid->Find({-1, -1}, "grape", {fnAutoGoto}, res);
  EXPECT_EQ(res, (TPoint{2, 3}));
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 3);
}

// Row 6 becomes row 5's child, and contracting the node hides it. Only with fnIncludeHiddenRows is
// it found, by its real index 6, and fnAutoGoto then opens the node and makes the cell current.
TEST_F(FindTest, HiddenRowsAreSearchedByRealRowAndTheirNodeOpens) {
  grid->SetRowCountEx(7);
  grid->setCells(1, 5, "parent");
  grid->setCells(2, 6, "needle");
  grid->AddNode(5, 2);
  grid->ContractNode(5);
  ASSERT_TRUE(grid->IsHiddenRow(6));
  TPoint res{-1, -1};
  grid->Find({-1, -1}, "needle", {fnAutoGoto}, res);
  EXPECT_EQ(res, (TPoint{-1, -1}));
  grid->Find({-1, -1}, "needle", {fnAutoGoto, fnIncludeHiddenRows}, res);
  EXPECT_EQ(res, (TPoint{2, 6}));
  EXPECT_FALSE(grid->IsHiddenRow(6));
  EXPECT_EQ(grid->Row(), 6);
  EXPECT_EQ(grid->Col(), 2);
}

// Under FixedRowAlways the grid answers one fixed row at least, and one for each row it keeps
// while no other shows: those are no cells to find, as the sort and the filter pass them over.
TEST_F(FindTest, TheFixedRowsTheGridAnswersAreNoCellsToFind) {
  struct Case {
    const char* name;
    std::function<void(TExtStringGrid&)> setUp;
    int answered;
  };
  const Case cases[] = {
      {"NoFixedRowAsked",
       [](TExtStringGrid& g) {
         g.FixedRowAlways = true;
         g.SetFixedRowsEx(0);
       },
       1},
      {"FixedRowsLoweredWithTheOptionOff",
       [](TExtStringGrid& g) {
         g.SetFixedRowsEx(0);
         g.FixedRowAlways = true;
       },
       1},
      {"CountBelowTheFixedRows",
       [](TExtStringGrid& g) {
         g.FixedRowAlways = true;
         g.SetFixedRowsEx(2);
         g.SetRowCountEx(2);
       },
       2},
  };
  // Each case builds its own grid, so the FixedRowAlways setup of one cannot leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = std::make_unique<TExtStringGrid>(host.get());
    g->SetColCountEx(4);
    g->SetRowCountEx(5);
    g->setCells(1, 0, "Fruit");
    g->setCells(1, 1, "apple");
    c.setUp(*g);
    EXPECT_EQ(g->GetFixedRowsEx(), c.answered);
    TPoint res{-2, -2};
    g->Find({-1, -1}, "fruit", {}, res);
    EXPECT_EQ(res, (TPoint{-1, -1}));
    g->Find({-1, -1}, "\"\"", {fnDirectionLeftRight}, res);
    // An empty cell may be found only below the rows the grid answers as fixed, or not at all.
    EXPECT_TRUE(res.Y == -1 || res.Y >= c.answered) << res.Y;
  }
}

// The look-up compares the start of the sort column without case and without tags. "AB" finds
// "<i>aB</i>cd" in row 2, and after switching to column 2, "GR" finds "grape" in row 3.
TEST_F(FindTest, IncrementalLookUpMatchesTheStartOfTheSortColumn) {
  grid->setCells(1, 2, "<i>aB</i>cd");
  grid->SortSettings.Show = true;
  grid->SortSettings.Column = 1;
  EXPECT_EQ(grid->Search("AB"), 2);
  EXPECT_EQ(grid->Search("KI"), 4);
  EXPECT_EQ(grid->Search("X"), -1);
  grid->SortSettings.Column = 2;
  EXPECT_EQ(grid->Search("GR"), 3);
}

// With its second argument false, marking ignores case, so the "A" of "APPLE" is wrapped. The
// later call with true wraps "A" in "APPLE" but leaves "banana" alone. Unmarking must also restore
// "<b>apple</b>" with its own tags.
TEST_F(FindTest, MarkingWrapsEveryOccurrenceAndUnmarkingRestoresTheText) {
  grid->HilightInGrid(false, false, "a");
  EXPECT_EQ(grid->Cells(2, 1), "b<hi>a</hi>n<hi>a</hi>n<hi>a</hi>");
  EXPECT_EQ(grid->Cells(3, 3), "<hi>A</hi>PPLE");
  EXPECT_EQ(grid->Cells(1, 0), "Fruit");
  grid->UnHilightInGrid(false);
  EXPECT_EQ(grid->Cells(2, 1), "banana");
  EXPECT_EQ(grid->Cells(3, 2), "<b>apple</b>");
  grid->HilightInGrid(false, true, "A");
  EXPECT_EQ(grid->Cells(3, 3), "<hi>A</hi>PPLE");
  EXPECT_EQ(grid->Cells(2, 1), "banana");
  grid->UnHilightInGrid(false);
}

}  // namespace
