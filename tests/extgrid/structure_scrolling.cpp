// Column stretching fills the client width with one column.
#include "tests/extgrid/support.h"

namespace {

class StretchTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetBounds(0, 0, 400, 200);
  }
};

TEST_F(StretchTest, OneColumnTakesTheWholeClientWidth) {
  grid->SetColCountEx(1);
  grid->setFixedCols(0);
  grid->ColumnSize.Stretch = true;
  grid->StretchColumn(-1);
  EXPECT_EQ(grid->ColWidths(0), grid->ClientWidth());
}

TEST_F(StretchTest, TheStretchedColumnEndsOnePixelShort) {
  grid->SetColCountEx(3);
  for (int c = 0; c < 3; ++c) grid->setColWidths(c, 20);
  grid->ColumnSize.Stretch = true;
  grid->StretchColumn(-1);
  EXPECT_EQ(grid->ColWidths(2), grid->ClientWidth() - 40 - 1);
  EXPECT_TRUE(grid->ColumnStretched());
}

TEST_F(StretchTest, WideOtherColumnsFallBackToTheDefaultWidth) {
  grid->SetColCountEx(3);
  grid->setColWidths(0, 50);
  grid->setColWidths(1, grid->ClientWidth());
  grid->ColumnSize.Stretch = true;
  grid->StretchColumn(2);
  EXPECT_EQ(grid->ColWidths(2), grid->DefaultColWidth());
}

TEST_F(StretchTest, AColumnPastTheEndIsLeftAlone) {
  grid->ColumnSize.Stretch = true;
  const int w = grid->ColWidths(grid->ColCount() - 1);
  EXPECT_NO_THROW(grid->StretchColumn(grid->ColCount()));
  EXPECT_EQ(grid->ColWidths(grid->ColCount() - 1), w);
}

}  // namespace
