// Copy, cut and paste through the clipboard: the text placed, the cells pasted, the smart
// paste's series, and the cell stream between two grids.
#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "tests/extgrid/support.h"

namespace {

// Fixture with 5 columns and 8 rows and editing switched on, because the paste and cut tests write
// into and empty cells. It also pins the decimal separator, short date format and date separator
// globals, so the smart paste series read "1.5" and "31.01.2024" as written. TearDown restores the
// saved values so no other test sees them.
class ClipboardTest : public ExtGridTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, because it makes the grid that every following line changes.
    ExtGridTest::SetUp();
    grid->SetColCountEx(5);
    grid->SetRowCountEx(8);
    TGridOptions o = grid->Options();
    o.Include(goEditing);
    grid->setOptions(o);
    // The three globals are saved before they are overwritten so that TearDown can put them back.
    savedSep_ = DecimalSeparator;
    savedFmt_ = ShortDateFormat;
    savedDateSep_ = DateSeparator;
    DecimalSeparator = '.';
    ShortDateFormat = "dd.MM.yyyy";
    DateSeparator = '.';
  }
  void TearDown() override {
    // The globals are restored before the base TearDown runs, while this fixture's saved copies
    // are still at hand.
    DecimalSeparator = savedSep_;
    ShortDateFormat = savedFmt_;
    DateSeparator = savedDateSep_;
    ExtGridTest::TearDown();
  }
  // Arguments go in TGridRect's order: left, top, right, bottom. Select(1, 1, 2, 2) is the 2x2
  // block at column 1, row 1.
  void Select(int l, int t, int r, int b) { grid->SetSelectionEx(TGridRect{l, t, r, b}); }
  // Cells of column c from row `from` to row `to`, both ends included, so Column(1, 6, 9) gives
  // four values.
  std::vector<std::string> Column(int c, int from, int to) {
    std::vector<std::string> v;
    for (int r = from; r <= to; ++r) v.push_back(grid->Cells(c, r));
    return v;
  }

 private:
  // These defaults are always overwritten in SetUp before any test reads them.
  char savedSep_ = ',';
  std::string savedFmt_;
  char savedDateSep_ = '.';
};

// One cell is copied as bare text. A 2x2 block puts a tab between fields and CR LF after every
// row, the last row included.
TEST_F(ClipboardTest, CopiedTextHasTabsAndLineEndsOnlyForSeveralRows) {
  grid->setCells(1, 1, "a");
  grid->setCells(2, 1, "b");
  grid->setCells(1, 2, "c");
  grid->setCells(2, 2, "d");
  Select(1, 1, 1, 1);
  grid->CopySelectionToClipboard();
  EXPECT_EQ(ClipboardAsText(), "a");
  Select(1, 1, 2, 2);
  grid->CopySelectionToClipboard();
  EXPECT_EQ(ClipboardAsText(), "a\tb\r\nc\td\r\n");
}

// A multi-line cell is quoted and its CR LF becomes a lone LF. With CopyHTMLTagsToClipboard off,
// "<B>x</B>" loses its tags and gives "x".
TEST_F(ClipboardTest, MultiLineAndTaggedCellsAreCopiedAsTheirPlainForms) {
  grid->setCells(1, 1, "a\r\nb");
  grid->Navigation.CopyHTMLTagsToClipboard = false;
  grid->setCells(2, 1, "<B>x</B>");
  Select(1, 1, 1, 1);
  grid->CopySelectionToClipboard();
  EXPECT_EQ(ClipboardAsText(), "\"a\nb\"");
  Select(2, 1, 2, 1);
  grid->CopySelectionToClipboard();
  EXPECT_EQ(ClipboardAsText(), "x");
}

TEST_F(ClipboardTest, RichTextCellsGoOutAsPlainTextBesideTheirRichText) {
  // The RTF text is compared as a whole and is never taken apart here.
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 M\\'b9ka\\par cukier}";
  grid->setCells(1, 1, rtf);
  grid->Navigation.AllowRTFClipboard = true;
  Select(1, 1, 1, 1);
  // With AllowRTFClipboard the copy holds two formats: plain text with the paragraph as CR LF, and
  // "Rich Text Format" holding the cell's RTF followed by one NUL byte.
  grid->CopySelectionToClipboard();
  EXPECT_EQ(ClipboardAsText(), "Mąka\r\ncukier");
  EXPECT_EQ(ClipboardFormatBytes("Rich Text Format"), rtf + '\0');

  // With ExcelClipboardFormat and Multilinecells, the line break is written as a vertical tab
  // (0x0B) and the whole field is quoted.
  grid->ExcelClipboardFormat = true;
  grid->Multilinecells = true;
  grid->CopySelectionToClipboard();
  EXPECT_EQ(ClipboardAsText(),
            "\"Mąka\x0B"
            "cukier\"");

  // The rich text, not its plain form, is what a paste takes when it is there.
  Select(3, 4, 3, 4);
  grid->PasteSelectionFromClipboard();
  EXPECT_EQ(grid->Cells(3, 4), rtf);
}

// PasteText returns the number of pieces. "a\tb\r\nc\td\r\n" gives 4 cells plus the empty
// remainder after the last CR LF, which makes 5, and that remainder writes nothing, so cell (1, 4)
// stays empty. "one" gives 1. A paste at the fixed cell (0, 0) is counted but not written.
TEST_F(ClipboardTest, PasteFillsCellsAndCountsTheTrailingRemainder) {
  EXPECT_EQ(grid->PasteText(1, 2, "a\tb\r\nc\td\r\n"), 5);
  EXPECT_EQ(grid->Cells(1, 2), "a");
  EXPECT_EQ(grid->Cells(2, 3), "d");
  EXPECT_EQ(grid->Cells(1, 4), "");
  EXPECT_EQ(grid->PasteText(3, 3, "one"), 1);
  EXPECT_EQ(grid->Cells(3, 3), "one");
  EXPECT_EQ(grid->PasteText(0, 0, "fixed"), 1);  // counted, but a fixed cell takes no paste
  EXPECT_EQ(grid->Cells(0, 0), "");
}

// A row copied or cut and pasted over a full row: the empty cells of the source, the last one
// included (a one-row copy ends without a line end), empty the target's.
TEST_F(ClipboardTest, APastedRowCarriesEveryCellOfTheSourceEmptyOnesIncluded) {
  // In each source the empty cell sits in a different place (first, middle or last), so any empty
  // cell the paste skipped would show up.
  const std::vector<std::vector<std::string>> sources{
      {"a", "b", "c", ""}, {"a", "", "", ""}, {"", "", "", "d"}, {"", "b", "", ""}};
  // Both copy and cut are checked, because a cut also empties the source row before the paste.
  for (const bool cut : {false, true}) {
    for (const std::vector<std::string>& source : sources) {
      for (int c = 1; c <= 4; ++c) {
        grid->setCells(c, 1, source[static_cast<size_t>(c - 1)]);
        // Row 5 is prefilled with "oldN", so a source cell the paste failed to carry over shows up
        // as its old value.
        grid->setCells(c, 5, "old" + std::to_string(c));
      }
      Select(1, 1, 4, 1);
      if (cut)
        grid->CutSelectionToClipboard();
      else
        grid->CopySelectionToClipboard();
      Select(1, 5, 1, 5);
      grid->PasteSelectionFromClipboard();
      std::vector<std::string> pasted;
      for (int c = 1; c <= 4; ++c) pasted.push_back(grid->Cells(c, 5));
      // The clipboard text is printed on failure to show what the copy placed.
      EXPECT_EQ(pasted, source) << (cut ? "cut " : "copied ") << ClipboardAsText();
    }
  }
}

// ColCount 5 gives columns 0..4, so from (4, 7) only "x" fits. "y" would need column 5 and "z"
// would need row 8, and with growth off neither is written. Once column growth is on, "1\t2\t3" at
// column 4 needs columns 4..6, so ColCount becomes 7.
TEST_F(ClipboardTest, PasteGrowsOnlyWhenAllowedAndNeverWritesOutside) {
  grid->Navigation.AllowClipboardColGrow = false;
  grid->Navigation.AllowClipboardRowGrow = false;
  grid->PasteText(4, 7, "x\ty\r\nz\r\n");
  EXPECT_EQ(grid->Cells(4, 7), "x");
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->RowCount(), 8);
  grid->Navigation.AllowClipboardColGrow = true;
  grid->PasteText(4, 1, "1\t2\t3");
  EXPECT_EQ(grid->ColCount(), 7);
  EXPECT_EQ(grid->Cells(6, 1), "3");
}

// Four lines pasted at row 6 need rows 6..9, so RowCount goes from 8 to 10. The count is 6: the
// cells a, x, b, c and d, plus the trailing remainder.
TEST_F(ClipboardTest, PasteGrowsTheGridForItsLinesAndFillsTheRowsItAdded) {
  EXPECT_EQ(grid->PasteText(1, 6, "a\tx\r\nb\r\nc\r\nd\r\n"), 6);
  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(Column(1, 6, 9), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(grid->Cells(2, 6), "x");
  // A text that fits adds no row.
  EXPECT_EQ(grid->PasteText(1, 1, "e\r\nf"), 2);
  EXPECT_EQ(grid->RowCount(), 10);
}

// The event runs for each cell. Column 2 is refused, so it stays empty even though "!" is appended
// to its value. The other cells take the changed value.
TEST_F(ClipboardTest, TheBeforePasteEventCanRefuseOrChangeAValue) {
  grid->OnClipboardBeforePasteCell = [](TObject*, int ACol, int, std::string& v, bool& allow) {
    if (ACol == 2) allow = false;
    v += "!";
  };
  grid->PasteText(1, 1, "a\tb\tc");
  EXPECT_EQ(grid->Cells(1, 1), "a!");
  EXPECT_EQ(grid->Cells(2, 1), "");
  EXPECT_EQ(grid->Cells(3, 1), "c!");
}

// Both cells go into the clipboard text, but cell (2, 1) is read-only and OnCanEditCell denies
// column 2, so only (1, 1) is emptied.
TEST_F(ClipboardTest, CutEmptiesOnlyEditableCells) {
  grid->setCells(1, 1, "a");
  grid->setCells(2, 1, "b");
  grid->GetCellProperties(2, 1)->setReadOnly(true);
  grid->OnCanEditCell = [](TObject*, int, int ACol, bool& can) { can = ACol != 2; };
  Select(1, 1, 2, 1);
  grid->CutSelectionToClipboard();
  EXPECT_EQ(ClipboardAsText(), "a\tb");
  EXPECT_EQ(grid->Cells(1, 1), "");
  EXPECT_EQ(grid->Cells(2, 1), "b");
}

// One smart paste case: `name` becomes the test name, `pasted` is the clipboard text, and
// `expected` is column 1 from row 1 to row 5.
struct SeriesCase {
  const char* name;
  std::string pasted;
  std::vector<std::string> expected;
};

// Makes gtest print the case by its name when a test fails, instead of dumping the struct's bytes.
void PrintTo(const SeriesCase& c, std::ostream* os) {
  *os << c.name;
}

class SmartPasteTest : public ClipboardTest, public ::testing::WithParamInterface<SeriesCase> {};

// With AllowSmartClipboard on, a short clipboard text fills all five selected rows of column 1 by
// continuing its series.
TEST_P(SmartPasteTest, FillsTheSelectedColumn) {
  grid->Navigation.AllowSmartClipboard = true;
  ClipboardSetAsText(GetParam().pasted);
  Select(1, 1, 1, 5);
  grid->PasteSelectionFromClipboard();
  EXPECT_EQ(Column(1, 1, 5), GetParam().expected);
}

// The numbers step by their difference, 1 for whole numbers and 0.5 for decimals, with decimals
// shown to two places. The dates 31.01 and 29.02 differ in day and month, so the step is their
// 29-day gap: 29.03, then 27.04, then 26.05. Equal days step one month. Texts repeat their
// pattern, and a single value is repeated.
INSTANTIATE_TEST_SUITE_P(
    Series, SmartPasteTest,
    ::testing::Values(
        SeriesCase{"WholeNumbers", "1\r\n2\r\n", {"1", "2", "3", "4", "5"}},
        SeriesCase{"Decimals", "1.5\r\n2\r\n", {"1.50", "2.00", "2.50", "3.00", "3.50"}},
        SeriesCase{"DaysWhenMonthAndDayDiffer",
                   "31.01.2024\r\n29.02.2024\r\n",
                   {"31.01.2024", "29.02.2024", "29.03.2024", "27.04.2024", "26.05.2024"}},
        SeriesCase{"MonthsWhenOnlyTheMonthDiffers",
                   "15.01.2024\r\n15.02.2024\r\n",
                   {"15.01.2024", "15.02.2024", "15.03.2024", "15.04.2024", "15.05.2024"}},
        SeriesCase{"PatternOfTexts", "x\r\ny\r\n", {"x", "y", "x", "y", "x"}},
        SeriesCase{"OneValueIsRepeated", "7", {"7", "7", "7", "7", "7"}}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

// Without the smart paste, one value pasted over a 3x3 selection changes only its top-left cell.
TEST_F(ClipboardTest, WithoutTheSmartPasteOneValueChangesOneCell) {
  ClipboardSetAsText("7");
  Select(1, 1, 3, 3);
  grid->PasteSelectionFromClipboard();
  EXPECT_EQ(grid->Cells(1, 1), "7");
  EXPECT_EQ(grid->Cells(2, 2), "");
}

// The grid's own "TExtStringGrid Cells" format carries both values and cell properties. Pasted at
// (2, 2) of a 3-column grid, the 2-wide block needs column 3, so ColCount grows to 4, and the
// yellow brush arrives at (3, 3).
TEST_F(ClipboardTest, TheCellFormatCarriesCellsToAnotherGrid) {
  grid->Navigation.AllowFmtClipboard = true;
  grid->setCells(1, 1, "a");
  grid->setCells(2, 2, "b");
  grid->GetCellProperties(2, 2)->setBrushColor(clYellow);
  Select(1, 1, 2, 2);
  grid->CopySelectionToClipboard();
  EXPECT_TRUE(ClipboardHasFormat("TExtStringGrid Cells"));

  // A second grid on the same host receives the block.
  TExtStringGrid other(host.get());
  other.SetColCountEx(3);
  other.SetRowCountEx(3);
  TGridOptions o = other.Options();
  o.Include(goEditing);
  other.setOptions(o);
  other.Navigation.AllowFmtClipboard = true;
  other.SetSelectionEx(TGridRect{2, 2, 2, 2});
  other.PasteSelectionFromClipboard();
  EXPECT_EQ(other.Cells(2, 2), "a");
  EXPECT_EQ(other.Cells(3, 3), "b");
  EXPECT_EQ(other.GetCellProperties(3, 3)->BrushColor(), clYellow);
  EXPECT_EQ(other.ColCount(), 4);
}

// The cell format is cut short by 3 bytes and set beside the text "a". The paste throws, and
// neither the cell format nor the text lands: (3, 6) keeps "mine" and RowCount stays 8.
TEST_F(ClipboardTest, ABrokenCellFormatLeavesTheGridAsItWas) {
  grid->Navigation.AllowFmtClipboard = true;
  grid->setCells(1, 1, "a");
  grid->setCells(1, 2, "b");
  Select(1, 1, 1, 2);
  grid->CopySelectionToClipboard();
  std::string bytes = ClipboardFormatBytes("TExtStringGrid Cells");
  ClipboardSetFormats("a", {{"TExtStringGrid Cells", bytes.substr(0, bytes.size() - 3)}});
  grid->setCells(3, 6, "mine");
  grid->SetSelectionEx(TGridRect{3, 6, 3, 6});
  EXPECT_ANY_THROW(grid->PasteSelectionFromClipboard());
  EXPECT_EQ(grid->Cells(3, 6), "mine");
  EXPECT_EQ(grid->RowCount(), 8);
}

// The floating footer's row takes no pasted cells, as it takes no pasted text: a block of the
// grid's own format that would reach it is refused whole; with row growth rows come in above it.
TEST_F(ClipboardTest, TheCellFormatNeverWritesTheFootersRow) {
  // Six rows, so row 5, holding "Razem", is the last row and is treated as the footer's row once
  // the floating footer is shown. Row growth is off for the first pastes.
  grid->SetRowCountEx(6);
  grid->Navigation.AllowFmtClipboard = true;
  grid->Navigation.AllowClipboardAlways = true;
  grid->Navigation.AllowClipboardRowGrow = false;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 3; ++c) grid->setCells(c, r, std::to_string(c) + "/" + std::to_string(r));
  grid->setCells(1, 5, "Razem");
  grid->SetFloatingFooterVisible(true);
  // The copied block is 3 columns by 2 rows, rows 1 and 2.
  Select(1, 1, 3, 2);
  grid->CopySelectionToClipboard();
  Select(1, 4, 1, 4);
  // Pasted at row 4, the block would reach row 5, the footer's row, so the paste throws and even
  // row 4 keeps "1/4".
  EXPECT_ANY_THROW(grid->PasteSelectionFromClipboard());
  EXPECT_EQ(Column(1, 4, 5), (std::vector<std::string>{"1/4", "Razem"}));
  EXPECT_EQ(Column(3, 4, 5), (std::vector<std::string>{"3/4", "3/5"}));
  EXPECT_EQ(grid->RowCount(), 6);
  // A block that stands above the footer's row is pasted.
  Select(1, 3, 1, 3);
  grid->PasteSelectionFromClipboard();
  EXPECT_EQ(Column(1, 3, 5), (std::vector<std::string>{"1/1", "1/2", "Razem"}));
  // With row growth on, the same paste at row 4 adds one row, giving RowCount 7. The block fills
  // rows 4 and 5, and "Razem" moves to row 6.
  grid->Navigation.AllowClipboardRowGrow = true;
  Select(1, 4, 1, 4);
  grid->PasteSelectionFromClipboard();
  EXPECT_EQ(grid->RowCount(), 7);
  EXPECT_EQ(Column(1, 4, 6), (std::vector<std::string>{"1/1", "1/2", "Razem"}));
}

// PasteSize counts without a grid. X is the number of fields on a line, here 2. Y counts only the
// line ends that are followed by text: two CR LFs, but only the first has text after it, so Y is
// 1. "one" gives X 1 and Y 0.
TEST(PasteSizeTest, CountsFieldsAndLinesFollowedByText) {
  TPoint size;
  TExtStringGrid::PasteSize("a\tb\r\nc\td\r\n", size);
  EXPECT_EQ(size.X, 2);
  EXPECT_EQ(size.Y, 1);
  TExtStringGrid::PasteSize("one", size);
  EXPECT_EQ(size.X, 1);
  EXPECT_EQ(size.Y, 0);
}

}  // namespace
