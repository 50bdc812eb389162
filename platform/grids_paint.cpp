// The grid: painting the cells, the sizing line and the move marker.
#include <QApplication>
#include <QKeySequence>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/grids.h"
#include "platform/grids_impl.h"

using namespace grids_impl;

// Outside a paint pass, records that the backing image holds drawing the next paint must keep, and
// asks for that paint; Paint's own drawing is ignored through inPaint_.
void TCustomGrid::canvasChanged() {
  if (inPaint_) return;
  outsideDrawing_ = true;
  viewport()->update();
}

// Paints into backing_, an off-screen image the viewport's size, then copies region of it to the
// screen. A new size or allInvalid_ renders everything; after drawing made outside a paint, only
// the part of region still in pendingInvalid_ is rendered; otherwise region itself is.
void TCustomGrid::paintViewport(const QRegion& region) {
  const QSize sz = viewport()->size();
  if (sz.isEmpty()) return;
  QRegion render = region;
  // The canvas lets go of the old image before it is replaced; the new one has no valid content
  // yet, so all of it is rendered.
  if (backing_.size() != sz) {
    canvas_.Release();
    backing_ = QImage(sz, QImage::Format_RGB32);
    backing_.fill(toQColor(color_));
    canvas_.SetDevice(&backing_);
    render = QRegion(0, 0, sz.width(), sz.height());
  } else if (allInvalid_) {
    render = QRegion(0, 0, sz.width(), sz.height());
  } else if (outsideDrawing_) {
    // What was drawn outside a paint is shown as it is; only invalidated parts are painted.
    render = region.intersected(pendingInvalid_);
  }
  allInvalid_ = false;
  outsideDrawing_ = false;
  pendingInvalid_ -= region;
  canvas_.Release();
  if (!render.isEmpty()) {
    // The clip limits Paint to render; clip, mirroring and system clip are reset afterwards so
    // later drawing is not held to this pass's settings.
    inPaint_ = true;
    canvas_.SetSystemClip(render);
    auto paint = [this] { Paint(); };
    if (Application)
      Application->Invoke(this, paint);
    else
      paint();
    canvas_.RemoveClip();
    canvas_.SetMirrorX(0);
    canvas_.SetSystemClip(std::nullopt);
    canvas_.Release();
    inPaint_ = false;
  }
  // The region is copied even when nothing was rendered, so drawing made outside a paint reaches
  // the screen.
  QPainter vp(viewport());
  for (const QRect& r : region) vp.drawImage(r, backing_, r);
}

// Draws one area's grid lines as filled strips of EffectiveLineWidth, vertical ones from column
// col and horizontal ones from row row. An axis whose line option is off still gets its strips in
// the background colour, fixedColor_ for the areas passed clBlack, so the gaps are painted either
// way.
void TCustomGrid::drawLines(const TGridDrawInfo& info, bool doHorz, bool doVert, int col, int row,
                            const TRect& area, TColor onColor) {
  if (area.Left == area.Right || area.Top == area.Bottom) return;
  TCanvas* c = &canvas_;
  TColor oldBrush = c->Brush()->Color();
  TBrushStyle oldStyle = c->Brush()->Style();
  auto axisLines = [&](const TGridAxisDrawInfo& a, int cell, bool vertical, bool useOn,
                       TColor offColor) {
    if (a.EffectiveLineWidth == 0) return;
    const int lw = a.EffectiveLineWidth;
    TColor color = useOn ? onColor : offColor;
    c->Pen()->setColor(color);
    c->Pen()->setWidth(gridLineWidth_);
    c->Brush()->setColor(color);
    // The first strip lies just past the first cell, each next one a cell and a line width on:
    // with area.Left 0, widths of 64 and a line width of 1, strips start at x 64, 129, 194. The
    // stop is pushed out by the line width so a strip starting at the far edge is still drawn.
    int line = (vertical ? area.Left : area.Top) + a.Extent(cell);
    const int stopMajor = (vertical ? area.Right : area.Bottom) + lw;
    while (line < stopMajor && cell < a.GridCellCount) {
      if (vertical)
        c->FillRect({line, area.Top, line + lw, area.Bottom});
      else
        c->FillRect({area.Left, line, area.Right, line + lw});
      ++cell;
      if (cell < a.GridCellCount) line += a.Extent(cell) + lw;
    }
  };
  (void)info;
  const bool fixed = onColor == clBlack;
  TColor off = fixed ? fixedColor_ : color_;
  // Vertical lines follow the horizontal axis, so info.Horz pairs with doVert and info.Vert with
  // doHorz.
  axisLines(info.Horz, col, true, doVert, off);
  axisLines(info.Vert, row, false, doHorz, off);
  c->Brush()->setColor(oldBrush);
  c->Brush()->setStyle(oldStyle);
}

// Walks one area's cells row by row from (aCol, aRow), placed from (startX, startY) up to (stopX,
// stopY) or the last row or column; each cell starts one line width past the previous, so widths
// of 64 and a line of 1 put cells at 0 and 65. Cells of zero size or outside the clip's bounding
// box are skipped.
void TCustomGrid::drawCells(const TGridDrawInfo& info, int aCol, int aRow, int startX, int startY,
                            int stopX, int stopY, TColor color, TGridDrawState include,
                            const TGridRect& sel) {
  const QRect bounds = canvas_.ClipRegion().boundingRect();
  const bool focused = IsActiveControl();
  const bool fixedArea = include.Contains(gdFixed);
  // frame1 holds the right and bottom edges and frame2 the left and top, each only when its
  // fixed-line option is set; fixed cells get raised edges on those sides.
  unsigned frame1 = 0, frame2 = 0;
  if (options_.Contains(goFixedVertLine)) {
    frame1 = BF_RIGHT;
    frame2 = BF_LEFT;
  }
  if (options_.Contains(goFixedHorzLine)) {
    frame1 |= BF_BOTTOM;
    frame2 |= BF_TOP;
  }
  int curRow = aRow;
  TRect where;
  where.Top = startY;
  while (where.Top < stopY && curRow < rowCount_) {
    int curCol = aCol;
    where.Left = startX;
    where.Bottom = where.Top + RowHeights(curRow);
    while (where.Left < stopX && curCol < colCount_) {
      where.Right = where.Left + ColWidths(curCol);
      if (where.Right > where.Left &&
          bounds.intersects(QRect(where.Left, where.Top, where.Width(), where.Height()))) {
        TGridDrawState state = include;
        if (focused && curRow == Row() && curCol == Col()) state.Include(gdFocused);
        if (!fixedArea && inGridRect(curCol, curRow, sel)) state.Include(gdSelected);
        // The focused cell is not painted while its in-place editor is shown for editing, as the
        // editor covers it.
        if (!state.Contains(gdFocused) || !options_.Contains(goEditing) || !editorMode_ ||
            !inplaceEdit_ || !inplaceEdit_->isVisible()) {
          if (defaultDrawing_) {
            canvas_.Font()->Assign(font_);
            // A selected cell gets the highlight colours, the focused one only under
            // goDrawFocusSelected or goRowSelect.
            if (state.Contains(gdSelected) &&
                (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) ||
                 options_.Contains(goRowSelect))) {
              canvas_.Brush()->setColor(clHighlight);
              canvas_.Font()->setColor(clHighlightText);
            } else {
              canvas_.Brush()->setColor(color);
            }
            canvas_.FillRect(where);
          }
          DrawCell(curCol, curRow, where, state);
          if (defaultDrawing_ && state.Contains(gdFixed) && ctl3D_ && (frame1 | frame2) != 0) {
            TRect t = where;
            // The edge rectangle is widened over the line gap on the side whose fixed line is off,
            // the right side first.
            if ((frame1 & BF_RIGHT) == 0)
              t.Right += info.Horz.EffectiveLineWidth;
            else if ((frame1 & BF_BOTTOM) == 0)
              t.Bottom += info.Vert.EffectiveLineWidth;
            canvas_.DrawEdge(t, BDR_RAISEDINNER, frame1);
            canvas_.DrawEdge(t, BDR_RAISEDINNER, frame2);
          }
          if (defaultDrawing_ && state.Contains(gdFocused) &&
              !(options_.Contains(goEditing) && options_.Contains(goAlwaysShowEditor)) &&
              !options_.Contains(goRowSelect)) {
            canvas_.DrawFocusRect(where);
          }
        }
      }
      where.Left = where.Right + info.Horz.EffectiveLineWidth;
      ++curCol;
    }
    where.Top = where.Bottom + info.Vert.EffectiveLineWidth;
    ++curRow;
  }
}

// Paints four areas: the fixed corner, the fixed rows from LeftCol, the fixed columns from TopRow,
// and the scrolling cells from both. Lines come first; the cell rectangles leave the line gaps
// alone.
void TCustomGrid::Paint() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const auto& H = info.Horz;
  const auto& V = info.Vert;
  if (options_.Contains(goFixedHorzLine) || options_.Contains(goFixedVertLine) ||
      options_.Contains(goHorzLine) || options_.Contains(goVertLine)) {
    const bool fh = options_.Contains(goFixedHorzLine);
    const bool fv = options_.Contains(goFixedVertLine);
    drawLines(info, fh, fv, 0, 0, {0, 0, H.FixedBoundary, V.FixedBoundary}, clBlack);
    drawLines(info, fh, fv, LeftCol(), 0, {H.FixedBoundary, 0, H.GridBoundary, V.FixedBoundary},
              clBlack);
    drawLines(info, fh, fv, 0, TopRow(), {0, V.FixedBoundary, H.FixedBoundary, V.GridBoundary},
              clBlack);
    drawLines(info, options_.Contains(goHorzLine), options_.Contains(goVertLine), LeftCol(),
              TopRow(), {H.FixedBoundary, V.FixedBoundary, H.GridBoundary, V.GridBoundary},
              clSilver);
  }
  const TGridRect sel = Selection();
  drawCells(info, 0, 0, 0, 0, H.FixedBoundary, V.FixedBoundary, fixedColor_, {gdFixed}, sel);
  drawCells(info, LeftCol(), 0, H.FixedBoundary, 0, H.GridBoundary, V.FixedBoundary, fixedColor_,
            {gdFixed}, sel);
  drawCells(info, 0, TopRow(), 0, V.FixedBoundary, H.FixedBoundary, V.GridBoundary, fixedColor_,
            {gdFixed}, sel);
  drawCells(info, LeftCol(), TopRow(), H.FixedBoundary, V.FixedBoundary, H.GridBoundary,
            V.GridBoundary, color_, {}, sel);
  // What lies beyond the last row and column takes the grid's colour.
  canvas_.Brush()->setColor(color_);
  if (H.GridBoundary < H.GridExtent) {
    canvas_.FillRect({H.GridBoundary, 0, H.GridExtent, V.GridBoundary});
  }
  if (V.GridBoundary < V.GridExtent) {
    canvas_.FillRect({0, V.GridBoundary, H.GridExtent, V.GridExtent});
  }
}

// Draws the sizing mark at FSizingPos as a dotted XOR line, so drawing it again at the same place
// restores what was under it: across to the last column for rows, down to the last row for
// columns.
void TCustomGrid::DrawSizingLine(const TGridDrawInfo& DrawInfo) {
  TCanvasStateSaver keep(&canvas_);
  canvas_.Pen()->setStyle(psDot);
  canvas_.Pen()->setMode(pmXor);
  canvas_.Pen()->setWidth(1);
  canvas_.Pen()->setColor(clWhite);
  if (FGridState == gsRowSizing) {
    canvas_.MoveTo(0, FSizingPos);
    canvas_.LineTo(DrawInfo.Horz.GridBoundary, FSizingPos);
  } else {
    canvas_.MoveTo(FSizingPos, 0);
    canvas_.LineTo(FSizingPos, DrawInfo.Vert.GridBoundary);
  }
  TPenMode m = pmCopy;
  canvas_.Pen()->setMode(m);
}

// Inverts a two-pixel band on the edge where a moved row or column would land: the bottom or right
// edge of the span at FMovePos when it lies past FMoveIndex, otherwise its top or left. With that
// bottom at 120, rows 119 and 120 invert; inverting again removes the mark.
void TCustomGrid::DrawMove() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TRect r = FGridState == gsRowMoving ? BoxRect(0, FMovePos, colCount_ - 1, FMovePos)
                                      : BoxRect(FMovePos, 0, FMovePos, rowCount_ - 1);
  if (IsRectEmpty(r)) return;
  TRect line = FGridState == gsRowMoving
                   ? TRect{r.Left, (FMovePos > FMoveIndex ? r.Bottom : r.Top) - 1, r.Right,
                           (FMovePos > FMoveIndex ? r.Bottom : r.Top) + 1}
                   : TRect{(FMovePos > FMoveIndex ? r.Right : r.Left) - 1, r.Top,
                           (FMovePos > FMoveIndex ? r.Right : r.Left) + 1, r.Bottom};
  canvas_.InvertRect(line);
}
