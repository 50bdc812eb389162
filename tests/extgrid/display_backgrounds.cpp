// Pictures and gradients behind the cells and beside them, and rotated cell text.
#include "tests/extgrid/paint_support.h"

namespace {

// Each test here paints a grid with no fixed rows or columns and then reads pixels back from the
// shot.
class DisplayBackgrounds : public ExtGridPaintTest {
 protected:
  void SetUp() override {
    ExtGridPaintTest::SetUp();
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    grid->setCol(3);  // the selected cell stays out of the probes
    grid->setRow(5);
  }
  // Fills the grid's background bitmap with one solid colour of w × h pixels, so any pixel of
  // colour c in a shot comes from the picture.
  void picture(int w, int h, TColor c) {
    TBitmap& b = grid->BackGround.Bitmap;
    b.SetSize(w, h);
    b.Canvas()->Brush()->setColor(c);
    b.Canvas()->FillRect(Rect(0, 0, w, h));
  }
  // Blue above 0xC0 and red below 0x60: clBlue passes, while clWhite fails on its red of 0xFF.
  static bool bluish(TColor c) { return GetBValue(c) > 0xC0 && GetRValue(c) < 0x60; }
};

// A 40 × 40 bdFixed picture covers only x in [Left, Left + 40) and y in [Top, Top + 40). At (-25,
// -25) it reaches just to 15, so (5, 5) is red and (20, 20) white. At (100, 30), x = 110 is red
// and x = 90 white.
TEST_F(DisplayBackgrounds, FixedPictureShowsOnlyWhereItLies) {
  picture(40, 40, clRed);
  grid->BackGround.Display = bdFixed;
  grid->BackGround.Cells = bcAll;
  struct Case {
    int left, top;
    TPoint inside, outside;
  };
  const Case cases[] = {
      {0, 0, {5, 5}, {50, 50}}, {-25, -25, {5, 5}, {20, 20}}, {100, 30, {110, 40}, {90, 40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
    grid->BackGround.Left = c.left;
    grid->BackGround.Top = c.top;
    const QImage img = shot();
    EXPECT_EQ(at(img, c.inside.X, c.inside.Y), clRed);
    EXPECT_EQ(at(img, c.outside.X, c.outside.Y), clWhite);
  }
}

TEST_F(DisplayBackgrounds, CellWithItsOwnColourHidesThePicture) {
  // At 400 × 200 the picture lies under every probed cell, so only the cell's own colour can make
  // (1, 1) differ from its neighbour.
  picture(400, 200, clRed);
  grid->BackGround.Display = bdFixed;
  grid->SetColors(1, 1, clYellow);
  const QImage img = shot();
  const TRect r = grid->CellRect(1, 1);
  EXPECT_EQ(at(img, r.Left + 5, r.Top + 5), clYellow);
  const TRect n = grid->CellRect(2, 1);
  EXPECT_EQ(at(img, n.Left + 5, n.Top + 5), clRed);
}

// A vertical gradient from white at the top to blue at the bottom, checked both beyond the last
// column and inside the cells.
TEST_F(DisplayBackgrounds, GradientRunsOverCellsAndTheEmptyArea) {
  grid->BackGround.Display = bdGradientVert;
  grid->BackGround.Color = clWhite;
  grid->BackGround.ColorTo = clBlue;
  const QImage img = shot();
  const int right = grid->CellRect(3, 0).Right;
  // Keeps the probe 10 px right of column 3 within the 400-pixel-wide shot.
  ASSERT_LT(right + 10, 400);
  EXPECT_GT(GetRValue(at(img, right + 10, 2)), 0xE0);
  EXPECT_TRUE(bluish(at(img, right + 10, 196)));
  const TRect top = grid->CellRect(1, 0);
  const TRect low = grid->CellRect(1, 5);
  // The top of row 0 must be redder than the bottom of row 5, because the gradient runs on through
  // the cells.
  EXPECT_GT(GetRValue(at(img, top.Left + 5, top.Top + 1)),
            GetRValue(at(img, low.Left + 5, low.Bottom - 3)));
}

TEST_F(DisplayBackgrounds, NoGradientWithoutItsSecondColourOrOutsideArea) {
  grid->BackGround.Display = bdGradientVert;
  grid->BackGround.Color = clWhite;
  // With clNone as the second colour no gradient is drawn, so no bluish pixel may appear.
  grid->BackGround.ColorTo = clNone;
  QImage img = shot();
  EXPECT_EQ(count(img, Rect(0, 0, 400, 200), [](TColor c) { return bluish(c); }), 0);
  // Cells that fill the whole window leave no area beside them.
  grid->BackGround.ColorTo = clBlue;
  grid->BackGround.Cells = bcFixed;
  // Column 3 and row 5 exist (see SetUp), so four 110-px columns reach 440 > 400 and six 40-px
  // rows reach 240 > 200.
  grid->setDefaultColWidth(110);
  grid->setDefaultRowHeight(40);
  img = shot();
  EXPECT_EQ(count(img, Rect(0, 0, 400, 200), [](TColor c) { return bluish(c); }), 0);
}

TEST_F(DisplayBackgrounds, RotatedTextStartsByTheQuadrantTable) {
  TRect r = Rect(10, 20, 110, 220);
  const TSize ext = grid->Canvas()->TextExtent("Kasa");
  // At 90° the start lies 2 px inside the rectangle's left and one text width below its top plus
  // 2.
  grid->CalcTextPos(grid->Canvas(), r, 90, "Kasa", taLeftJustify, vtaTop);
  EXPECT_EQ(r.Left, 12);
  EXPECT_EQ(r.Top, 22 + ext.cx);
  struct Case {
    int angle;
    TAlignment h;
    TVAlignment v;
    int left, top;
  };
  // A 100 x 200 rectangle with x1 = 10, x2 = 20, y1 = 30, y2 = 40.
  const Case cases[] = {{45, taRightJustify, vtaBottom, 100 - 30, 200 - 40},
                        {135, taCenter, vtaCenter, 100 - (20 + 100 - 10) / 2, 70 - (70 - 200) / 2},
                        {200, taLeftJustify, vtaTop, 30, 40},
                        {300, taLeftJustify, vtaBottom, 20, 200 - 70}};
  for (const Case& c : cases) {
    TRect q = Rect(0, 0, 100, 200);
    // The expected values are worked from the offsets; for 135° centred, left = 100 − (20 + 100 −
    // 10) / 2 = 45 and top = 70 − (70 − 200) / 2 = 135.
    grid->PositionText(q, c.h, c.v, c.angle, 10, 20, 30, 40);
    EXPECT_EQ(q.Left, c.left) << c.angle;
    EXPECT_EQ(q.Top, c.top) << c.angle;
  }
}

// A 90-px row gives upright text room; its dark pixels must span more than twice as high as they
// are wide.
TEST_F(DisplayBackgrounds, RotatedCellTextStandsUpright) {
  grid->setRowHeights(1, 90);
  grid->setCells(1, 1, "Obrócony tekst");
  TCellGraphic* g = grid->CreateCellGraphic(1, 1);
  g->CellType = ctRotated;
  g->CellAngle = 90;
  const QImage img = shot();
  const TRect r = grid->CellRect(1, 1);
  int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
  for (int y = r.Top; y < r.Bottom - 1; ++y)
    for (int x = r.Left; x < r.Right - 1; ++x)
      if (GetRValue(at(img, x, y)) < 0x80) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  // Without ink the bounds stay at their start values and maxY − minY = −10001 beats 2 × −10001,
  // so this assert stops a vacuous pass.
  ASSERT_GE(maxX, 0);
  EXPECT_GT(maxY - minY, 2 * (maxX - minX));
}

}  // namespace

namespace {

using DisplayBorder = ExtGridPaintTest;

TEST_F(DisplayBorder, ModernLooksDrawAOnePixelBorderInsideTheFrame) {
  grid->setBorderStyle(gbsSingle);
  // The grab is taken from the host, not the grid, so the frame and the parent's own background
  // colour are in the shot.
  const TColor parent = fromQColor(host->palette().color(host->backgroundRole()));
  struct Case {
    TGridLook look;
    bool border;
  };
  const Case cases[] = {{glXP, true},    {glKWZ, true},       {glSoft, true},    {glListView, true},
                        {glVista, true}, {glStandard, false}, {glClassic, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "look " << c.look);
    grid->SetLook(c.look);
    const QImage img =
        host->grab(QRect(0, 0, 400, 200)).toImage().convertToFormat(QImage::Format_RGB32);
    const TColor inner = at(img, 1, 100);
    // The one-pixel border counts as drawn when the pixel just inside the left frame edge has one
    // of the two accepted border colours.
    const bool drawn = inner == 0xB99D7F || inner == clGray;
    EXPECT_EQ(drawn, c.border);
    // For every look the top edge at x = 200 must match the left edge.
    EXPECT_EQ(at(img, 200, 1), inner);
    if (c.border) {
      EXPECT_EQ(at(img, 0, 100), parent);
    }
  }
}

}  // namespace
