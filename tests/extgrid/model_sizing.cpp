// Automatic sizing, integral height, views and the grid-level look settings.
#include "tests/extgrid/support.h"

namespace {

using SizingTest = ExtGridTest;

// After Loaded, automatic sizing of an empty row or column does not go below 22 for the height and
// 10 for the width.
TEST_F(SizingTest, LoadedLimitsKeepRowsAndColumnsFromShrinking) {
  grid->Loaded();
  grid->AutoSizeRow(2);
  EXPECT_GE(grid->RowHeights(2), 22);
  grid->AutoSizeCol(2);
  EXPECT_GE(grid->ColWidths(2), 10);
}

TEST_F(SizingTest, ColumnWidthFollowsTheWidestText) {
  grid->Loaded();
  grid->setCells(2, 3, "a rather long text in one cell");
  grid->AutoSizeCol(2);
  const int wide = grid->ColWidths(2);
  EXPECT_GT(wide, 64);
  grid->setCells(2, 3, "x");
  // With SizeGrowOnly the shorter text cannot narrow the column; once it is off, the same
  // AutoSizeCol shrinks it below the long text's width.
  grid->SizeGrowOnly = true;
  grid->AutoSizeCol(2);
  EXPECT_EQ(grid->ColWidths(2), wide) << "grow only";
  grid->SizeGrowOnly = false;
  grid->AutoSizeCol(2);
  EXPECT_LT(grid->ColWidths(2), wide);
}

TEST_F(SizingTest, AutoSizeColumnsPadsAndLeavesFixedColumns) {
  grid->Loaded();
  grid->setColWidths(0, 33);
  grid->setCells(1, 1, "abc");
  grid->AutoSizeColumns(false, 0);
  const int plain = grid->ColWidths(1);
  // The second argument is padding added on top of the measured width: the same column is exactly
  // 10 wider than with 0, while the fixed column 0 keeps the 33 it was given.
  grid->AutoSizeColumns(false, 10);
  EXPECT_EQ(grid->ColWidths(1), plain + 10);
  EXPECT_EQ(grid->ColWidths(0), 33);
}

// The handler gets the computed width by reference, and the value it leaves is the one the column
// takes.
TEST_F(SizingTest, UpdateColumnSizeEventCanChangeTheWidth) {
  grid->OnUpdateColumnSize = [](TObject*, int, int& w) { w = 123; };
  grid->AutoSizeCol(3);
  EXPECT_EQ(grid->ColWidths(3), 123);
}

TEST_F(SizingTest, RowHeightGrowsWithLines) {
  grid->Loaded();
  grid->setCells(1, 2, "one\rtwo\rthree\rfour");
  grid->AutoSizeRow(2);
  EXPECT_GT(grid->RowHeights(2), 22);
  // Four lines make the row taller than 22; MaxRowHeight then caps the same row at exactly 30.
  grid->MaxRowHeight = 30;
  grid->AutoSizeRow(2);
  EXPECT_EQ(grid->RowHeights(2), 30);
}

TEST_F(SizingTest, IntegralHeightCutsToWholeRows) {
  grid->SetDefRowHeightEx(22);
  grid->setBorderStyle(gbsSingle);
  grid->SetColCountEx(2);
  grid->SetIntegralHeight(true);
  // With 22-pixel rows and a single border, the 100 asked is cut down to 92 so that no partial row
  // shows.
  grid->SetBounds(0, 0, 400, 100);
  EXPECT_EQ(grid->Height(), 92);
}

TEST_F(SizingTest, ScrollInViewCentresAFarRow) {
  host->show();
  grid->SetRowCountEx(100);
  // The far row becomes the current one and sits in the middle of the view: with 10 visible rows
  // the top row would be 60 - 5 = 55.
  grid->ScrollInView(2, 60);
  EXPECT_EQ(grid->Row(), 60);
  const int vr = grid->VisibleRowCount();
  EXPECT_EQ(grid->TopRow(), 60 - vr / 2);
  grid->ScrollInView(2, 200);  // beyond the rows: nothing
  EXPECT_EQ(grid->Row(), 60);
}

TEST_F(SizingTest, ColumnSizeEventCanRefuseSizing) {
  host->show();
  grid->setOptions(grid->Options() + goColSizing);
  const TRect r = grid->CellRect(1, 0);
  TGridState state = gsNormal;
  int index = 0, pos = 0, ofs = 0;
  TGridDrawInfo info;
  grid->CalcDrawInfo(info);
  grid->CalcSizingState(r.Right, r.Top + 5, state, index, pos, ofs, info);
  EXPECT_EQ(state, gsColSizing);
  int asked = -1;
  // Refusing in OnColumnSize turns the same mouse point from gsColSizing into gsNormal, and the
  // handler is told column 1.
  grid->OnColumnSize = [&](TObject*, int c, bool& allow) {
    asked = c;
    allow = false;
  };
  grid->CalcSizingState(r.Right, r.Top + 5, state, index, pos, ofs, info);
  EXPECT_EQ(state, gsNormal);
  EXPECT_EQ(asked, 1);
}

// A system colour is stored resolved through ColorToRGB, while clNone is kept as it is.
TEST_F(SizingTest, KWZGradientStoresTheResolvedColour) {
  grid->SetKWZGradFrom(clBtnFace);
  EXPECT_EQ(grid->KWZGradFrom(), ColorToRGB(clBtnFace));
  grid->SetKWZGradMirrorTo(clNone);
  EXPECT_EQ(grid->KWZGradMirrorTo(), clNone);
}

// SetLook overwrites the gradient set just before with 0xFFFFFF and also sets the fixed line
// colour and the gradient's end.
TEST_F(SizingTest, LookResetsTheFixedGradient) {
  grid->SetKWZGradFrom(0x123456);
  grid->SetLook(glSoft);
  EXPECT_EQ(grid->KWZGradFrom(), 0xFFFFFFu);
  EXPECT_EQ(grid->GridFixedLineColor(), 0x808080u);
  EXPECT_EQ(grid->ControlLook.FixedGradientTo, clBtnFace);
}

TEST_F(SizingTest, CursorWriteIsRemembered) {
  grid->SetCursorEx(crHourGlass);
  EXPECT_EQ(grid->GetCursorEx(), crHourGlass);
}

}  // namespace
