// Typed cell views, formatting per cell and row, headers, the edit text and the selection text.
#include "tests/extgrid/support.h"

namespace {

// Each test may change the process-wide DecimalSeparator and ThousandSeparator, so the fixture
// saves both before the test and puts them back afterwards, keeping later tests on the values they
// started with.
class ValuesTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    savedDecimal = DecimalSeparator;
    savedThousand = ThousandSeparator;
  }
  // The separators are restored before the base teardown runs, so nothing run by the base teardown
  // sees a test's separators.
  void TearDown() override {
    DecimalSeparator = savedDecimal;
    ThousandSeparator = savedThousand;
    ExtGridTest::TearDown();
  }
  // These initial values are always overwritten in SetUp by the separators in force when the test
  // starts.
  char savedDecimal = '.';
  char savedThousand = ',';
};

TEST_F(ValuesTest, IntsReadWholeNumbersOnly) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading spaces and an explicit plus sign are accepted, and both an empty cell and a lone minus
  // read as 0.
  const Case good[] = {{"  12", 12}, {"", 0}, {"-", 0}, {"-7", -7}, {"+3", 3}};
  for (const Case& c : good) {
    grid->setCells(1, 1, c.text);
    EXPECT_EQ(grid->GetInts(1, 1), c.value) << c.text;
  }
  // Trailing letters, a decimal point, a trailing space or no digits at all must throw;
  // ADD_FAILURE runs only when GetInts returns instead of throwing.
  for (const char* bad : {"12a", "1.5", "12 ", "x"}) {
    grid->setCells(1, 1, bad);
    try {
      grid->GetInts(1, 1);
      ADD_FAILURE() << bad;
    } catch (const EExtGridError& e) {
      EXPECT_STREQ(e.what(), "Cell does not contain integer value");
    }
  }
  grid->SetInts(2, 2, -45);
  EXPECT_EQ(grid->Cells(2, 2), "-45");
}

TEST_F(ValuesTest, FloatsFollowTheLocaleSeparators) {
  DecimalSeparator = ',';
  ThousandSeparator = ' ';
  // With a comma as the decimal separator and a space for thousands, "1 234,5" reads as 1234.5.
  grid->setCells(1, 1, "1 234,5");
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, 1), 1234.5);
  // The written text is rounded to two decimals and uses the comma separator, so 3.14159 becomes
  // "3,14".
  grid->SetFloats(1, 2, 3.14159);
  EXPECT_EQ(grid->Cells(1, 2), "3,14");
  grid->setCells(1, 3, "-");
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, 3), 0);
  grid->setCells(1, 4, "1.2.3");
  try {
    grid->GetFloats(1, 4);
    ADD_FAILURE();
  } catch (const EExtGridError& e) {
    EXPECT_STREQ(e.what(), "Cell does not contain a float value");
  }
}

TEST_F(ValuesTest, FloatFormatWithAForeignConversionIsRefused) {
  // A format whose conversion is not a floating one makes SetFloats throw EConvertError before
  // anything is written, so the cell stays empty.
  grid->FloatFormat = "%s";
  EXPECT_THROW(grid->SetFloats(1, 1, 2.5), EConvertError);
  EXPECT_EQ(grid->Cells(1, 1), "");
}

TEST_F(ValuesTest, AllFloatsReadsHiddenRowsByTheirRealIndex) {
  DecimalSeparator = ',';
  ThousandSeparator = ' ';
  grid->setCells(1, 2, "2,5");
  grid->setCells(1, 3, "7");
  grid->setCells(1, 4, "x");
  grid->HideRows(2, 3);
  // GetAllFloats takes real row indexes, so hidden rows 2 and 3 still read 2.5 and 7.
  EXPECT_DOUBLE_EQ(grid->GetAllFloats(1, 2), 2.5);
  EXPECT_DOUBLE_EQ(grid->GetAllFloats(1, 3), 7);
  // Display row 2 is real row 4 now.
  EXPECT_THROW(grid->GetAllFloats(1, 4), EExtGridError);
  EXPECT_THROW(grid->GetFloats(1, 2), EExtGridError);
}

TEST_F(ValuesTest, WideCellsRoundTrip) {
  const std::u16string text = u"Za\u017c\u00f3\u0142\u0107 \u4e2d";
  grid->SetWideCells(2, 1, text);
  EXPECT_EQ(grid->GetWideCells(2, 1), text);
  EXPECT_TRUE(grid->IsWideCell(2, 1));
  // The stored text of a wide cell begins with the two characters "|\\", and IsWideCell is true
  // for it.
  EXPECT_EQ(grid->GridCells(2, 1).substr(0, 2), "|\\");
  grid->setCells(3, 1, "plain");
  EXPECT_FALSE(grid->IsWideCell(3, 1));
  // A plain cell that is not wide still reads back through GetWideCells as the same text.
  EXPECT_EQ(grid->GetWideCells(3, 1), u"plain");
}

TEST_F(ValuesTest, RowColorNoneTakesBackTheColourButNotFixedColumns) {
  grid->SetColors(0, 3, clRed);
  grid->SetColors(2, 3, clRed);
  // The row colour reaches column 1, which had no colour of its own, and overrides column 2's red.
  grid->SetRowColor(3, clGreen);
  EXPECT_EQ(grid->GetColors(2, 3), clGreen);
  EXPECT_EQ(grid->GetColors(1, 3), clGreen);
  grid->SetRowColor(3, clNone);
  EXPECT_EQ(grid->GetColors(0, 3), clRed) << "fixed column keeps its settings";
  EXPECT_EQ(grid->GetColors(2, 3), clNone);
}

TEST_F(ValuesTest, ReadingColorsCreatesNothingButReadOnlyDoes) {
  // Reading the colour of a cell with no properties returns clNone without creating any
  // properties; GetReadOnly does create them.
  EXPECT_EQ(grid->GetColors(2, 2), clNone);
  EXPECT_FALSE(grid->HasCellProperties(2, 2));
  EXPECT_FALSE(grid->GetReadOnly(2, 2));
  EXPECT_TRUE(grid->HasCellProperties(2, 2));
}

TEST_F(ValuesTest, ColumnHeadersReplaceRowZero) {
  for (int c = 0; c < 5; ++c) grid->setCells(c, 0, "old");
  // The source text holds a backslash followed by n, which the grid turns into a carriage return.
  // With three headers for five columns, columns 3 and 4 are cleared rather than left as "old".
  TStringList headers{"A", "two\\nlines", "C"};
  grid->SetColumnHeaders(headers);
  EXPECT_EQ(grid->Cells(0, 0), "A");
  EXPECT_EQ(grid->Cells(1, 0), "two\rlines");
  EXPECT_EQ(grid->Cells(2, 0), "C");
  EXPECT_EQ(grid->Cells(3, 0), "");
  EXPECT_EQ(grid->Cells(4, 0), "");
}

TEST_F(ValuesTest, RowHeadersAtRunTimeLeaveOtherRows) {
  // The second call sets only row 0's header, so rows 1 and 2 keep "b" and "c".
  grid->SetRowHeaders(TStringList{"a", "b", "c"});
  grid->SetRowHeaders(TStringList{"x"});
  EXPECT_EQ(grid->Cells(0, 0), "x");
  EXPECT_EQ(grid->Cells(0, 1), "b");
  EXPECT_EQ(grid->Cells(0, 2), "c");
}

TEST_F(ValuesTest, SelectedTextJoinsByTabAndLine) {
  grid->setCells(1, 1, "a");
  grid->setCells(2, 1, "b");
  grid->setCells(1, 2, "c");
  grid->setCells(2, 2, "d");
  grid->setSelection({1, 1, 2, 2});
  // Cells are joined by a tab and rows by CR LF, with nothing after the last cell.
  EXPECT_EQ(grid->SelectedText(), "a\tb\r\nc\td");
  EXPECT_TRUE(grid->IsSelected(2, 2));
  grid->setSelection({0, 0, 2, 2});
  EXPECT_FALSE(grid->IsSelected(0, 1)) << "fixed cells are never selected";
  EXPECT_FALSE(grid->IsSelected(1, 0));
}

TEST_F(ValuesTest, EditTextOfAMergedCellIsTheBaseCellsWithoutTags) {
  // Cell 2,1 is covered by the merge, so its edit text comes from base cell 1,1, with tags
  // stripped unless EditWithTags is set. SetEditText on the covered cell writes to the base cell.
  grid->setCells(1, 1, "<B>bold</B>");
  grid->MergeCells(1, 1, 2, 1);
  EXPECT_EQ(grid->GetEditText(2, 1), "bold");
  grid->EditWithTags = true;
  EXPECT_EQ(grid->GetEditText(2, 1), "<B>bold</B>");
  grid->SetEditText(2, 1, "new");
  EXPECT_EQ(grid->GridCells(1, 1), "new");
}

TEST_F(ValuesTest, CurrentCellReadsAndWritesTheMergeBase) {
  grid->MergeCells(1, 1, 2, 2);
  grid->setCells(1, 1, "base");
  grid->FocusCell(2, 2, true);
  EXPECT_EQ(grid->GetCurrentCell(), "base");
  grid->SetCurrentCell("changed");
  EXPECT_EQ(grid->GridCells(1, 1), "changed");
}

TEST_F(ValuesTest, VAlignmentFlagAndWordWrap) {
  grid->SetVAlignment(vtaCenter);
  EXPECT_EQ(grid->VAlignFlag(), 4u);
  grid->SetVAlignment(vtaBottom);
  EXPECT_EQ(grid->VAlignFlag(), 8u);
  grid->SetWordWrapEx(false);
  EXPECT_FALSE(grid->WordWrap());
  EXPECT_FALSE(grid->GetWordWrapEx());
}

TEST_F(ValuesTest, LookupItemsIgnoreNil) {
  TStringList items{"a", "b"};
  // Passing nullptr leaves the two items from the previous call in place instead of clearing them.
  grid->SetLookupItems(&items);
  grid->SetLookupItems(nullptr);
  EXPECT_EQ(grid->LookupItems().Count(), 2);
}

}  // namespace
