// Pictures and gradients behind the cells and in the empty area beside them, and the lines that
// follow the mouse while a column or row is sized.
#include <QEvent>
#include <QPalette>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/display/FooterPanel.h"
#include "gridbase/drawutil.h"

namespace {
// Each tile is cut to r as it is drawn, so no clipping region is needed.
void tile(TCanvas* cv, const TBitmap& bmp, const TRect& r, int x0, int y0) {
  // Tiles start at x0, y0, which may lie before r. Tiles wholly outside r are skipped, and the
  // source rect is shifted by however much of the tile was cut. For example, x0 -5 with r.Left 0
  // and width 16 draws source columns 5 to 16 into 0 to 11.
  const int bw = bmp.Width();
  const int bh = bmp.Height();
  for (int y = y0; y < r.Bottom; y += bh) {
    const int top = std::max(y, r.Top);
    const int bottom = std::min(y + bh, r.Bottom);
    if (top >= bottom) continue;
    for (int x = x0; x < r.Right; x += bw) {
      const int left = std::max(x, r.Left);
      const int right = std::min(x + bw, r.Right);
      if (left >= right) continue;
      cv->DrawPart(Rect(left, top, right, bottom), &bmp,
                   Rect(left - x, top - y, right - x, bottom - y));
    }
  }
}
}  // namespace

// Paints only the empty area right of the last column and below the last row, and only when that
// column or row is in view. A gradient without ColorTo draws nothing at all.
void TExtStringGrid::PaintBackground() {
  const bool gradient =
      BackGround.Display == bdGradientHorz || BackGround.Display == bdGradientVert;
  if (gradient && BackGround.ColorTo == clNone) return;
  const int lastCol = ColCount() - 1;
  const int lastRow = RowCount() - 1;
  // The last column counts as in view when it falls within the scrolled columns or is itself
  // fixed.
  const bool colVisible = lastCol <= LeftCol() + VisibleColCount() - 1 || lastCol < FixedCols();
  const bool rowVisible = lastRow <= TopRow() + VisibleRowCount() - 1 || lastRow < FixedRows();
  if (!colVisible && !rowVisible) return;
  const TRect client = ClientRect();
  QRegion region;
  if (colVisible) {
    TRect cr = TStringGrid::CellRect(lastCol, TopRow());
    const int edge = cr.Right + 1;
    // cr.Right > 0 requires the cell to be on screen before the strip beside it is added.
    if (cr.Right > 0 && edge < client.Right)
      region += QRect(edge, 0, client.Right - edge, client.Bottom);
  }
  if (rowVisible) {
    TRect cr = TStringGrid::CellRect(LeftCol(), lastRow);
    const int edge = cr.Bottom + 1;
    if (cr.Bottom > 0 && edge < client.Bottom)
      region += QRect(0, edge, client.Right, client.Bottom - edge);
  }
  if (region.isEmpty()) return;
  TRect target = client;
  // The search footer's 32 pixels and the floating footer are left out of the painted target.
  if (SearchFooter.Visible) target.Bottom -= 32;
  if (FloatingFooter.Visible) target.Bottom -= FloatingFooter.Height;
  TCanvas* cv = Canvas();
  TCanvasStateSaver keep(cv);
  cv->SelectClipRegion(region);
  // With no bitmap only a gradient is drawn. A non-tiled bitmap sits at its fixed place, and a
  // tiled one starts after the fixed cells under bcNormal and at the target corner otherwise;
  // bcFixed tiles nothing here.
  if (BackGround.Bitmap.Empty()) {
    if (gradient)
      DrawGradient(cv, BackGround.Color, BackGround.ColorTo, 128, target,
                   BackGround.Display == bdGradientHorz);
  } else if (BackGround.Display != bdTile) {
    DrawWallPaperFixed(cv, target);
  } else if (BackGround.Cells != bcFixed) {
    int x0 = target.Left;
    int y0 = target.Top;
    if (BackGround.Cells == bcNormal) {
      x0 = FixedColsWidth();
      y0 = FixedRowsHeight();
    }
    tile(cv, BackGround.Bitmap, target, x0 + XYOffset.X, y0 + XYOffset.Y);
  }
  cv->RemoveClip();
}

// The bitmap is drawn once at BackGround.Left and Top and clipped to R.
void TExtStringGrid::DrawWallPaperFixed(TCanvas* Canvas, const TRect& R) {
  if (BackGround.Bitmap.Empty()) return;
  TCanvasStateSaver keep(Canvas);
  Canvas->IntersectClipRect(R);
  Canvas->Draw(BackGround.Left, BackGround.Top, &BackGround.Bitmap);
}

void TExtStringGrid::DrawWallPaperTile(TCanvas* Canvas, const TRect& R, int ACol, int ARow) {
  const TBitmap& bmp = BackGround.Bitmap;
  if (bmp.Empty()) return;
  int offX = 0;
  int offY = 0;
  // A negative column or row is not a cell, so the pattern starts at R's corner.
  if (ACol >= 0 && ARow >= 0) {
    // The pattern runs on across cells and moves with them when the grid scrolls.
    const bool normal = BackGround.Cells == bcNormal;
    offX = ColsExtent(normal ? FixedCols() : 0, ACol);
    offY = RowsExtent(normal ? FixedRows() : 0, ARow);
    offX %= bmp.Width();
    offY %= bmp.Height();
  }
  // Tiling starts one pixel before R's corner, moved back by the offset. For example, an offset of
  // 40 with a 32-pixel bitmap becomes 8.
  tile(Canvas, bmp, R, R.Left - 1 - offX, R.Top - 1 - offY);
}

void TExtStringGrid::DrawGradientBackground(TCanvas* Canvas, TRect R) {
  if (BackGround.ColorTo == clNone) return;
  const TColor from = ColorToRGB(BackGround.Color);
  const TColor to = ColorToRGB(BackGround.ColorTo);
  TCanvasStateSaver keep(Canvas);
  TColor c1, c2;
  const bool horz = BackGround.Display == bdGradientHorz;
  if (horz) {
    // The edge colours are taken across the whole client width or height, so neighbouring cells
    // join into one gradient.
    c1 = GradientAt(from, to, 0, ClientWidth(), R.Left);
    c2 = GradientAt(from, to, 0, ClientWidth(), R.Right);
    R.Right -= 1;
  } else {
    c1 = GradientAt(from, to, 0, ClientHeight(), R.Top);
    c2 = GradientAt(from, to, 0, ClientHeight(), R.Bottom);
    R.Bottom -= 1;
  }
  Canvas->Brush()->setColor(c2);
  Canvas->Pen()->setColor(c2);
  DrawGradient(Canvas, c1, c2, 128, R, horz);
}

// In pmNot mode, drawing the same line again at the old X erases it. The line runs down to the
// grid's height or the last cell's bottom, whichever is lower.
void TExtStringGrid::DrawSizingLine(int X) {
  TCanvas* cv = Canvas();
  TCanvasStateSaver keep(cv);
  cv->Pen()->setColor(clBlack);
  cv->Pen()->setStyle(psDot);
  cv->Pen()->setWidth(1);
  cv->Pen()->setMode(pmNot);
  const TRect last = TStringGrid::CellRect(ColCount() - 1, RowCount() - 1);
  cv->MoveTo(X, 0);
  cv->LineTo(X, std::max(height(), last.Bottom));
  cv->Pen()->setMode(pmCopy);
}

void TExtStringGrid::DrawSizingLineR(int Y) {
  TCanvas* cv = Canvas();
  TCanvasStateSaver keep(cv);
  cv->Pen()->setColor(clBlack);
  cv->Pen()->setStyle(psDot);
  cv->Pen()->setWidth(1);
  cv->Pen()->setMode(pmNot);
  const TRect last = TStringGrid::CellRect(ColCount() - 1, RowCount() - 1);
  cv->MoveTo(0, Y);
  cv->LineTo(std::max(width(), last.Right), Y);
  cv->Pen()->setMode(pmCopy);
}

// Only the modern looks with a single, non-flat border get a one-pixel frame inside the edge, with
// the outer ring painted in the parent's background colour.
void TExtStringGrid::NCPaintProc() {
  const bool modern =
      FLook == glSoft || FLook == glKWZ || FLook == glXP || FLook == glVista || FLook == glListView;
  if (!modern || BorderStyle() != gbsSingle || FFlat) return;
  TCanvas cv(this);
  const int w = width();
  const int h = height();
  cv.Pen()->setWidth(1);
  cv.Pen()->setColor(FIsWinXP ? 0xB99D7F : clGray);
  cv.MoveTo(1, h);
  cv.LineTo(1, 1);
  cv.LineTo(w - 2, 1);
  cv.LineTo(w - 2, h - 2);
  cv.LineTo(1, h - 2);
  if (QWidget* parent = parentWidget()) {
    cv.Brush()->setStyle(bsClear);
    cv.Pen()->setColor(fromQColor(parent->palette().color(parent->backgroundRole())));
    cv.Rectangle(0, 0, w, h);
  }
  cv.Release();
}

bool TExtStringGrid::event(QEvent* e) {
  // The window is made once, at the first Show. After the base handling, the footer is placed on
  // resize, and the frame is redrawn after each paint unless an update is in progress.
  if (e->type() == QEvent::Show && !FWindowMade) {
    FWindowMade = true;
    CreateWnd();
  }
  const bool res = TBaseGrid::event(e);
  if (e->type() == QEvent::Resize && FFooterPanel) FFooterPanel->Place();
  if (e->type() == QEvent::PaletteChange) CMColorChanged();
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::ThemeChange) WMThemeChanged();
  if (e->type() == QEvent::Paint && FUpdateCount == 0) NCPaintProc();
  return res;
}
