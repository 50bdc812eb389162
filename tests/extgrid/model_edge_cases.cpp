// Cases where the grid answers as a user expects rather than as it once did: text is no
// number, a row colour taken back leaves the rest of the cells alone, merges cut by removed
// rows, a stretch column that no longer exists, and the first values of a new grid.
#include "tests/extgrid/paint_support.h"

namespace {

// One parsing case: the name for the test title, the cell text, whether it should parse, and the
// expected value.
struct FloatCase {
  const char* name;
  const char* text;
  bool number;
  double value;
};

// Makes gtest print a failing case by its name.
void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.name;
}

class FloatsOfText : public ExtGridTest, public ::testing::WithParamInterface<FloatCase> {};

// Parsable texts must yield their value. Any other text must throw EExtGridError with exactly this
// message, and a missing throw fails the case.
TEST_P(FloatsOfText, ReadsNumbersAndRefusesEverythingElse) {
  const FloatCase& c = GetParam();
  grid->setCells(1, 1, c.text);
  if (c.number) {
    EXPECT_DOUBLE_EQ(grid->GetFloats(1, 1), c.value);
  } else {
    try {
      grid->GetFloats(1, 1);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const EExtGridError& e) {
      EXPECT_STREQ(e.what(), "Cell does not contain a float value");
    }
  }
}

// Empty text and a lone "-" read as 0. A comma works as the decimal point, blanks are trimmed, and
// parentheses negate. Letters before or after digits, and two numbers joined by "-", are refused.
INSTANTIATE_TEST_SUITE_P(Texts, FloatsOfText,
                         ::testing::Values(FloatCase{"Empty", "", true, 0},
                                           FloatCase{"Minus", "-", true, 0},
                                           FloatCase{"DecimalComma", "12,5", true, 12.5},
                                           FloatCase{"Blanks", "  7 ", true, 7},
                                           FloatCase{"Bracketed", "(4)", true, -4},
                                           FloatCase{"Exponent", "1e3", true, 1000},
                                           FloatCase{"Letters", "abc", false, 0},
                                           FloatCase{"DigitsThenLetters", "12abc", false, 0},
                                           FloatCase{"LettersThenDigits", "zl12", false, 0},
                                           FloatCase{"TwoNumbers", "3-3", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class EdgeCases : public ExtGridTest {};

// Clearing the row colour with clNone resets each cell's colour. The check box state, the merge
// covering (4,3) and the read-only flag all survive.
TEST_F(EdgeCases, TakingBackARowColourKeepsCheckBoxesMergesAndReadOnly) {
  grid->AddCheckBox(2, 3, true, false);
  grid->MergeCells(3, 3, 2, 1);
  grid->GetCellProperties(1, 3)->setReadOnly(true);
  grid->SetRowColor(3, 0x00FF00);
  EXPECT_EQ(grid->GetColors(1, 3), 0x00FF00);
  grid->SetRowColor(3, clNone);
  EXPECT_EQ(grid->GetColors(1, 3), clNone);
  EXPECT_EQ(grid->GetColors(2, 3), clNone);
  EXPECT_TRUE(grid->HasCheckBox(2, 3));
  bool state = false;
  EXPECT_TRUE(grid->GetCheckBoxState(2, 3, state));
  EXPECT_TRUE(state);
  EXPECT_TRUE(grid->IsMergedCell(4, 3));
  EXPECT_TRUE(grid->GetCellProperties(1, 3)->ReadOnly());
}

TEST_F(EdgeCases, ANewGridStartsWithTheDocumentedValues) {
  EXPECT_TRUE(grid->ColumnStretched());
  EXPECT_EQ(grid->BackGround.ColorTo, clBtnFace);
  std::vector<std::pair<int, int>> updates;
  grid->OnRowUpdate = [&](TObject*, int o, int n) { updates.push_back({o, n}); };
  // Moving to row 2 fires OnRowUpdate once, with -1 as the old row.
  grid->SetRowEx(2);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], std::make_pair(-1, 2));
}

// The 2x2 merge at (1,3) spans rows 3 and 4, and shrinking to four rows cuts it. Splitting must
// not leave property objects in row 4, which is checked once the row returns.
TEST_F(EdgeCases, SplittingARangeThatRunsPastTheGridCreatesNothingOutsideIt) {
  grid->SetRowCountEx(5);
  grid->MergeCells(1, 3, 2, 2);
  grid->ClearPropRect(1, 4, 2, 4);
  grid->SetRowCountEx(4);
  grid->SplitCells(1, 3);
  EXPECT_FALSE(grid->IsMergedCell(1, 3));
  grid->SetRowCountEx(5);
  EXPECT_FALSE(grid->HasCellProperties(1, 4));
  EXPECT_FALSE(grid->HasCellProperties(2, 4));
}

class EdgePaint : public ExtGridPaintTest {};

TEST_F(EdgePaint, ACoveredCellWhoseBaseLeftTheGridIsDrawnAsItself) {
  grid->MergeCells(1, 1, 2, 2);
  grid->setCells(2, 2, "sam");
  // The base row goes: the covered row below now points at a base above the grid's rows.
  grid->RemoveRows(0, 2);
  ASSERT_TRUE(grid->IsMergedNonBaseCell(2, 0));
  // The qualified call gives the cell's own unmerged rectangle, which the grid's CellRect must
  // match for this orphaned cell.
  const TRect own = grid->TStringGrid::CellRect(2, 0);
  const TRect r = grid->CellRect(2, 0);
  EXPECT_EQ(r.Left, own.Left);
  EXPECT_EQ(r.Top, own.Top);
  QImage img;
  EXPECT_NO_THROW(img = shot());
  EXPECT_FALSE(img.isNull());
}

}  // namespace
