// Filtering the advanced grid: conditions and their joins, hiding rows with what they hold and
// bringing them back.
#include <ostream>
#include <string>
#include <vector>

#include "platform/sysutils.h"
#include "tests/extgrid/support.h"

namespace {

// Reads column c of every row from FixedRows to RowCount. The tests expect only the kept rows
// here, so the rows the filter hides are not counted in RowCount while it is on.
std::vector<std::string> shown(TExtStringGrid* g, int c) {
  std::vector<std::string> v;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) v.push_back(g->Cells(c, r));
  return v;
}

class FilterTest : public ExtGridTest {
 protected:
  // DecimalSeparator and ThousandSeparator are globals that several tests change, so SetUp keeps
  // them and TearDown puts them back before the next test. Column 1 holds the values and column 2
  // the row's index.
  void SetUp() override {
    ExtGridTest::SetUp();
    keptDecimal = DecimalSeparator;
    keptThousand = ThousandSeparator;
    grid->SetColCountEx(3);
  }
  void TearDown() override {
    DecimalSeparator = keptDecimal;
    ThousandSeparator = keptThousand;
    ExtGridTest::TearDown();
  }
  // Row 0 stays the heading, and each value goes into column 1 of the rows from 1 on. Column 2
  // gets the value's index as text, so fill({"ab", "ax"}) gives rows 1 and 2 with "0" and "1",
  // which tells which rows survived.
  void fill(const std::vector<std::string>& values) {
    grid->SetRowCountEx(static_cast<int>(values.size()) + 1);
    for (size_t i = 0; i < values.size(); ++i) {
      grid->setCells(1, static_cast<int>(i) + 1, values[i]);
      grid->setCells(2, static_cast<int>(i) + 1, std::to_string(i));
    }
  }
  // Adds one condition on a column. foSHORT is the default join, so a test that names no operation
  // gets the short join.
  TFilterData* condition(int col, const std::string& text, TFilterOperation op = foSHORT) {
    TFilterData* fd = grid->Filter.Add();
    fd->Column = static_cast<std::int16_t>(col);
    fd->Condition = text;
    fd->Operation = op;
    return fd;
  }
  // These only stand until SetUp overwrites them with the separators in force.
  char keptDecimal = ',';
  char keptThousand = ' ';
};

struct ConditionCase {
  const char* name;
  const char* condition;
  bool caseSensitive;
  const char* prefix;
  const char* suffix;
  TFilterCells data;
  std::vector<std::string> kept;
};
// Failures name the case, not its bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) {
  *os << c.name;
}

class FilterConditions : public FilterTest, public ::testing::WithParamInterface<ConditionCase> {};

// The separators ',' and '.' let "1.500,00" read as a number. The handler changes the display of
// the "900" row to "shown 900". The expected lists read that row as "shown 900" whether a case
// matches the shown text (fcVirtual) or the stored text (fcNormal).
TEST_P(FilterConditions, KeepTheRowsThatMeetThem) {
  const ConditionCase& c = GetParam();
  DecimalSeparator = ',';
  ThousandSeparator = '.';
  fill({"apple", "Avocado", "1.500,00", "<b>berry</b>", "$12", "900", "30 kg"});
  grid->OnGetDisplText = [](TObject*, int col, int, std::string& v) {
    if (col == 1 && v == "900") v = "shown 900";
  };
  TFilterData* fd = condition(1, c.condition);
  fd->CaseSensitive = c.caseSensitive;
  fd->Prefix = c.prefix;
  fd->Suffix = c.suffix;
  fd->Data = c.data;
  grid->SetFilterActive(true);
  EXPECT_EQ(shown(grid, 1), c.kept);
  grid->SetFilterActive(false);
}

// In the last case, fcNormal leaves the tags in "<b>berry</b>", so the alternative "berry" does
// not keep that row. StrippedHtml keeps it with fcStripHTML. "9*" keeps the row stored as "900".
const ConditionCase kConditions[] = {
    {"WildcardWithCase", "a*", true, "", "", fcVirtual, {"apple"}},
    {"WildcardWithoutCase", "a*", false, "", "", fcVirtual, {"apple", "Avocado"}},
    {"NegatedMask",
     "!*a*",
     false,
     "",
     "",
     fcNormal,
     {"1.500,00", "<b>berry</b>", "$12", "shown 900", "30 kg"}},
    {"PrefixRemovedFirst", "12", true, "$", "", fcNormal, {"$12"}},
    {"SuffixRemovedFirst", "30", true, "", " kg", fcNormal, {"30 kg"}},
    {"StrippedHtml", "berry", true, "", "", fcStripHTML, {"<b>berry</b>"}},
    {"ShownText", "shown*", true, "", "", fcVirtual, {"shown 900"}},
    {"StoredText", "900", true, "", "", fcNormal, {"shown 900"}},
    {"AlternativesInParentheses",
     "(apple|berry)|9*",
     true,
     "",
     "",
     fcNormal,
     {"apple", "shown 900"}},
};

INSTANTIATE_TEST_SUITE_P(Conditions, FilterConditions, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

struct JoinCase {
  const char* name;
  TFilterOperation second;
  std::vector<std::string> kept;  // column 2 of the rows kept
};
// Failures name the case, not its bytes.
void PrintTo(const JoinCase& c, std::ostream* os) {
  *os << c.name;
}

class FilterJoins : public FilterTest, public ::testing::WithParamInterface<JoinCase> {};

// Both conditions are on column 1, and the join under test sits on the second. Column 2 tells
// which of rows 0 to 3 stayed.
TEST_P(FilterJoins, JoinTheSecondConditionToTheFirst) {
  // Rows 0-3: first condition true, true, false, false; second true, false, true, false.
  fill({"ab", "ax", "zb", "zx"});
  condition(1, "a*");
  condition(1, "*b", GetParam().second);
  grid->SetFilterActive(true);
  EXPECT_EQ(shown(grid, 2), GetParam().kept);
}

// After a short first condition, rows 2 and 3 are out whatever the second says. OR keeps 0 and 1
// without reviving row 2. XOR keeps only 1: row 0 is true xor true, so it drops, and row 1 is true
// xor false, so it stays.
const JoinCase kJoins[] = {
    {"ShortThenShort", foSHORT, {"0"}}, {"ShortThenOrNeverRevivesAFailure", foOR, {"0", "1"}},
    {"ShortThenAnd", foAND, {"0"}},     {"ShortThenXor", foXOR, {"1"}},
    {"ShortThenNone", foNONE, {"0"}},
};

INSTANTIATE_TEST_SUITE_P(Joins, FilterJoins, ::testing::ValuesIn(kJoins),
                         [](const auto& info) { return std::string(info.param.name); });

// With '.' for thousands and ',' for decimals, "1.500,00" is 1500 and "999,99" is 999.99. ">1000"
// therefore keeps only the first row and "2.000".
TEST_F(FilterTest, NumbersReadWithTheLocaleSeparators) {
  DecimalSeparator = ',';
  ThousandSeparator = '.';
  fill({"1.500,00", "900", "2.000", "999,99"});
  condition(1, ">1000");
  grid->SetFilterActive(true);
  EXPECT_EQ(shown(grid, 1), (std::vector<std::string>{"1.500,00", "2.000"}));
}

// Prefix and suffix come off before the number is read, so "$99,5 kg" is 99.5. The AND join keeps
// 12 and 99.5 and drops 9 and 150.
TEST_F(FilterTest, PrefixAndSuffixLeaveTheNumber) {
  DecimalSeparator = ',';
  fill({"$12 kg", "$9 kg", "$150 kg", "$99,5 kg"});
  TFilterData* fd = condition(1, ">10");
  fd->Prefix = "$";
  fd->Suffix = " kg";
  fd = condition(1, "<100", foAND);
  fd->Prefix = "$";
  fd->Suffix = " kg";
  grid->SetFilterActive(true);
  EXPECT_EQ(shown(grid, 1), (std::vector<std::string>{"$12 kg", "$99,5 kg"}));
}

// With the first condition not short, a failed "a*" no longer rules a row out. OR with "*b" keeps
// rows 0, 1 and 2, and only "zx" fails both.
TEST_F(FilterTest, NoneJoinLetsTheLastConditionDecideWhenTheFirstIsNotShort) {
  fill({"ab", "ax", "zb", "zx"});
  condition(1, "a*", foNONE);
  condition(1, "*b", foOR);
  grid->SetFilterActive(true);
  EXPECT_EQ(shown(grid, 2), (std::vector<std::string>{"0", "1", "2"}));
}

// The checkbox, the pie, the row height and column 0 all sit on row 2 or 4, the rows the filter
// hides. Those rows must come back with all of them.
TEST_F(FilterTest, HiddenRowsComeBackWithEverythingTheyHeld) {
  fill({"keep", "drop", "keep", "drop"});
  grid->AddCheckBox(1, 2, true, false);
  grid->AddProgressPie(2, 4, clRed, 70);
  grid->setRowHeights(2, 33);
  grid->setCells(0, 2, "side");
  condition(1, "keep");
  grid->SetFilterActive(true);
  EXPECT_EQ(shown(grid, 2), (std::vector<std::string>{"0", "2"}));
  EXPECT_EQ(grid->NumHiddenRows(), 2);
  // Sorting while filtered leaves the hidden rows alone.
  grid->SortSettings.Column = 2;
  grid->SortSettings.Direction = sdDescending;
  grid->QSort();
  EXPECT_EQ(shown(grid, 2), (std::vector<std::string>{"2", "0"}));
  // The hidden rows return to their former indexes 2 and 4 even though the kept rows were sorted
  // in between.
  grid->SetFilterActive(false);
  EXPECT_EQ(grid->NumHiddenRows(), 0);
  ASSERT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->Cells(1, 2), "drop");
  EXPECT_EQ(grid->Cells(0, 2), "side");
  EXPECT_TRUE(grid->HasCheckBox(1, 2));
  EXPECT_EQ(grid->RowHeights(2), 33);
  EXPECT_EQ(grid->GetCellType(2, 4), ctProgressPie);
  EXPECT_EQ(grid->Cells(1, 4), "drop");
}

// Condition "z" matches no row, so every data row goes. A second switch-on must leave the count
// alone, and switching off must give back four rows and both fixed rows.
TEST_F(FilterTest, SwitchingOnTwiceChangesNothingAndOffRestoresTheFixedRows) {
  fill({"a", "b", "c"});
  grid->setFixedRows(2);
  condition(1, "z");
  grid->SetFilterActive(true);
  const int rows = grid->RowCount();
  grid->SetFilterActive(true);
  EXPECT_EQ(grid->RowCount(), rows);
  grid->SetFilterActive(false);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->FixedRows(), 2);
  EXPECT_FALSE(grid->FilterActive());
}

// With no conditions nothing is hidden. The handler only narrows the verdict it receives, so row 2
// ("b") alone is dropped.
TEST_F(FilterTest, EmptyFilterKeepsEveryRowUnlessTheWindowSaysOtherwise) {
  fill({"a", "b", "c"});
  grid->SetFilterActive(true);
  EXPECT_EQ(grid->NumHiddenRows(), 0);
  grid->SetFilterActive(false);
  grid->OnCustomFilter = [](TObject*, int row, bool& allow) { allow = allow && row != 2; };
  grid->SetFilterActive(true);
  EXPECT_EQ(shown(grid, 1), (std::vector<std::string>{"a", "c"}));
}

// Four rows give one report per row in quarters, then one more 100 at the end.
TEST_F(FilterTest, ProgressEndsAtAHundredAndIsNotSentWithoutRows) {
  fill({"a", "b", "c", "d"});
  std::vector<int> progress;
  grid->OnFilterProgress = [&](TObject*, std::int16_t p) { progress.push_back(p); };
  condition(1, "b");
  grid->SetFilterActive(true);
  EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100, 100}));
  grid->SetFilterActive(false);
  progress.clear();
  // One heading and one footer row: nothing to filter.
  grid->SetRowCountEx(2);
  grid->FloatingFooter.FooterStyle = fsFixedLastRow;
  grid->SetFloatingFooterVisible(true);
  ASSERT_EQ(grid->FixedFooters(), 1);
  grid->SetFilterActive(true);
  EXPECT_TRUE(progress.empty());
  grid->SetFilterActive(false);
}

// Assign copies every field. Assigning from a plain TObject must leave b as it was, which the
// unchanged Column shows.
TEST_F(FilterTest, ConditionsCopyFromEachOther) {
  TFilterData a;
  a.Column = 3;
  a.Condition = ">5";
  a.CaseSensitive = false;
  a.Prefix = "$";
  a.Suffix = "kg";
  a.Operation = foXOR;
  a.Data = fcStripHTML;
  TFilterData b;
  b.Assign(&a);
  EXPECT_EQ(b.Column, 3);
  EXPECT_EQ(b.Condition, ">5");
  EXPECT_FALSE(b.CaseSensitive);
  EXPECT_EQ(b.Prefix, "$");
  EXPECT_EQ(b.Suffix, "kg");
  EXPECT_EQ(b.Operation, foXOR);
  EXPECT_EQ(b.Data, fcStripHTML);
  TObject other;
  b.Assign(&other);
  EXPECT_EQ(b.Column, 3);
}

}  // namespace
