// Sorting the advanced grid: every sort style on small tables, stability, several columns,
// rows moving with what they hold, node blocks, undoing a sort and the header clicks.
#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/sysutils.h"
#include "tests/extgrid/support.h"

namespace {

// Reads from the first non-fixed row to the last, so row 0 is left out; after fill({"c","a","b"})
// it returns exactly the three values in grid order.
std::vector<std::string> column(TExtStringGrid* g, int c) {
  std::vector<std::string> v;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) v.push_back(g->Cells(c, r));
  return v;
}

// Every test here changes the decimal, thousand and date separators or may do so, so SetUp saves
// all three and TearDown puts them back, keeping one case's settings from reaching later tests.
class SortTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    keptDecimal = DecimalSeparator;
    keptThousand = ThousandSeparator;
    keptDate = DateSeparator;
    grid->SetColCountEx(4);
  }
  void TearDown() override {
    DecimalSeparator = keptDecimal;
    ThousandSeparator = keptThousand;
    DateSeparator = keptDate;
    ExtGridTest::TearDown();
  }
  // Column 1 takes the values, column 2 the row's original position.
  void fill(const std::vector<std::string>& values) {
    // One extra row keeps row 0 as the header: three values give RowCount 4 with the values in
    // rows 1 to 3.
    grid->SetRowCountEx(static_cast<int>(values.size()) + 1);
    for (size_t i = 0; i < values.size(); ++i) {
      grid->setCells(1, static_cast<int>(i) + 1, values[i]);
      // Positions start at 0, so row 1 gets "0"; after a sort, column 2 read top to bottom is the
      // permutation the sort applied.
      grid->setCells(2, static_cast<int>(i) + 1, std::to_string(i));
    }
  }
  void formatAs(TSortStyle style) {
    // The handler reports the same style for every cell. The style is captured by value, so it
    // stays valid after formatAs returns, and a later call replaces the handler, which is how one
    // test switches from ssCustom to ssRaw.
    grid->OnGetFormat = [style](TObject*, int, TSortStyle& s, std::string&, std::string&) {
      s = style;
    };
  }
  // SetUp overwrites all three fields before TearDown writes them back, so these initial values
  // never reach the separators.
  char keptDecimal = ',';
  char keptThousand = ' ';
  char keptDate = '.';
};

// One parameterised case: a name for the test and for failure output, the style forced through
// OnGetFormat, the inputs in row order, the direction and the expected column 1 after QSort.
struct StyleCase {
  const char* name;
  TSortStyle style;
  std::vector<std::string> values;
  TSortDirection direction;
  std::vector<std::string> sorted;
};
// Failures name the case, not its bytes.
void PrintTo(const StyleCase& c, std::ostream* os) {
  *os << c.name;
}

class SortStyles : public SortTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(SortStyles, OrdersTheColumn) {
  const StyleCase& c = GetParam();
  // The number, money and date cases depend on these: "2,5" is read with ',' as the decimal
  // separator, "1 500,00" with ' ' between thousands and "12.05.2020" with '.' between date parts.
  DecimalSeparator = ',';
  ThousandSeparator = ' ';
  DateSeparator = '.';
  fill(c.values);
  formatAs(c.style);
  grid->SortSettings.Column = 1;
  grid->SortSettings.Direction = c.direction;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), c.sorted);
}

// Each line pins down one style. As text, "10" < "100" < "9" because '1' < '9'; ssAlphaCase puts
// "B" before "a" since capitals come first in ASCII; and in NumericDescending the empty cell lands
// between "2,5" and "-1", where zero would stand. The mixed automatic cases put numbers first and
// texts after, with dates after numbers, and ssAlphaNumeric sends "1a" to the texts.
const StyleCase kStyleCases[] = {
    {"AutomaticNumbers", ssAutomatic, {"10", "9", "100"}, sdAscending, {"9", "10", "100"}},
    {"AlphabeticNumbers", ssAlphabetic, {"10", "9", "100"}, sdAscending, {"10", "100", "9"}},
    {"AlphaNoCaseCapitalsFirst", ssAlphaNoCase, {"b", "B", "a"}, sdAscending, {"a", "B", "b"}},
    {"AlphaCaseByBytes", ssAlphaCase, {"b", "B", "a"}, sdAscending, {"B", "a", "b"}},
    {"NumericDescending",
     ssNumeric,
     {"2,5", "-1", "", "10"},
     sdDescending,
     {"10", "2,5", "", "-1"}},
    {"FinancialThousands",
     ssFinancial,
     {"1 500,00", "200,00", "12 000,50"},
     sdAscending,
     {"200,00", "1 500,00", "12 000,50"}},
    {"AutomaticDates",
     ssAutomatic,
     {"12.05.2020", "01.06.2019", "30.01.2020"},
     sdAscending,
     {"01.06.2019", "30.01.2020", "12.05.2020"}},
    {"ShortDatesEU",
     ssShortDateEU,
     {"31/12/20", "01/02/21", "15/06/20"},
     sdAscending,
     {"15/06/20", "31/12/20", "01/02/21"}},
    {"ShortDatesUS",
     ssShortDateUS,
     {"12/31/20", "02/01/21", "06/15/20"},
     sdAscending,
     {"06/15/20", "12/31/20", "02/01/21"}},
    {"PolishLettersWithCase",
     ssAnsiAlphaCase,
     {"łza", "mak", "lis", "ąb", "bok", "ala"},
     sdAscending,
     {"ala", "ąb", "bok", "lis", "łza", "mak"}},
    {"PolishLettersWithoutCase",
     ssAnsiAlphaNoCase,
     {"Łza", "lis", "Ąb", "ALA", "źle", "zero"},
     sdAscending,
     {"ALA", "Ąb", "lis", "Łza", "zero", "źle"}},
    {"HtmlTagsIgnored",
     ssHTML,
     {"<b>b</b>", "c", "<i>a</i>"},
     sdAscending,
     {"<i>a</i>", "<b>b</b>", "c"}},
    {"AlphaNumericNumbers", ssAlphaNumeric, {"10", "9", "100"}, sdAscending, {"9", "10", "100"}},
    {"AlphaNumericNoCaseTexts",
     ssAlphaNumericNoCase,
     {"b", "A", "a"},
     sdAscending,
     {"A", "a", "b"}},
    // A column of several kinds: numbers before texts, each in its order, equal values together.
    {"AutomaticNumbersAndTexts",
     ssAutomatic,
     {"b", "10", "a", "9", "c", "111", "a", "10"},
     sdAscending,
     {"9", "10", "10", "111", "a", "a", "b", "c"}},
    {"AutomaticNumbersAndTextsDescending",
     ssAutomatic,
     {"b", "10", "a", "9", "c", "111", "a", "10"},
     sdDescending,
     {"c", "b", "a", "a", "111", "10", "10", "9"}},
    {"AutomaticNumbersDatesAndTexts",
     ssAutomatic,
     {"x", "02.01.2020", "5", "01.01.2020", "-3"},
     sdAscending,
     {"-3", "5", "01.01.2020", "02.01.2020", "x"}},
    {"AlphaNumericNumbersAndTexts",
     ssAlphaNumeric,
     {"9", "1a", "10", "b", "100", "2", "10"},
     sdAscending,
     {"2", "9", "10", "10", "100", "1a", "b"}},
};

// The generator turns each case's name into the test name, such as
// Styles/SortStyles.OrdersTheColumn/AutomaticDates, so every name in the table must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Styles, SortStyles, ::testing::ValuesIn(kStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Grouping a column of numbers and texts sorts it first: each value makes one group.
TEST_F(SortTest, GroupingNumbersAndTextsMakesOneGroupPerValue) {
  // The same mixed input as the AutomaticNumbersAndTexts case, grouped with no style set: eight
  // values give six headers because the two "a" cells and the two "10" cells each share one group.
  fill({"b", "10", "a", "9", "c", "111", "a", "10"});
  grid->Group(1);
  // Without the grouping there are no node rows to read, so the test stops here instead of
  // comparing an empty list.
  ASSERT_EQ(grid->GroupColumn, 1);
  std::vector<std::string> headers;
  for (int r = 1; r < grid->RowCount(); ++r)
    if (grid->IsNode(r)) headers.push_back(grid->Cells(1, r));
  EXPECT_EQ(headers, (std::vector<std::string>{"9", "10", "111", "a", "b", "c"}));
}

TEST_F(SortTest, EqualRowsKeepTheirOrderUnlessTheColumnsToTheRightDecide) {
  fill({"b", "a", "b", "a", "b"});
  // Column 3 keeps each row's first position, column 2 reads backwards.
  for (int r = 1; r <= 5; ++r) {
    grid->setCells(3, r, grid->Cells(2, r));
    // Column 2 becomes 'e','d','c','b','a' for rows 1 to 5, so if it breaks ties it reverses the
    // rows' first order.
    grid->setCells(2, r, std::string(1, static_cast<char>('f' - r)));
  }
  grid->SortSettings.Column = 1;
  // Only column 1 decides, so the "a" rows keep their order (positions 1, 3) ahead of the "b" rows
  // (0, 2, 4).
  grid->SortSettings.Full = false;
  grid->QSort();
  EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"1", "3", "0", "2", "4"}));
  grid->SortSettings.Direction = sdDescending;
  grid->QSort();
  // Descending keeps equal rows in the order they stood in, too.
  EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"0", "2", "4", "1", "3"}));
  // Now ties go to column 2: of the "a" rows, position 3 has 'b' and position 1 has 'd', so 3
  // comes before 1; the "b" rows come out 4 ('a'), 2 ('c'), 0 ('e').
  grid->SortSettings.Full = true;
  grid->SortSettings.Direction = sdAscending;
  grid->QSort();
  EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"3", "1", "4", "2", "0"}));
}

TEST_F(SortTest, WideTextInTheLocaleOrderWithoutCase) {
  // fill gives empty texts and the original positions; column 1 then gets wide texts. The expected
  // positions {2,1,0} put "Ala", "lato" and "Łódź" in that order.
  fill({"", "", ""});
  grid->SetWideCells(1, 1, u"Łódź");
  grid->SetWideCells(1, 2, u"lato");
  grid->SetWideCells(1, 3, u"Ala");
  formatAs(ssUnicode);
  grid->SortSettings.Column = 1;
  grid->QSort();
  EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"2", "1", "0"}));
}

TEST_F(SortTest, BlanksEndLastInBothDirections) {
  fill({"b", "", "a", "", "c"});
  grid->SortSettings.Column = 1;
  // With blLast the two empty cells end up below the values in both directions, and with blFirst
  // they go above them, even while sorting descending.
  grid->SortSettings.IgnoreBlanks = true;
  grid->SortSettings.BlankPos = blLast;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"a", "b", "c", "", ""}));
  grid->SortSettings.Direction = sdDescending;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"c", "b", "a", "", ""}));
  grid->SortSettings.BlankPos = blFirst;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"", "", "c", "b", "a"}));
}

TEST_F(SortTest, CustomAndRawComparisonsComeFromTheWindow) {
  fill({"ccc", "a", "bb"});
  formatAs(ssCustom);
  grid->OnCustomCompare = [](TObject*, const std::string& a, const std::string& b, int& res) {
    // res is 1 when a is the shorter text, so longer texts come first in an ascending sort: "ccc",
    // "bb", "a".
    res = a.size() < b.size() ? 1 : (a.size() > b.size() ? -1 : 0);
  };
  grid->SortSettings.Column = 1;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"ccc", "bb", "a"}));
  formatAs(ssRaw);
  std::vector<int> rowsSeen;
  // The raw handler gets row numbers, not texts, reads both cells itself and reduces compare() to
  // -1, 0 or 1; rowsSeen and the grid's Compares counter show the comparison actually ran.
  grid->OnRawCompare = [&](TObject* s, int c, int r1, int r2, int& res) {
    auto* g = static_cast<TExtStringGrid*>(s);
    rowsSeen.push_back(r1);
    res = g->Cells(c, r1).compare(g->Cells(c, r2));
    res = res < 0 ? -1 : (res > 0 ? 1 : 0);
  };
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"a", "bb", "ccc"}));
  EXPECT_FALSE(rowsSeen.empty());
  EXPECT_GT(grid->Compares, 0);
}

TEST_F(SortTest, RowsTakeTheirAttachmentsHeightsAndMarksAlong) {
  fill({"c", "a", "b"});
  grid->AddCheckBox(3, 1, true, false);
  grid->AddProgressPie(0, 3, clRed, 40);
  grid->setRowHeights(1, 40);
  grid->ShowModified.Enabled = true;
  grid->setRowModified(3, true);
  grid->MergeCells(2, 2, 2, 1);
  grid->SortSettings.Column = 1;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"a", "b", "c"}));
  // "c" went from row 1 to row 3 with its check box, height and merge.
  bool state = false;
  EXPECT_TRUE(grid->HasCheckBox(3, 3));
  EXPECT_TRUE(grid->GetCheckBoxState(3, 3, state));
  EXPECT_TRUE(state);
  EXPECT_FALSE(grid->HasCheckBox(3, 1));
  EXPECT_EQ(grid->RowHeights(3), 40);
  EXPECT_NE(grid->RowHeights(1), 40);
  // "a" went from row 2 to row 1 with its merge.
  EXPECT_TRUE(grid->IsMergedCell(2, 1));
  EXPECT_FALSE(grid->IsMergedCell(2, 2));
  // "b" went from row 3 to row 2 with its pie and its modified mark.
  EXPECT_EQ(grid->GetCellType(0, 2), ctProgressPie);
  EXPECT_TRUE(grid->RowModified(2));
  EXPECT_FALSE(grid->RowModified(3));

  // QUnSort restores the pre-sort order, and the check box, row height, pie and modified mark go
  // back to the rows they started on.
  grid->QUnSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_TRUE(grid->HasCheckBox(3, 1));
  EXPECT_EQ(grid->RowHeights(1), 40);
  EXPECT_EQ(grid->GetCellType(0, 3), ctProgressPie);
  EXPECT_TRUE(grid->RowModified(3));
}

TEST_F(SortTest, SortingTwiceThenUndoingRestoresTheFirstOrder) {
  fill({"3", "1", "2", "5", "4"});
  grid->SortSettings.Column = 1;
  grid->QSort();
  grid->SortSettings.Direction = sdDescending;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  // The undo goes back to the order before the first of the two sorts, not to the ascending order
  // in between.
  grid->QUnSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"3", "1", "2", "5", "4"}));
}

TEST_F(SortTest, SeveralColumnsEachInItsOwnDirection) {
  fill({"b", "a", "b", "a"});
  grid->setCells(3, 1, "1");
  grid->setCells(3, 2, "1");
  grid->setCells(3, 3, "2");
  grid->setCells(3, 4, "2");
  // Rows (key, col 3) are b1, a1, b2, a2. Column 1 ascending gives the "a" rows, then the "b"
  // rows. Column 3 descending then puts the 2 before the 1 in each pair. That makes the positions
  // 3, 1, 2, 0.
  grid->SortIndexes().AddIndex(1, true);
  grid->SortIndexes().AddIndex(3, false);
  grid->QSortIndexed();
  EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"3", "1", "2", "0"}));
}

TEST_F(SortTest, IndexedSortWithoutColumnsIsRefused) {
  fill({"b", "a"});
  try {
    // With no sort columns listed, QSortIndexed throws EExtGridError with this exact text, and the
    // rows stay where they were.
    grid->QSortIndexed();
    FAIL() << "no error";
  } catch (const EExtGridError& e) {
    EXPECT_STREQ(e.what(), "No indexes specified for indexed sort");
  }
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SortTest, FixedFirstColumnStaysWithNormalCellsOnly) {
  fill({"c", "a", "b"});
  for (int r = 1; r <= 3; ++r) grid->setCells(0, r, "#" + std::to_string(r));
  grid->SortSettings.Column = 1;
  // The fixed column 0 keeps "#1", "#2", "#3" in place while column 1 is sorted, so a row's label
  // no longer matches its value.
  grid->SortSettings.NormalCellsOnly = true;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"#1", "#2", "#3"}));
}

TEST_F(SortTest, SingleColumnMovesOnlyThatColumn) {
  fill({"c", "a", "b"});
  grid->SortSettings.Column = 1;
  // Only column 1 is reordered; column 2 keeps 0, 1, 2, so the rows' cells come apart.
  grid->SortSettings.SingleColumn = true;
  grid->QSort();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(SortTest, CurrentRowFollowsItsRowWhenAsked) {
  fill({"c", "a", "b"});
  grid->setRow(1);
  grid->SortSettings.Column = 1;
  grid->QSort();
  // By default the cursor keeps its row number, which now holds "a". With MoveRowOnSort it follows
  // "c" from row 1 to row 3.
  EXPECT_EQ(grid->Row(), 1);
  grid->QUnSort();
  grid->setRow(1);
  grid->Navigation.MoveRowOnSort = true;
  grid->QSort();
  EXPECT_EQ(grid->Cells(1, grid->Row()), "c");
}

TEST_F(SortTest, NodeBlocksAreSortedEachWithinItself) {
  // Row 1 heads rows 2-4, row 5 heads rows 6-8; a sub-node at row 6 heads rows 7-8.
  fill({"head1", "z", "x", "y", "head2", "sub", "q", "p", "tail-b", "tail-a"});
  // Each span counts the node row itself: (1,4) covers rows 1 to 4 and (6,3) covers rows 6 to 8.
  // Rows 9 and 10 are in no node, so they stay unsorted.
  grid->AddNode(1, 4);
  grid->AddNode(5, 4);
  grid->AddNode(6, 3);
  grid->SortSettings.Column = 1;
  grid->QSortGroup();
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"head1", "x", "y", "z", "head2", "sub", "p",
                                                       "q", "tail-b", "tail-a"}));
  EXPECT_TRUE(grid->IsNode(1));
  EXPECT_TRUE(grid->IsNode(5));
  EXPECT_TRUE(grid->IsNode(6));
}

TEST_F(SortTest, GroupingSortsByTheGroupedColumnFirst) {
  // Overrides the fixture's four columns. After Group(1), column 1 shows what was column 2, since
  // the grouped column leaves the cells and the columns to its right move left.
  grid->SetColCountEx(3);
  grid->SetRowCountEx(5);
  const char* rows[][2] = {{"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}};
  for (int r = 0; r < 4; ++r) {
    grid->setCells(1, r + 1, rows[r][0]);
    grid->setCells(2, r + 1, rows[r][1]);
  }
  grid->Group(1);
  // Two groups, "a" then "b", each keeping its rows' order.
  ASSERT_EQ(grid->RowCount(), 7);
  EXPECT_TRUE(grid->IsNode(1));
  EXPECT_EQ(grid->Cells(1, 2), "2");
  EXPECT_EQ(grid->Cells(1, 3), "4");
  EXPECT_TRUE(grid->IsNode(4));
  EXPECT_EQ(grid->Cells(1, 5), "1");
  EXPECT_EQ(grid->Cells(1, 6), "3");
}

class SortClickTest : public SortTest {
 protected:
  void SetUp() override {
    SortTest::SetUp();
    grid->SetBounds(0, 0, 500, 300);
    TGridOptions o = grid->Options();
    o.Exclude(goEditing);
    grid->setOptions(o);
    fill({"b", "c", "a"});
    // Column 3 holds "y", "x", "y", so sorting on it moves row 2 ("c") to the top and keeps "b"
    // and "a" in their order.
    for (int r = 1; r <= 3; ++r) grid->setCells(3, r, r == 2 ? "x" : "y");
    grid->SortSettings.Show = true;
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  }
  void TearDown() override {
    Application->ProcessMessages();
    SortTest::TearDown();
  }
  void clickHeader(int c, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // Clicks the centre of the header cell in viewport coordinates; for example, Left 64 and Right
    // 128 give x = 96.
    const TRect r = grid->CellRect(c, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, m,
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }
};

// With UndoSort, the third click on the same column brings back the unsorted order "b", "c", "a",
// sets Column to -1 and reports -1 to OnClickSort.
TEST_F(SortClickTest, ClicksSortTurnTheDirectionAndUndo) {
  std::vector<int> announced;
  grid->OnClickSort = [&](TObject*, int c) { announced.push_back(c); };
  grid->SortSettings.UndoSort = true;
  clickHeader(1);
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"a", "b", "c"}));
  clickHeader(1);
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(grid->SortSettings.Direction, sdDescending);
  // Sorted against the first direction: the next click brings the rows' own order back.
  clickHeader(1);
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(grid->SortSettings.Column, -1);
  EXPECT_EQ(announced, (std::vector<int>{1, 1, -1}));
}

TEST_F(SortClickTest, ShiftClickAddsASortColumn) {
  grid->SortSettings.IndexShow = true;
  clickHeader(3);
  EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"x", "y", "y"}));
  // Column 3 stays the first key and column 1 becomes the second: "c" (the only "x") comes first,
  // then "a", "b" among the "y" rows.
  clickHeader(1, Qt::ShiftModifier);
  ASSERT_EQ(grid->SortIndexes().Count(), 2);
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"c", "a", "b"}));
  // Shift on a listed column turns its direction.
  clickHeader(1, Qt::ShiftModifier);
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"c", "b", "a"}));
  // A plain click makes the column the only one.
  clickHeader(1);
  EXPECT_EQ(grid->SortIndexes().Count(), 1);
  EXPECT_EQ(grid->SortSettings.Column, 1);
  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SortClickTest, TypedLettersFindTheRowInTheSortColumn) {
  grid->SetRowCountEx(5);
  // Matching ignores the bold tags and letter case: "ab" lands on row 1, "abx" on "ABX", and after
  // Backspace, "abd" lands on row 2, while SearchInc holds everything typed so far.
  grid->setCells(1, 1, "<b>Abc</b>");
  grid->setCells(1, 2, "abd");
  grid->setCells(1, 3, "b");
  grid->setCells(1, 4, "ABX");
  grid->SortSettings.Column = 1;
  grid->Navigation.AutoGotoWhenSorted = true;
  grid->Navigation.AutoGotoIncremental = true;
  // The test waits for the window to be active before giving the grid focus and typing into it.
  host->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
  grid->SetFocus();
  grid->setRow(3);
  QTest::keyClicks(grid, "ab");
  EXPECT_EQ(grid->Row(), 1);
  QTest::keyClicks(grid, "x");
  EXPECT_EQ(grid->Row(), 4);
  QTest::keyClick(grid, Qt::Key_Backspace);
  QTest::keyClicks(grid, "d");
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->SearchInc, "abd");
}

}  // namespace
