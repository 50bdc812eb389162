// What is laid over or beside the cells: the selection rectangle and its resizer, the row
// indicator of the current row, the fixed colour of fixed right columns, the ellipsis of a line
// that does not fit, and the header items of the list-view look.
#include "tests/extgrid/paint_support.h"

namespace {

using DisplayOverlays = ExtGridPaintTest;

TEST_F(DisplayOverlays, SelectionRectangleFramesOnlyTheSelectionsOuterEdges) {
  grid->setOptions(grid->Options() + goRangeSelect);
  grid->SelectionRectangleColor = 0x0000FF;
  grid->SetSelectionRectangle(true);
  grid->SetSelectionResizer(true);
  grid->HideFocusRect = true;
  grid->setSelection({1, 1, 2, 3});
  const QImage img = shot();
  const TRect topLeft = grid->CellRect(1, 1);
  const TRect inner = grid->CellRect(2, 2);
  const TRect bottomRight = grid->CellRect(2, 3);
  const TColor red = 0x0000FF;
  // The left edge runs down the first column, the top edge along the first row.
  EXPECT_GT(
      count(img, Rect(topLeft.Left - 1, topLeft.Top + 4, topLeft.Left + 2, topLeft.Bottom), red),
      10);
  EXPECT_GT(
      count(img, Rect(topLeft.Left + 4, topLeft.Top - 1, topLeft.Right - 4, topLeft.Top + 2), red),
      20);
  // No edge inside the selection.
  EXPECT_EQ(count(img, Rect(inner.Left + 3, inner.Top + 3, inner.Right - 3, inner.Bottom - 5), red),
            0);
  // The resizer: a filled square in the bottom-right corner of the last cell, inside the edges.
  const TRect corner = Rect(bottomRight.Right - 4, bottomRight.Bottom - 4, bottomRight.Right - 3,
                            bottomRight.Bottom - 2);
  EXPECT_EQ(count(img, corner, red), 2);
  grid->SetSelectionResizer(false);
  EXPECT_EQ(count(shot(), corner, red), 0);
}

TEST_F(DisplayOverlays, RowIndicatorStandsInColumnZeroOfTheCurrentRowOnly) {
  grid->RowIndicator.SetSize(8, 8);
  grid->RowIndicator.Canvas()->Brush()->setColor(0x00C000);
  grid->RowIndicator.Canvas()->FillRect(Rect(0, 0, 8, 8));
  // The bottom-left pixel gives the see-through colour: another colour there keeps the fill.
  grid->RowIndicator.Canvas()->setPixels(0, 7, clWhite);
  grid->setRow(2);
  const QImage img = shot();
  const TRect cur = grid->CellRect(0, 2);
  const TRect other = grid->CellRect(0, 3);
  EXPECT_GT(count(img, Rect(cur.Left + 2, cur.Top, cur.Left + 10, cur.Bottom), 0x00C000), 20);
  EXPECT_EQ(count(img, other, 0x00C000), 0);
}

TEST_F(DisplayOverlays, FixedRightColumnsAreDrawnAsTheFixedColumns) {
  grid->SetFixedRightCols(1);
  const QImage img = shot();
  const TRect last = grid->CellRect(grid->ColCount() - 1, 2);
  const TRect left = grid->CellRect(0, 2);
  const TRect normal = grid->CellRect(1, 2);
  EXPECT_EQ(at(img, last.Left + 5, last.Top + 5), at(img, left.Left + 5, left.Top + 5));
  EXPECT_EQ(at(img, normal.Left + 5, normal.Top + 5), clWhite);
}

TEST_F(DisplayOverlays, ALineThatDoesNotFitEndsInAnEllipsisOnlyWithEnhTextSize) {
  grid->SetWordWrapEx(false);
  grid->setColWidths(1, 40);
  grid->setCells(1, 1, "Bardzo długi tekst komórki");
  const TRect r = grid->CellRect(1, 1);
  // The right end of the cell: clipped text runs to the edge, an ellipsis leaves dots and a gap.
  const auto inkAtRightEnd = [&](const QImage& img) {
    return count(img, Rect(r.Right - 4, r.Top + 2, r.Right - 1, r.Bottom - 2),
                 [](TColor c) { return c != clWhite; });
  };
  const QImage clipped = shot();
  grid->EnhTextSize = true;
  grid->InvalidateGrid();
  const QImage ellipsis = shot();
  EXPECT_NE(clipped, ellipsis);
  EXPECT_GE(inkAtRightEnd(clipped), inkAtRightEnd(ellipsis));
}

TEST_F(DisplayOverlays, TheListViewLookDrawsFixedCellsAsHeaderItems) {
  const TRect fixedCell = grid->CellRect(1, 0);
  const TRect normal = grid->CellRect(1, 2);
  grid->SetLook(glStandard);
  const QImage plain = shot();
  grid->SetLook(glListView);
  const QImage header = shot();
  EXPECT_NE(plain.copy(fixedCell.Left, fixedCell.Top, fixedCell.Right - fixedCell.Left,
                       fixedCell.Bottom - fixedCell.Top),
            header.copy(fixedCell.Left, fixedCell.Top, fixedCell.Right - fixedCell.Left,
                        fixedCell.Bottom - fixedCell.Top));
  // Normal cells keep their look.
  EXPECT_EQ(at(header, normal.Left + 5, normal.Top + 5),
            at(plain, normal.Left + 5, normal.Top + 5));
}

}  // namespace
