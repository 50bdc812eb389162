// Marks the grid lays over its cells: the sort mark of a sorted column's header, the key colour
// of its own bitmaps left out, hot fixed cells, and the balloon's colours.
#include <QApplication>

#include "extgrid/display/BalloonTip.h"
#include "tests/extgrid/paint_support.h"

namespace {

// kMagenta is the key colour that must never reach the screen. kGreyLine is the grey counted in
// headers to detect a sort mark.
constexpr TColor kMagenta = 0xFF00FF;
constexpr TColor kGreyLine = 0x808080;

class DisplayMarks : public ExtGridPaintTest {
 protected:
  void SetUp() override {
    ExtGridPaintTest::SetUp();
    // Standard look, "H" in the headers of columns 1–3 and numbers 1–5 down column 1, so the sort
    // tests have headers and data.
    grid->SetLook(glStandard);
    for (int c = 1; c < 4; ++c) grid->setCells(c, 0, "H");
    for (int r = 1; r < 6; ++r) grid->setCells(1, r, IntToStr(r));
  }
  // Paints afresh and counts kGreyLine pixels in column ACol's header cell.
  int greyIn(int ACol) {
    const QImage img = shot();
    return count(img, grid->CellRect(ACol, 0), kGreyLine);
  }
};

TEST_F(DisplayMarks, SortMarkStandsOnlyInTheSortedColumnsHeader) {
  grid->SortSettings.Column = 2;
  // The baseline is taken before Show, so any rise in grey afterwards comes from the mark alone.
  // Column 3 also uses this baseline, which the test relies on both headers sharing.
  const int before = greyIn(2);
  grid->SortSettings.Show = true;
  EXPECT_GT(greyIn(2), before);
  EXPECT_EQ(greyIn(3), before);
}

TEST_F(DisplayMarks, SecondSortColumnShowsItsMarkOnlyWithIndexNumbers) {
  grid->SortSettings.Show = true;
  grid->SortSettings.Column = 1;
  // Column 1 is the sort column, and column 3 is added as a second index. Its mark appears only
  // once IndexShow is set.
  grid->SortIndexes().AddIndex(1, true);
  grid->SortIndexes().AddIndex(3, false);
  EXPECT_FALSE(grid->SortMarkShown(3, 0));
  grid->SortSettings.IndexShow = true;
  EXPECT_TRUE(grid->SortMarkShown(3, 0));
  const QImage img = shot();
  // The index mark of a column is filled in the index colour.
  EXPECT_GT(count(img, grid->CellRect(3, 0), grid->SortSettings.IndexColor), 10);
}

TEST_F(DisplayMarks, NoSortMarkInAGridOfTwoRowsOrOutsideTheSortRow) {
  grid->SortSettings.Show = true;
  grid->SortSettings.Column = 2;
  // The mark belongs to header row 0 only. After the grid shrinks to two rows, not even row 0
  // shows it.
  EXPECT_TRUE(grid->SortMarkShown(2, 0));
  EXPECT_FALSE(grid->SortMarkShown(2, 1));
  grid->setRowCount(2);
  EXPECT_FALSE(grid->SortMarkShown(2, 0));
}

TEST_F(DisplayMarks, KeyColourOfCheckBoxesAndNodeGlyphsIsNeverDrawn) {
  for (TControlStyle style : {csWinXP, csKWZ}) {
    // Both styles run on the same grid, so the second pass adds its cells over those of the first.
    // SCOPED_TRACE names the style in any failure.
    SCOPED_TRACE(style);
    grid->ControlLook.ControlStyle = style;
    grid->SetColors(2, 2, 0x00E0FF);
    grid->AddCheckBox(2, 2, true, false);
    grid->AddCheckBox(3, 3, false, false);
    TCellGraphic* g = grid->CreateCellGraphic(3, 4);
    g->CellType = ctRadio;
    g->CellIndex = 0;
    g->RadioItems()->Add("A");
    grid->AddNode(1, 2);
    const QImage img = shot();
    // Not one magenta pixel may appear anywhere in the picture.
    EXPECT_EQ(count(img, Rect(0, 0, img.width(), img.height()), kMagenta), 0);
    // Around the box the cell keeps its own colour.
    const TRect r = grid->CellRect(2, 2);
    // More than half the cell's area must keep 0x00E0FF. For a 64×24 cell that means over 768
    // pixels.
    EXPECT_GT(count(img, r, TColor{0x00E0FF}), (r.Right - r.Left) * (r.Bottom - r.Top) / 2);
  }
}

TEST_F(DisplayMarks, HoveredHeaderTakesTheHoverGradientOfTheVistaLook) {
  grid->SetLook(glVista);
  grid->HoverFixedCells = hfAll;
  const TRect r = grid->CellRect(2, 0);
  // With HoverFixedCells at hfAll, moving the mouse over column 2's header is expected to make it
  // the hovered fixed cell.
  QTest::mouseMove(grid->viewport(), QPoint(r.Left + 10, r.Top + 5));
  const QImage img = shot();
  const TColor hoverTop = grid->KWZGradientHoverFrom;
  // The Vista look sets the hover gradient's start to 0xFFF7E3. The top three pixel rows of the
  // hovered header, inset 2 at each side, must show it.
  EXPECT_EQ(hoverTop, TColor{0xFFF7E3});
  EXPECT_GT(count(img, Rect(r.Left + 2, r.Top + 1, r.Right - 2, r.Top + 4), hoverTop), 10);
  // Another header keeps the plain gradient.
  const TRect o = grid->CellRect(3, 0);
  EXPECT_EQ(count(img, Rect(o.Left + 2, o.Top + 1, o.Right - 2, o.Top + 4), hoverTop), 0);
}

// A grid whose second data column holds an active filter.
class FilteredGrid : public TExtStringGrid {
 public:
  using TExtStringGrid::TExtStringGrid;
  // Reports a filter on column 2 and on no other column.
  bool GetFilter(int ACol) override { return ACol == 2; }
};

TEST_F(DisplayMarks, FilteredColumnShowsTheFunnelAtTheRightOfItsHeader) {
  // A second grid on the same host, placed below the fixture's grid at y = 200 and shown before
  // its viewport is grabbed.
  auto* filtered = new FilteredGrid(host.get());
  filtered->SetBounds(0, 200, 400, 150);
  filtered->SetLook(glStandard);
  filtered->setDefaultColWidth(80);
  filtered->show();
  const QImage img = filtered->viewport()->grab().toImage();
  // Counts 0x404040 pixels in the 16×16 square at the top-right corner of a header cell.
  auto funnel = [&](int ACol) {
    const TRect r = filtered->CellRect(ACol, 0);
    int n = 0;
    for (int y = r.Top; y < r.Top + 16; ++y)
      for (int x = r.Right - 16; x < r.Right; ++x)
        n += img.pixelColor(x, y) == QColor(0x40, 0x40, 0x40) ? 1 : 0;
    return n;
  };
  EXPECT_GT(funnel(2), 10);
  EXPECT_EQ(funnel(3), 0);
}

class BalloonColours : public ExtGridTest {};

TEST_F(BalloonColours, WithoutColoursOfItsOwnTheBalloonIsPaleYellowWithBlackText) {
  // The host is shown here before the balloon is shown over it.
  host->show();
  grid->setCells(1, 1, "Tekst dymka");
  grid->Balloon.SetEnable(true);
  ASSERT_NE(grid->BalloonTip(), nullptr);
  grid->BalloonTip()->ShowFor(1, 1, QPoint(20, 30));
  const QImage img = grid->BalloonTip()->grab().toImage();
  int pale = 0, black = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c == QColor(255, 255, 225)) ++pale;
      if (c == QColor(0, 0, 0)) ++black;
    }
  // Exactly (255,255,225) must cover over a third of the balloon, and at least one pure black
  // pixel must mark the text.
  EXPECT_GT(pale, img.width() * img.height() / 3);
  EXPECT_GT(black, 0);
  grid->BalloonTip()->HideTip();
}

}  // namespace
