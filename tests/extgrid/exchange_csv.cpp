// Delimited text files read into the grid: the delimiter guess, quoting, line breaks, the rows
// read, progress, and files that must leave the grid alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "extgrid/exchange/csv.h"
#include "platform/fileutils.h"
#include "tests/extgrid/support.h"
#include "tests/support/bounded.h"

namespace {

// `line2` is only passed when `hasLine2` is set; otherwise a null pointer is passed. `expected` is
// '\0' when no candidate delimiter is found.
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

// DetectCSVDelimiter is a free function, so these cases need no grid fixture.
class DelimiterTest : public ::testing::TestWithParam<DelimiterCase> {};

TEST_P(DelimiterTest, IsGuessedFromTheFirstTwoLines) {
  const DelimiterCase& c = GetParam();
  // The second line goes in as a pointer, so a one-line file passes nullptr rather than an empty
  // string.
  EXPECT_EQ(DetectCSVDelimiter(c.line1, c.hasLine2 ? &c.line2 : nullptr), c.expected);
}

// In "a;b,c", with the same on the next line, ';' and ',' tie with one each and the comma wins.
// "a\tb\tc,d" counts two tabs against one comma. With unequal lines, '|' with 3 in the first line
// beats ',' with 1 in the second. Lines without any candidate give '\0'.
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
      // Each instantiated test is named after its case so a failure names the input.
      return std::string(info.param.name);
    });

// `java` makes SplitCSVLine read '~' as a line break and a lone '^' as an empty field, as the
// JavaTildeAndCaret case shows.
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
  // Every case is split with ';' as the delimiter, and `fields` starts empty.
  SplitCSVLine(GetParam().line, ';', GetParam().java, fields);
  EXPECT_EQ(fields, GetParam().fields);
}

// A trailing delimiter adds no field. Text after a closing quote is dropped. An unclosed quote
// gives an empty field and reading goes on at the next delimiter, so "\"ab;cd" yields "" and "cd".
// A vertical tab becomes CR LF.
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

// Write stores the bytes under a relative name and returns that name, so it can go straight into
// LoadFromCSV. A failed write fails the test but still returns the name.
class CsvGridTest : public ExtGridTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(ReplaceFileBytes(name, bytes));
    return name;
  }
};

// With one fixed row and one fixed column and SaveFixedCells off, reading starts at (1, 1). The
// widest line has 3 fields, needing columns 1..3, so ColCount is 4. Three lines fill rows 1..3, so
// RowCount shrinks from 50 to 4. Progress comes once per line: 33, 67, 100.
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
  // LoadFirstRow off skips "head,er". A maxRows of 2 reads only "1,2" and "3,4", into rows 0 and
  // 1, leaving RowCount 2.
  grid->LoadFromCSV(Write("data.csv", "head,er\r\n1,2\r\n3,4\r\n5,6\r\n"), 2);
  EXPECT_EQ(grid->Cells(0, 0), "1");
  EXPECT_EQ(grid->Cells(1, 1), "4");
  EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(CsvGridTest, EveryValuePassesTheLoadEvent) {
  // OnLoadCell sees each value before it is stored, so "y" is stored as "<y>".
  grid->OnLoadCell = [](TObject*, int, int, std::string& v) { v = "<" + v + ">"; };
  grid->LoadFromCSV(Write("data.csv", "x,y\r\n"));
  EXPECT_EQ(grid->Cells(1, 0), "<y>");
}

// A missing file throws EExtGridError naming the file. A line with one field too many also throws,
// and both failures leave the cell, ColCount and RowCount as they were.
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
  // Each "x," adds one field and the trailing comma adds none, giving kMaxImportCols + 1 fields,
  // one over the limit.
  for (int i = 0; i < TExtStringGrid::kMaxImportCols + 1; ++i) wide += "x,";
  EXPECT_THROW(grid->LoadFromCSV(Write("wide.csv", wide + "\r\n")), EExtGridError);
  EXPECT_EQ(grid->Cells(1, 1), "keep");
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(grid->RowCount(), 3);
}

// /dev/zero, a FIFO and a directory each give "Cannot open file". The three loads run inside
// RunWithMemoryBound with 256 << 20 bytes (256 MiB).
TEST_F(CsvGridTest, ADeviceAFifoOrADirectoryIsNoFileToRead) {
  grid->SetColCountEx(3);
  grid->SetRowCountEx(3);
  grid->setCells(1, 1, "keep");
  ASSERT_EQ(::mkfifo("data.csv", 0600), 0);
  ASSERT_EQ(::mkdir("dir.csv", 0700), 0);
  const std::string answer = RunWithMemoryBound(256u << 20, [&]() -> std::string {
    std::string errors;
    for (const std::string name : {"/dev/zero", "data.csv", "dir.csv"}) {
      try {
        grid->LoadFromCSV(name);
        // A load that does not throw is recorded as "read name;" so it shows in the compared text.
        errors += "read " + name + ";";
      } catch (const EExtGridError& e) {
        errors += std::string(e.what()) + ";";
      }
    }
    // The collected messages are returned only if the grid is unchanged; otherwise "grid changed"
    // replaces them.
    return grid->Cells(1, 1) == "keep" && grid->ColCount() == 3 ? errors : "grid changed";
  });
  EXPECT_EQ(answer,
            "Cannot open file /dev/zero;Cannot open file data.csv;Cannot open file dir.csv;");
}

// Quoted fields that hold line breaks, as every CSV writer puts them: the field goes on over the
// next physical lines, its line breaks (CR LF, LF or CR in the file) kept as the grid's CR LF.
// A quote that the file never closes splits nothing: the file reads as it did.
struct QuotedBreakCase {
  // `file` is the whole file's bytes. `rows` is every cell of every grid row after the load,
  // starting at (0, 0).
  const char* name;
  std::string file;
  std::vector<std::vector<std::string>> rows;
};

void PrintTo(const QuotedBreakCase& c, std::ostream* os) {
  *os << c.name;
}

class QuotedBreakTest : public CsvGridTest,
                        public ::testing::WithParamInterface<QuotedBreakCase> {};

// The whole grid is read back, so extra rows or columns would also fail the comparison.
TEST_P(QuotedBreakTest, RowsAndCellsAsWritten) {
  const QuotedBreakCase& c = GetParam();
  grid->SetColCountEx(1);  // only widened by the file
  grid->LoadFromCSV(Write("data.csv", c.file));
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < grid->RowCount(); ++r) {
    rows.emplace_back();
    for (int col = 0; col < grid->ColCount(); ++col) rows.back().push_back(grid->Cells(col, r));
  }
  EXPECT_EQ(rows, c.rows);
}

// A break inside quotes stays in the field as CR LF, so "x\n\ny" becomes "x\r\n\r\ny". Delimiters
// and a doubled quote inside the continued field are kept as text. An unclosed quote falls back to
// splitting line by line, giving "" and "c".
INSTANTIATE_TEST_SUITE_P(Files, QuotedBreakTest,
                         ::testing::Values(
                             QuotedBreakCase{
                                 "BreakInAMiddleField",
                                 "a;b;c\r\n1;\"dwie\r\nlinie\";3\r\n4;5;6\r\n",
                                 {{"a", "b", "c"}, {"1", "dwie\r\nlinie", "3"}, {"4", "5", "6"}}},
                             QuotedBreakCase{"LoneLineFeedsAndTheLastField",
                                             "a,b\n1,\"x\n\ny\"\n2,3\n",
                                             {{"a", "b"}, {"1", "x\r\n\r\ny"}, {"2", "3"}}},
                             QuotedBreakCase{"DoubledQuoteBeforeTheBreak",
                                             "a;b\r\n\"12\"\"\r\ncali\";z\r\n",
                                             {{"a", "b"}, {"12\"\r\ncali", "z"}}},
                             QuotedBreakCase{"DelimiterInsideTheContinuedField",
                                             "a;b\r\n\"p;\r\nq;r\";s\r\n",
                                             {{"a", "b"}, {"p;\r\nq;r", "s"}}},
                             QuotedBreakCase{"NeverClosedReadsAsBefore",
                                             "a;b\r\n\"open;c\r\nd;e\r\n",
                                             {{"a", "b"}, {"", "c"}, {"d", "e"}}},
                             QuotedBreakCase{"ClosedQuotesReadAsBefore",
                                             "\"a\";\"b;c\"\r\n\"\"\"q\"\"\";x\r\n",
                                             {{"a", "b;c"}, {"\"q\"", "x"}}}),
                         [](const ::testing::TestParamInfo<QuotedBreakCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
