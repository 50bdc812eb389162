// The cell painting pipeline: colours, bands, fixed-cell gradients, borders, text placement and
// attachments, seen on an offscreen rendering.
#include <limits>

#include "tests/extgrid/paint_support.h"

namespace {

using DisplayPaint = ExtGridPaintTest;

TEST_F(DisplayPaint, BandsColourRowsUnlessTheCellHasItsOwnColour) {
  // One fixed row, so the bands start at row 1: row 1 takes the primary colour, row 2 the
  // secondary, row 3 the primary again.
  grid->setFixedRows(1);
  grid->setFixedCols(0);
  grid->Bands.Active = true;
  grid->Bands.PrimaryColor = 0x00FFFF;
  grid->Bands.SecondaryColor = 0xFFFF00;
  grid->SetColors(2, 3, 0x0000FF);
  const QImage img = shot();
  struct Probe {
    int col, row;
    TColor fill;
  };
  const Probe probes[] = {
      {1, 1, 0x00FFFF}, {1, 2, 0xFFFF00}, {1, 3, 0x00FFFF}, {2, 3, 0x0000FF}, {0, 4, 0xFFFF00}};
  for (const Probe& p : probes) {
    const TRect r = grid->CellRect(p.col, p.row);
    EXPECT_EQ(at(img, r.Left + 5, r.Top + 5), p.fill) << p.col << "," << p.row;
  }
}

TEST_F(DisplayPaint, ZeroBandLengthKeepsTheGridColour) {
  grid->setFixedRows(0);
  grid->setFixedCols(0);
  grid->Bands.Active = true;
  // With both band lengths 0 no band colour is applied, and cell (1,1) stays white.
  grid->Bands.PrimaryLength = 0;
  grid->Bands.SecondaryLength = 0;
  grid->Bands.PrimaryColor = 0x00FFFF;
  const QImage img = shot();
  const TRect r = grid->CellRect(1, 1);
  EXPECT_EQ(at(img, r.Left + 5, r.Top + 5), clWhite);
}

TEST_F(DisplayPaint, FixedCellsOfTheXpLookRunTheirGradientTopToBottom) {
  grid->setFixedCols(1);
  grid->setFixedRows(0);
  // The gradient runs from white to 0xFF0000 down fixed column 0. The top pixel stays near white
  // (red over 0xD0), and the bottom is near the second colour (red under 0x40, blue over 0xD0).
  grid->SetKWZGradFrom(clWhite);
  grid->SetKWZGradTo(0xFF0000);
  const QImage img = shot();
  const TRect r = grid->CellRect(0, 2);
  const TColor top = at(img, r.Left + 20, r.Top + 2);
  const TColor bottom = at(img, r.Left + 20, r.Bottom - 4);
  EXPECT_GT(GetRValue(top), 0xD0);
  EXPECT_LT(GetRValue(bottom), 0x40);
  EXPECT_GT(GetBValue(bottom), 0xD0);
  // The cells beside it are plain.
  const TRect n = grid->CellRect(1, 2);
  EXPECT_EQ(at(img, n.Left + 20, n.Bottom - 4), clWhite);
}

TEST_F(DisplayPaint, WithoutFixedCellsNoGradientIsDrawn) {
  grid->setFixedCols(0);
  grid->setFixedRows(0);
  grid->SetKWZGradTo(0xFF0000);
  const QImage img = shot();
  // Covers every cell up to (3,5). Without fixed cells, no pixel there may match the gradient's
  // end colour.
  const TRect all = Rect(0, 0, grid->CellRect(3, 5).Right, grid->CellRect(3, 5).Bottom);
  EXPECT_EQ(count(img, all, [](TColor c) { return GetBValue(c) > 0xD0 && GetRValue(c) < 0x40; }),
            0);
}

TEST_F(DisplayPaint, CellBordersComeFromTheBorderEvent) {
  grid->setFixedCols(0);
  grid->setFixedRows(0);
  // The event passes the row before the column. Only cell (1,1) gets a left and a bottom border,
  // drawn with the pen's colour.
  grid->OnGetCellBorder = [](TObject*, int ARow, int ACol, TPen* APen, TCellBorders& Borders) {
    if (ACol != 1 || ARow != 1) return;
    APen->setColor(0x0000FF);
    Borders.Include(cbLeft);
    Borders.Include(cbBottom);
  };
  const QImage img = shot();
  const TRect r = grid->CellRect(1, 1);
  // Each strip straddles its cell edge by a pixel or so, and stops 4 pixels short of the corners
  // so neighbouring edges do not count.
  const TRect left = Rect(r.Left - 1, r.Top + 4, r.Left + 3, r.Bottom - 4);
  const TRect bottom = Rect(r.Left + 4, r.Bottom - 4, r.Right - 4, r.Bottom + 1);
  const TRect right = Rect(r.Right - 4, r.Top + 4, r.Right + 1, r.Bottom - 4);
  EXPECT_GT(count(img, left, 0x0000FF), 10);
  EXPECT_GT(count(img, bottom, 0x0000FF), 40);
  EXPECT_EQ(count(img, right, 0x0000FF), 0);
  EXPECT_EQ(count(img, grid->CellRect(2, 2), 0x0000FF), 0);
}

TEST_F(DisplayPaint, NumbersAlignRightWithAutoNumAlign) {
  grid->setFixedCols(0);
  grid->setFixedRows(0);
  grid->AutoNumAlign = true;
  grid->setCells(1, 1, "12");
  grid->setCells(1, 2, "ab");
  const QImage img = shot();
  // Ink is any non-white pixel with red under 0x80.
  auto ink = [](TColor c) { return c != clWhite && GetRValue(c) < 0x80; };
  const TRect num = grid->CellRect(1, 1);
  const TRect txt = grid->CellRect(1, 2);
  // Splits the cell at its middle. "12" must leave ink only right of it, and "ab" only left of it.
  const int mid = (num.Left + num.Right) / 2;
  EXPECT_GT(count(img, Rect(mid, num.Top, num.Right - 1, num.Bottom - 1), ink), 0);
  EXPECT_EQ(count(img, Rect(num.Left, num.Top, mid, num.Bottom - 1), ink), 0);
  EXPECT_GT(count(img, Rect(txt.Left, txt.Top, mid, txt.Bottom - 1), ink), 0);
  EXPECT_EQ(count(img, Rect(mid, txt.Top, txt.Right - 1, txt.Bottom - 1), ink), 0);
}

TEST_F(DisplayPaint, CellAlignmentDecisions) {
  grid->AutoNumAlign = true;
  grid->setCells(1, 1, "12");
  grid->setCells(1, 2, "abc");
  grid->setCells(1, 3, "7");
  // An explicit taCenter on the number "7" wins over the automatic right alignment.
  grid->GetCellProperties(1, 3)->setAlignment(taCenter);
  grid->setCells(1, 4, "=1");
  grid->GetCellProperties(1, 4)->setAlignment(taCenter);
  struct Case {
    int row;
    TAlignment want;
  };
  // The expected alignments by row: "12" right, "abc" left, "7" centred as set, and "=1" left even
  // with taCenter set.
  const Case cases[] = {{1, taRightJustify}, {2, taLeftJustify}, {3, taCenter}, {4, taLeftJustify}};
  for (const Case& c : cases)
    EXPECT_EQ(grid->GetCellAlignment(1, c.row).HAlign, c.want) << "row " << c.row;
  grid->AutoNumAlign = false;
  EXPECT_EQ(grid->GetCellAlignment(1, 1).HAlign, taLeftJustify);
  // Once this event is assigned, it decides both alignments for the cell, here centre and bottom.
  grid->OnGetAlignment = [](TObject*, int, int, TAlignment& h, TVAlignment& v) {
    h = taCenter;
    v = vtaBottom;
  };
  const auto a = grid->GetCellAlignment(1, 2);
  EXPECT_EQ(a.HAlign, taCenter);
  EXPECT_EQ(a.VAlign, vtaBottom);
}

TEST_F(DisplayPaint, ProgressPieTakesTwentyPixelsAtItsPlace) {
  grid->setFixedCols(0);
  grid->setFixedRows(0);
  grid->setColWidths(1, 150);
  grid->setRowHeights(1, 60);
  // A full pie in a 150×60 cell is expected inside a 20×20 square at the top-left. The lime count
  // stays between 200 and 400: 400 is the square, about 314 a filled circle of radius 10.
  grid->AddProgressPie(1, 1, clLime, 100);
  const QImage img = shot();
  const TRect r = grid->CellRect(1, 1);
  const int lime = count(img, r, clLime);
  EXPECT_GT(lime, 200);
  EXPECT_LE(lime, 400);
  EXPECT_EQ(count(img, Rect(r.Left + 30, r.Top, r.Right, r.Bottom), clLime), 0);
  EXPECT_EQ(count(img, Rect(r.Left, r.Top + 30, r.Right, r.Bottom), clLime), 0);
}

// An XP-style progress bar from 50 to 150 holding 100: half of the bar is drawn as done.
class XPProgressPaint : public DisplayPaint {
 protected:
  void SetUp() override {
    DisplayPaint::SetUp();
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    // A 200×30 cell with bounds 50 and 150 and value 100 gives (100−50)/(150−50) = half done.
    // Percentage text is off so it does not cover the quarters.
    grid->setColWidths(1, 200);
    grid->setRowHeights(1, 30);
    TCellGraphic* g = grid->CreateCellGraphic(1, 1);
    g->CellType = ctXPProgress;
    g->CellErrFrom = 50;
    g->CellErrLen = 150;
    grid->setCells(1, 1, "100");
    grid->ProgressAppearance.SetUnCompleteColor(0xFF00FF);
    grid->ProgressAppearance.SetShowPercentage(false);
  }
  // The bar's left and right quarters.
  TRect quarter(bool left) {
    // For the 200-pixel cell w is 50, so each quarter is 50 pixels wide with a 4-pixel inset at
    // the outer end and top and bottom.
    const TRect r = grid->CellRect(1, 1);
    const int w = (r.Right - r.Left) / 4;
    return left ? Rect(r.Left + 4, r.Top + 4, r.Left + w, r.Bottom - 4)
                : Rect(r.Right - w, r.Top + 4, r.Right - 4, r.Bottom - 4);
  }
};

TEST_F(XPProgressPaint, XPLookCountsFromTheMinimumInTheAppearancesColours) {
  grid->ProgressAppearance.SetShowGradient(false);
  const QImage img = shot();
  // At half done, the left quarter has no background magenta and shows more than 100 pixels of the
  // level-0 colour, while the right quarter shows the background.
  EXPECT_EQ(count(img, quarter(true), 0xFF00FF), 0) << "the done part is no background";
  EXPECT_GT(count(img, quarter(true), grid->ProgressAppearance.Level0Color()), 100);
  EXPECT_GT(count(img, quarter(false), 0xFF00FF), 100) << "the rest shows the background";
}

// Values far past the bounds, and bounds far apart, stay on the bar: nothing wraps round.
TEST_F(XPProgressPaint, ValuesOutsideTheRangeStayOnTheBar) {
  // Each case lists lower bound, upper bound, value, and whether the left and right quarters are
  // done. For kMin..kMax with "0" the value is about halfway, so only the left quarter is done.
  // The last case swaps the bounds.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int lo, hi;
    const char* value;
    bool leftDone, rightDone;
  } const cases[] = {
      {50, 150, "10", false, false},          {50, 150, "500", true, true},
      {0, 10, "300000000", true, true},       {0, 10, "-300000000", false, false},
      {0, 10, "2147483647", true, true},      {kMin, kMax, "0", true, false},
      {kMin, kMax, "2147483647", true, true}, {kMax, kMin, "-2147483648", true, true},
  };
  // Done parts take the level colours by percentage; what is not done shows the background.
  for (const Case& c : cases) {
    // Reuses the graphic made in SetUp; each case rewrites its bounds and value.
    TCellGraphic* g = grid->GetCellGraphic(1, 1);
    g->CellErrFrom = c.lo;
    g->CellErrLen = c.hi;
    grid->setCells(1, 1, c.value);
    const QImage img = shot();
    EXPECT_EQ(count(img, quarter(true), 0xFF00FF) == 0, c.leftDone)
        << c.lo << ".." << c.hi << " " << c.value;
    EXPECT_EQ(count(img, quarter(false), 0xFF00FF) == 0, c.rightDone)
        << c.lo << ".." << c.hi << " " << c.value;
  }
}

// The plain bar's value past what an int holds shows the bar full, not empty.
TEST_F(DisplayPaint, PlainProgressFarPastItsEndIsFull) {
  grid->setFixedCols(0);
  grid->setFixedRows(0);
  grid->setColWidths(1, 200);
  grid->setRowHeights(1, 30);
  TCellGraphic* g = grid->CreateCellGraphic(1, 1);
  g->CellType = ctProgress;
  g->CellBitmapColor = 0x00A000;
  g->CellIconColor = 0xFF00FF;
  // "100" already fills the right end in the done colour 0x00A000 with no 0xFF00FF. "3000000000"
  // is above int's 2147483647, and "1e300" is far beyond, yet both must still fill it.
  for (const char* value : {"100", "3000000000", "1e300"}) {
    grid->setCells(1, 1, value);
    const TRect r = grid->CellRect(1, 1);
    const TRect right = Rect(r.Right - 40, r.Top + 6, r.Right - 6, r.Bottom - 6);
    const QImage img = shot();
    EXPECT_GT(count(img, right, 0x00A000), 50) << value;
    EXPECT_EQ(count(img, right, 0xFF00FF), 0) << value;
  }
}

TEST_F(XPProgressPaint, ClassicLookUsesTheCompleteAndUncompleteColours) {
  // In the classic style the done colour fills the left quarter only. The right quarter stays in
  // the uncomplete colour set in SetUp.
  grid->ProgressAppearance.SetStyle(psClassic);
  grid->ProgressAppearance.SetCompleteColor(0x00A000);
  const QImage img = shot();
  EXPECT_GT(count(img, quarter(true), 0x00A000), 100);
  EXPECT_EQ(count(img, quarter(false), 0x00A000), 0);
  EXPECT_GT(count(img, quarter(false), 0xFF00FF), 100);
}

TEST_F(DisplayPaint, CommentMarkInTheTopRightCorner) {
  grid->setFixedCols(0);
  grid->setFixedRows(0);
  TCellGraphic* g = grid->CreateCellGraphic(2, 2);
  g->CellType = ctComment;
  g->CellAngle = static_cast<int>(clNone);
  const QImage img = shot();
  const TRect r = grid->CellRect(2, 2);
  // The mark must be red within 10×8 pixels of the top-right corner, and no red may appear below
  // the top 10 rows.
  EXPECT_GT(count(img, Rect(r.Right - 10, r.Top, r.Right, r.Top + 8), clRed), 5);
  EXPECT_EQ(count(img, Rect(r.Left, r.Top + 10, r.Right, r.Bottom), clRed), 0);
  // With the look's comment colour set to clNone, no red is drawn in the cell at all.
  grid->ControlLook.CommentColor = clNone;
  EXPECT_EQ(count(shot(), r, clRed), 0);
}

TEST_F(DisplayPaint, CustomDrawEventsSeeEveryCell) {
  int drawn = 0;
  int custom = 0;
  grid->OnDrawCell = [&](TObject*, int, int, TRect, TGridDrawState) { ++drawn; };
  grid->OnCustomCellDraw = [&](TObject*, TCanvas*, int, int, TGridDrawState, TRect, bool p) {
    EXPECT_FALSE(p);
    ++custom;
  };
  int painted = 0;
  grid->OnPainted = [&](TObject*) { ++painted; };
  shot();
  ASSERT_GT(drawn, 0);
  // Each cell paint fires OnDrawCell once, and the check takes 24 cells per full paint, so the
  // total is a multiple of 24. OnCustomCellDraw must fire just as often, always with false.
  EXPECT_EQ(drawn % 24, 0);
  EXPECT_EQ(custom, drawn);
  EXPECT_GE(painted, 1);
}

}  // namespace

namespace {

TEST_F(DisplayPaint, DefinitionGridShowsItsFixedColumnTextsOverTheGradient) {
  grid->setRowCount(2);
  grid->setColCount(4);
  grid->setFixedRows(0);
  grid->setFixedCols(1);
  // Two rows and four columns, with a 90-pixel fixed column 0 whose cells hold "KLAWISZ" and
  // "TYP".
  grid->setColWidths(0, 90);
  grid->setCells(0, 0, "KLAWISZ");
  grid->setCells(0, 1, "TYP");
  grid->setCells(1, 0, "Ala");
  const QImage img = shot();
  auto ink = [](TColor c) { return GetRValue(c) < 0x60 && GetGValue(c) < 0x60; };
  for (int row : {0, 1}) {
    const TRect r = grid->CellRect(0, row);
    // Both fixed texts must leave more than 10 dark pixels over the gradient, with red and green
    // each under 0x60.
    EXPECT_GT(count(img, r, ink), 10) << "row " << row;
    // The top of the fixed cell is the gradient's white.
    EXPECT_EQ(at(img, r.Right - 5, r.Top + 1), clWhite) << "row " << row;
  }
  EXPECT_GT(count(img, grid->CellRect(1, 0), ink), 5);
}

}  // namespace

namespace {

TEST_F(DisplayPaint, ZoomFactorEnlargesTheText) {
  grid->setFixedCols(0);
  grid->setFixedRows(0);
  grid->setRowHeights(1, 60);
  grid->setCells(1, 1, "Ł");
  // Measures the height of the ink, pixels with red under 0x80, in the cell. If there is no ink,
  // top stays 10000 and bottom −1, giving −10001.
  auto inkHeight = [&] {
    const QImage img = shot();
    const TRect r = grid->CellRect(1, 1);
    int top = 10000, bottom = -1;
    for (int y = r.Top; y < r.Bottom - 1; ++y)
      for (int x = r.Left; x < r.Right - 1; ++x)
        if (GetRValue(at(img, x, y)) < 0x80) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom - top;
  };
  const int plain = inkHeight();
  grid->ZoomFactor = 6;
  // Zoom factor 6 must make the tall "Ł" more than 3 pixels taller than at the plain size.
  EXPECT_GT(inkHeight(), plain + 3);
}

TEST_F(DisplayPaint, FocusRectangleOnlyWithoutHideFocusRect) {
  grid->setFixedCols(0);
  grid->setFixedRows(0);
  host->activateWindow();
  grid->SetFocus();
  // The focus rectangle is drawn only while the grid has focus. Where the window cannot take
  // focus, the test is skipped.
  if (!grid->hasFocus()) GTEST_SKIP() << "no focus here";
  const TRect r = grid->CellRect(grid->Col(), grid->Row());
  // Counts dark pixels (red under 0x80) in the 3-pixel strip down the current cell's left edge,
  // where the focus rectangle's dots fall.
  auto dots = [&] {
    const QImage img = shot();
    return count(img, Rect(r.Left, r.Top + 3, r.Left + 3, r.Bottom - 3),
                 [](TColor c) { return GetRValue(c) < 0x80; });
  };
  EXPECT_GT(dots(), 0);
  grid->HideFocusRect = true;
  EXPECT_EQ(dots(), 0);
}

}  // namespace
