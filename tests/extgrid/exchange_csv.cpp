// Delimited text files read into the grid: the delimiter guess, quoting, line breaks, the rows
// read, progress, and files that must leave the grid alone.
#include <gtest/gtest.h>

#include "extgrid/exchange/csv.h"
#include "platform/fileutils.h"
#include "tests/extgrid/support.h"

namespace {

struct DelimiterCase {
  const char* name;
  std::string line1;
  std::string line2;
  bool hasLine2;
  char expected;
};

void PrintTo(const DelimiterCase& c, std::ostream* os) {
  *os << c.name;
}

class DelimiterTest : public ::testing::TestWithParam<DelimiterCase> {};

TEST_P(DelimiterTest, IsGuessedFromTheFirstTwoLines) {
  const DelimiterCase& c = GetParam();
  EXPECT_EQ(DetectCSVDelimiter(c.line1, c.hasLine2 ? &c.line2 : nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DelimiterTest,
    ::testing::Values(DelimiterCase{"TieKeepsTheEarlierCandidate", "a;b,c", "d;e,f", true, ','},
                      DelimiterCase{"SemicolonInBothLines", "a;b;c", "d;e;f", true, ';'},
                      DelimiterCase{"TabOverAComma", "a\tb\tc,d", "e\tf\tg", true, '\t'},
                      // ";;" counts as no single occurrence, so the plain count decides.
                      DelimiterCase{"DoubledRunsCountInTheSecondPass", "a;;b", "c;;d", true, ';'},
                      DelimiterCase{"UnequalLinesTakeTheLargestCount", "a|b|c|d", "e,f", true, '|'},
                      DelimiterCase{"OneLineOnly", "1#2#3", "", false, '#'},
                      DelimiterCase{"NoCandidateAtAll", "abc", "def", true, '\0'}),
    [](const ::testing::TestParamInfo<DelimiterCase>& info) {
      return std::string(info.param.name);
    });

struct SplitCase {
  const char* name;
  std::string line;
  bool java;
  std::vector<std::string> fields;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheDecodedFields) {
  std::vector<std::string> fields;
  SplitCSVLine(GetParam().line, ';', GetParam().java, fields);
  EXPECT_EQ(fields, GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(
        SplitCase{"Plain", "a;b;c", false, {"a", "b", "c"}},
        SplitCase{"EmptyFieldsInside", "a;;c", false, {"a", "", "c"}},
        SplitCase{"TrailingDelimiterAddsNoField", "a;b;", false, {"a", "b"}},
        SplitCase{"QuotedWithDelimiter", "\"x;y\";z", false, {"x;y", "z"}},
        SplitCase{"DoubledQuoteInside", "\"say \"\"hi\"\"\";2", false, {"say \"hi\"", "2"}},
        SplitCase{"TextAfterClosingQuoteDropped", "\"ab\"cd;e", false, {"ab", "e"}},
        SplitCase{"NoClosingQuoteGivesEmpty", "\"ab;cd", false, {"", "cd"}},
        SplitCase{"LastFieldQuotedWithDelimiter", "a;\"b;c\"", false, {"a", "b;c"}},
        SplitCase{"VerticalTabIsALineBreak", "one\x0Btwo;3", false, {"one\r\ntwo", "3"}},
        SplitCase{"JavaTildeAndCaret", "l1~l2;^;x", true, {"l1\r\nl2", "", "x"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

class CsvGridTest : public ExtGridTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(ReplaceFileBytes(name, bytes));
    return name;
  }
};

TEST_F(CsvGridTest, ReadsRowsAndGrowsColumnsFromTheStartCell) {
  grid->SetColCountEx(2);
  grid->SetRowCountEx(50);
  grid->SaveFixedCells = false;
  grid->SetFixedRowsEx(1);
  grid->SetFixedColsEx(1);
  std::vector<short> progress;
  grid->OnFileProgress = [&](TObject*, short p) { progress.push_back(p); };
  grid->LoadFromCSV(Write("data.csv", "a;b;c\r\nd;\"e;f\"\r\ng\r\n"));
  EXPECT_EQ(grid->Cells(1, 1), "a");
  EXPECT_EQ(grid->Cells(3, 1), "c");
  EXPECT_EQ(grid->Cells(2, 2), "e;f");
  EXPECT_EQ(grid->Cells(1, 3), "g");
  EXPECT_EQ(grid->ColCount(), 4);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(progress, (std::vector<short>{33, 67, 100}));
}

TEST_F(CsvGridTest, SkipsTheFirstLineAndStopsAtMaxRows) {
  grid->LoadFirstRow = false;
  grid->LoadFromCSV(Write("data.csv", "head,er\r\n1,2\r\n3,4\r\n5,6\r\n"), 2);
  EXPECT_EQ(grid->Cells(0, 0), "1");
  EXPECT_EQ(grid->Cells(1, 1), "4");
  EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(CsvGridTest, EveryValuePassesTheLoadEvent) {
  grid->OnLoadCell = [](TObject*, int, int, std::string& v) { v = "<" + v + ">"; };
  grid->LoadFromCSV(Write("data.csv", "x,y\r\n"));
  EXPECT_EQ(grid->Cells(1, 0), "<y>");
}

TEST_F(CsvGridTest, AMissingOrTooLargeFileLeavesTheGridAlone) {
  grid->SetColCountEx(3);
  grid->SetRowCountEx(3);
  grid->setCells(1, 1, "keep");
  try {
    grid->LoadFromCSV("brak.csv");
    FAIL();
  } catch (const EExtGridError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file brak.csv");
  }
  std::string wide;
  for (int i = 0; i < TExtStringGrid::kMaxImportCols + 1; ++i) wide += "x,";
  EXPECT_THROW(grid->LoadFromCSV(Write("wide.csv", wide + "\r\n")), EExtGridError);
  EXPECT_EQ(grid->Cells(1, 1), "keep");
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(grid->RowCount(), 3);
}

}  // namespace
