// An offscreen rendering of a small base grid: fixed cells, a merged range, gradients and a
// progress pie, checked by pixel probes. Set MARBOLINEX_GRID_PNG to a file name to keep the
// picture.
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "gridbase/BaseGrid.h"
#include "gridbase/drawutil.h"
#include "tests/support/fixture.h"

namespace {

// The visual properties a descendant gives: fixed cells in the fixed colour, others in their
// own brush colour (and gradient) or the grid's colour; cell (3, 3) holds a progress pie.
class SampleGrid : public TBaseGrid {
 public:
  using TBaseGrid::TBaseGrid;
  // The pie's share; 75 fills three quarters, which the pie test probes.
  int pie = 75;
  // Fixed cells get the fixed colour and the gdFixed state. Other cells start from the grid
  // colour, which a property object's brush colour replaces unless it is clNone. Its colour-to and
  // gradient direction are copied out, so a cell with no properties stays flat.
  void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool, bool, bool,
                           TBrush* ABrush, TColor& AColorTo, TColor&, TColor&, TFont*, TAlignment&,
                           TVAlignment&, bool&, TCellGradientDirection& GD) override {
    if (ACol < FixedCols() || ARow < FixedRows()) {
      ABrush->setColor(FixedColor());
      AState.Include(gdFixed);
      return;
    }
    ABrush->setColor(Color());
    if (HasCellProperties(ACol, ARow)) {
      TCellProperties* cp = GetCellProperties(ACol, ARow);
      if (cp->BrushColor() != clNone) ABrush->setColor(cp->BrushColor());
      AColorTo = cp->BrushColorTo();
      GD = cp->GradientDirection();
    }
  }
  void DrawGridCell(TCanvas* c, int ACol, int ARow, TRect R, TGridDrawState S) override {
    // Cell (3, 3) is painted as a 20 by 20 pie centred in the cell on a white brush and returns
    // before the base drawing, so no text or lines are painted there.
    if (ACol == 3 && ARow == 3) {
      const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
      c->Brush()->setColor(clWhite);
      DrawProgressPie(c, Rect(cx - 10, cy - 10, cx + 10, cy + 10), clLime, pie, false);
      return;
    }
    TBaseGrid::DrawGridCell(c, ACol, ARow, R, S);
  }
};

class BaseGridPaintTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(420, 200);
    grid = new SampleGrid(host.get());
    grid->SetBounds(0, 0, 420, 200);
    grid->setBorderStyle(gbsNone);
    grid->setColCount(6);
    grid->setRowCount(6);
    grid->setColor(clWhite);
    grid->setFixedColor(RGB(0xEC, 0xE9, 0xD8));
    grid->setColWidths(0, 60);
    grid->setCells(0, 1, "Nr");
    grid->setCells(1, 0, "Nazwa");
    grid->setCells(2, 0, "Cena");
    grid->setCells(1, 1, "Chleb");
    grid->setCells(2, 1, "3,50");
    // Columns 1..2 of row 2 become one range; the long text set on its base cell must run across
    // the seam the merged-range test probes.
    grid->MergeCells(1, 2, 2, 1);
    grid->setCells(1, 2, "Razem w dwóch komórkach");
    // The white-to-blue cell keeps the default vertical direction, and the red-to-yellow cell
    // below it is switched to horizontal.
    TCellProperties* g = grid->GetCellProperties(4, 1);
    g->setBrushColor(clWhite);
    g->setBrushColorTo(clBlue);
    TCellProperties* h = grid->GetCellProperties(4, 2);
    h->setBrushColor(clRed);
    h->setBrushColorTo(clYellow);
    h->setGradientDirection(GradientHorizontal);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  }
  void TearDown() override {
    host.reset();
    MarbolTest::TearDown();
  }
  QImage shot() {
    // The conversion to RGB32 lets every probe compare plain RGB values. The environment variable,
    // when set, saves the picture for inspection.
    QImage img = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* png = std::getenv("MARBOLINEX_GRID_PNG")) img.save(png);
    return img;
  }
  static TColor at(const QImage& img, int x, int y) { return fromQColor(img.pixelColor(x, y)); }
  std::unique_ptr<QWidget> host;
  SampleGrid* grid = nullptr;
};

TEST_F(BaseGridPaintTest, GridLinesAreDrawnInsideEachCell) {
  const QImage img = shot();
  struct Probe {
    int col, row;
    TColor line;
  };
  // Fixed cells must show the fixed line colour 0x808080 and normal cells 0xC0C0C0, the defaults
  // checked in the model tests.
  const Probe probes[] = {{0, 0, 0x808080}, {1, 0, 0x808080}, {0, 3, 0x808080},
                          {1, 1, 0xC0C0C0}, {2, 4, 0xC0C0C0}, {5, 5, 0xC0C0C0}};
  for (const Probe& p : probes) {
    const TRect r = grid->CellRect(p.col, p.row);
    SCOPED_TRACE(testing::Message() << "cell " << p.col << "," << p.row);
    // Lines are probed one pixel inside the bottom and right edges, since the grid paints them
    // within each cell.
    EXPECT_EQ(at(img, r.Left + 5, r.Bottom - 1), p.line) << "bottom line";
    EXPECT_EQ(at(img, r.Right - 1, r.Top + 5), p.line) << "right line";
    const TColor fill = p.line == 0x808080 ? grid->FixedColor() : clWhite;
    EXPECT_EQ(at(img, r.Left + 2, r.Top + 2), fill) << "inside";
    EXPECT_EQ(at(img, r.Left, r.Top + 5), p.col == 0 ? fill : at(img, r.Left, r.Top + 5));
  }
}

TEST_F(BaseGridPaintTest, MergedRangeIsOneCell) {
  const QImage img = shot();
  const TRect r = grid->CellRect(1, 2);
  const TRect second = grid->TStringGrid::CellRect(2, 2);
  EXPECT_EQ(r.Right, second.Right);
  // No grid line where the two cells meet; the text runs across the boundary.
  const int seam = second.Left - 1;
  EXPECT_EQ(at(img, seam, r.Top + 2), clWhite);
  bool inkLeft = false, inkRight = false;
  for (int y = r.Top; y < r.Bottom - 1; ++y) {
    // Ink within 20 pixels on each side of the seam shows that the text crosses it.
    for (int x = seam - 20; x < seam; ++x) inkLeft |= at(img, x, y) != clWhite;
    for (int x = seam + 1; x < seam + 20; ++x) inkRight |= at(img, x, y) != clWhite;
  }
  EXPECT_TRUE(inkLeft);
  EXPECT_TRUE(inkRight);
  // The range still draws its own right line at its outer edge.
  EXPECT_EQ(at(img, r.Right - 1, r.Top + 5), 0xC0C0C0u);
}

TEST_F(BaseGridPaintTest, GradientsRunFromBrushColourToColourTo) {
  const QImage img = shot();
  const TRect v = grid->CellRect(4, 1);  // white to blue, top to bottom
  const TColor top = at(img, v.Left + 10, v.Top);
  const TColor bottom = at(img, v.Left + 10, v.Bottom - 2);
  // Top to bottom the red part falls from near 0xFF to below 0x40 while blue stays high, as white
  // turns into blue.
  EXPECT_GT(GetRValue(top), 0xE0);
  EXPECT_LT(GetRValue(bottom), 0x40);
  EXPECT_GT(GetBValue(bottom), 0xE0);
  EXPECT_EQ(at(img, v.Left + 10, v.Top + 5), at(img, v.Right - 10, v.Top + 5));  // rows are even
  const TRect h = grid->CellRect(4, 2);  // red to yellow, left to right
  EXPECT_LT(GetGValue(at(img, h.Left, h.Top + 5)), 0x20);
  // Red (FF, 0, 0) to yellow (FF, FF, 0) changes only green, so green runs from under 0x20 at the
  // left edge to over 0xD0 at the right.
  EXPECT_GT(GetGValue(at(img, h.Right - 3, h.Top + 5)), 0xD0);
}

TEST_F(BaseGridPaintTest, ProgressPieShowsItsShare) {
  const QImage img = shot();
  const TRect r = grid->CellRect(3, 3);
  // The centre is taken on the last pixel inside the rectangle, and each probe sits 4 pixels out
  // on a diagonal, one in each quarter.
  const int cx = (r.Left + r.Right - 1) / 2, cy = (r.Top + r.Bottom - 1) / 2;
  EXPECT_EQ(at(img, cx + 4, cy - 4), clLime);   // 12 to 3 o'clock
  EXPECT_EQ(at(img, cx + 4, cy + 4), clLime);   // 3 to 6
  EXPECT_EQ(at(img, cx - 4, cy + 4), clLime);   // 6 to 9
  EXPECT_EQ(at(img, cx - 4, cy - 4), clWhite);  // the last quarter stays empty
}

TEST_F(BaseGridPaintTest, HiddenLastRowPaintsBlankAndActiveRowTakesItsColour) {
  grid->setHideLastRow(true);
  grid->setActiveRowShow(true);
  grid->setActiveRowColor(clAqua);
  // Row 4 is the active row; row 5 is hidden even though it holds text.
  grid->setRow(4);
  grid->setCells(1, 5, "nie widać");
  const QImage img = shot();
  const TRect last = grid->CellRect(1, 5);
  // Sampling every third column and every second row of the hidden row must find only the white
  // background.
  for (int x = last.Left; x < last.Right; x += 3)
    for (int y = last.Top; y < last.Bottom; y += 2) ASSERT_EQ(at(img, x, y), clWhite);
  const TRect active = grid->CellRect(2, 4);
  EXPECT_EQ(at(img, active.Left + 3, active.Top + 3), clAqua);
}

TEST_F(BaseGridPaintTest, WiderLinesAndPaintPasses) {
  const int before = grid->PaintID();
  // The 3-pixel line fills the cell's last three pixel rows, so 2 pixels up from the bottom is
  // line and 4 up is fill. The larger PaintID shows the grab ran a new paint pass.
  grid->setGridLineWidth(3);
  const QImage img = shot();
  EXPECT_GT(grid->PaintID(), before);
  const TRect r = grid->CellRect(2, 4);
  EXPECT_EQ(at(img, r.Left + 8, r.Bottom - 2), 0xC0C0C0u);
  EXPECT_EQ(at(img, r.Left + 8, r.Bottom - 4), clWhite);
}

}  // namespace
