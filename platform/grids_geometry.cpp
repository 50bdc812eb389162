// The grid: cell positions, the current cell and selection, invalidation, scrolling.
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

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) {
  // Unlike FocusCell, this neither updates the editor nor fires Click.
  MoveCurrent(ACol, ARow, MoveAnchor, Show);
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
  MoveCurrent(ACol, ARow, MoveAnchor, true);
  UpdateEdit();
  Click();
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  // Out-of-range cells go to invalidOp. A cell that SelectCell refuses leaves everything
  // unchanged.
  if (ACol < 0 || ARow < 0 || ACol >= colCount_ || ARow >= rowCount_) invalidOp(kIndexOutOfRange);
  if (!SelectCell(ACol, ARow)) return;
  // The old selection is captured before anything moves so that SelectionMoved can repaint both
  // the old and the new selection.
  TGridRect old = Selection();
  FCurrent = {ACol, ARow};
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
  // The anchor stays put only while extending a range selection. With row selection the anchor
  // goes to the last column and the current cell to the first scrolling column, so the selection
  // spans the row.
  if (MoveAnchor || !options_.Contains(goRangeSelect)) {
    FAnchor = FCurrent;
    if (options_.Contains(goRowSelect)) FAnchor.X = colCount_ - 1;
  }
  if (options_.Contains(goRowSelect)) FCurrent.X = fixedCols_;
  if (Show) ClampInView(FCurrent);
  SelectionMoved(old);
}

void TCustomGrid::MoveAnchor(const TGridCoord& NewAnchor) {
  if (options_.Contains(goRangeSelect)) {
    TGridRect old = Selection();
    FAnchor = NewAnchor;
    if (options_.Contains(goRowSelect)) FAnchor.X = colCount_ - 1;
    ClampInView(NewAnchor);
    SelectionMoved(old);
  } else {
    // Without range selection the anchor cannot differ from the current cell, so the current cell
    // moves.
    MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
  }
}

void TCustomGrid::SelectionMoved(const TGridRect& OldSel) {
  InvalidateRect(BoxRect(OldSel.Left, OldSel.Top, OldSel.Right, OldSel.Bottom));
  TGridRect s = Selection();
  InvalidateRect(BoxRect(s.Left, s.Top, s.Right, s.Bottom));
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  // An unchanged position does nothing. Otherwise the scroll bars and the repaint follow, and the
  // editor follows last, in TopLeftChanged.
  if (ALeft == topLeft_.X && ATop == topLeft_.Y) return;
  topLeft_ = {ALeft, ATop};
  geometryChanged();
  UpdateScrollPos();
  InvalidateGrid();
  TopLeftChanged();
}

void TCustomGrid::ScrollData(int DX, int DY) {
  (void)DX;
  (void)DY;
  // The deltas are unused; the whole grid is repainted.
  InvalidateGrid();
}

TGridCoord TCustomGrid::CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo) {
  // Walks back from start while the cells still fit after the fixed area, and returns the smallest
  // first cell that keeps start fully shown. Example: extent 100, line width 1, fixed boundary 21,
  // cells 24 wide: line starts at 101 and goes to 76, 51, 26, then 1, which is below 21, so the
  // result is start-2. Cells of zero extent are skipped.
  auto calcMaxCell = [](const TGridAxisDrawInfo& a, int start) {
    int result = start;
    int line = a.GridExtent + a.EffectiveLineWidth;
    for (int i = start; i >= a.FixedCellCount; --i) {
      int extent = a.Extent(i);
      if (extent > 0) {
        line -= extent + a.EffectiveLineWidth;
        if (line < a.FixedBoundary) {
          // If start itself has no extent and the first cell tried already fails to fit, that cell
          // is returned.
          if (result == start && a.Extent(start) <= 0) result = i;
          break;
        }
        result = i;
      }
    }
    return result;
  };
  return {calcMaxCell(DrawInfo.Horz, Coord.X), calcMaxCell(DrawInfo.Vert, Coord.Y)};
}

void TCustomGrid::ClampInView(const TGridCoord& Coord) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // The grid scrolls only when the cell lies outside the fully visible range.
  if (Coord.X > info.Horz.LastFullVisibleCell || Coord.Y > info.Vert.LastFullVisibleCell ||
      Coord.X < LeftCol() || Coord.Y < TopRow()) {
    TGridCoord maxTL = CalcMaxTopLeft(Coord, info);
    TGridCoord tl = topLeft_;
    if (Coord.X < LeftCol())
      tl.X = std::max(Coord.X, fixedCols_);
    else if (Coord.X > info.Horz.LastFullVisibleCell)
      tl.X = maxTL.X;
    if (Coord.Y < TopRow())
      tl.Y = std::max(Coord.Y, fixedRows_);
    else if (Coord.Y > info.Vert.LastFullVisibleCell)
      tl.Y = maxTL.Y;
    MoveTopLeft(tl.X, tl.Y);
  }
}

// ====================================================================================
// Geometry
// ====================================================================================

void TCustomGrid::CalcFixedInfo(TGridDrawInfo& info) {
  auto fixedAxis = [](TGridAxisDrawInfo& a, int lw, int fixedCount, int count, int extent,
                      const std::vector<int>* ext) {
    a.EffectiveLineWidth = lw;
    a.FixedCellCount = fixedCount;
    a.GridCellCount = count;
    a.GridExtent = extent;
    a.Extents = ext;
    a.FixedBoundary = 0;
    // The boundary is each fixed cell's extent plus one grid line. Example: two fixed columns of
    // 20 with line width 1 give 42.
    for (int i = 0; i < fixedCount; ++i) a.FixedBoundary += (*ext)[static_cast<size_t>(i)] + lw;
  };
  // The horizontal axis is split by vertical lines, so it takes their width, and the vertical axis
  // takes the width of the horizontal lines.
  const int hlw =
      (options_.Contains(goFixedVertLine) || options_.Contains(goVertLine)) ? gridLineWidth_ : 0;
  const int vlw =
      (options_.Contains(goFixedHorzLine) || options_.Contains(goHorzLine)) ? gridLineWidth_ : 0;
  fixedAxis(info.Horz, hlw, fixedCols_, colCount_, ClientWidth(), &colWidths_);
  fixedAxis(info.Vert, vlw, fixedRows_, rowCount_, ClientHeight(), &rowHeights_);
}

void TCustomGrid::calcAxis(TGridAxisDrawInfo& a) {
  // The walk starts at the first scrolled cell. LastFullVisibleCell starts there too, even if that
  // cell does not fit.
  a.GridBoundary = a.FixedBoundary;
  a.FullVisBoundary = a.FixedBoundary;
  a.LastFullVisibleCell = a.FirstGridCell;
  for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
    a.GridBoundary += a.Extent(i) + a.EffectiveLineWidth;
    // The last cell's trailing line may fall outside the extent. Example: extent 100, line width
    // 1, boundary 21, cells 39: 61 and 101 fit, 141 does not, so GridBoundary becomes 100.
    if (a.GridBoundary > a.GridExtent + a.EffectiveLineWidth) {
      a.GridBoundary = a.GridExtent;
      break;
    }
    a.LastFullVisibleCell = i;
    a.FullVisBoundary = a.GridBoundary;
  }
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& info) {
  // The cache is rebuilt when it is marked invalid or when the client size changed; callers get a
  // copy.
  if (!drawCacheValid_ || drawCache_.Horz.GridExtent != ClientWidth() ||
      drawCache_.Vert.GridExtent != ClientHeight()) {
    CalcFixedInfo(drawCache_);
    drawCache_.Horz.FirstGridCell = topLeft_.X;
    drawCache_.Vert.FirstGridCell = topLeft_.Y;
    calcAxis(drawCache_.Horz);
    calcAxis(drawCache_.Vert);
    drawCacheValid_ = true;
  }
  info = drawCache_;
}

// Start pixel of a line (cell) along an axis; visible is false when it is scrolled away or lies
// beyond the client area.
int TCustomGrid::axisLinePos(const TGridAxisDrawInfo& a, int line, bool& visible) {
  visible = true;
  int result = 0;
  int start = 0;
  if (line >= a.FixedCellCount) {
    if (line < a.FirstGridCell) {
      visible = false;
      return 0;
    }
    // Scrolled cells are measured from the end of the fixed area, starting at the first shown
    // cell. Fixed cells are measured from 0.
    result = a.FixedBoundary;
    start = a.FirstGridCell;
  }
  for (int i = start; i < line; ++i) {
    result += a.Extent(i) + a.EffectiveLineWidth;
    if (result > a.GridExtent) {
      visible = false;
      return 0;
    }
  }
  // A cell that starts at or past the edge is not visible. With a zero extent the check is
  // skipped.
  if (result >= a.GridExtent && a.GridExtent > 0) visible = false;
  return result;
}

bool TCustomGrid::boxAxis(const TGridAxisDrawInfo& a, int mn, int mx, int& smin, int& smax) {
  // The range is clamped to the cell count. A start in the scrolled-away part moves to the first
  // shown cell, and a range that lies wholly there is empty.
  if (mn < 0) mn = 0;
  if (mx >= a.GridCellCount) mx = a.GridCellCount - 1;
  if (mx < mn) return false;
  if (mn >= a.FixedCellCount && mn < a.FirstGridCell) {
    if (mx < a.FirstGridCell) return false;
    mn = a.FirstGridCell;
  }
  bool vis = false;
  smin = axisLinePos(a, mn, vis);
  if (!vis) return false;
  bool visMax = false;
  int pmax = axisLinePos(a, mx, visMax);
  // An end cell past the edge stretches the box to the edge. The result is clipped to the extent,
  // and a single zero-width cell still counts as a box.
  if (visMax)
    smax = pmax + a.Extent(mx);
  else
    smax = a.GridExtent;
  smax = std::min(smax, a.GridExtent);
  return smax > smin || (smax == smin && a.Extent(mn) == 0);
}

TRect TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TRect r;
  // Corners may come in either order. If either axis is empty the result is an empty TRect, which
  // callers such as InvalidateRect and internalMove treat as nothing to show.
  if (!boxAxis(info.Horz, std::min(ALeft, ARight), std::max(ALeft, ARight), r.Left, r.Right) ||
      !boxAxis(info.Vert, std::min(ATop, ABottom), std::max(ATop, ABottom), r.Top, r.Bottom)) {
    return TRect{};
  }
  return r;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) {
  return BoxRect(ACol, ARow, ACol, ARow);
}

int TCustomGrid::coordFromPoint(const TGridAxisDrawInfo& a, int pos) {
  if (pos < 0) return -1;
  int line = 0;
  if (pos < a.FixedBoundary) {
    for (int i = 0; i < a.FixedCellCount; ++i) {
      // Each cell's span includes its following grid line, so a point on a line belongs to the
      // cell before it.
      line += a.Extent(i) + a.EffectiveLineWidth;
      if (pos < line) return i;
    }
    return -1;
  }
  // Points past the last shown cell give -1.
  if (pos >= a.GridBoundary) return -1;
  line = a.FixedBoundary;
  for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
    line += a.Extent(i) + a.EffectiveLineWidth;
    if (pos < line) return i;
  }
  return -1;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord c{coordFromPoint(info.Horz, X), coordFromPoint(info.Vert, Y)};
  // If either axis misses, both coordinates come back as -1.
  if (c.X < 0 || c.Y < 0) return {-1, -1};
  return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

// ====================================================================================
// Repainting
// ====================================================================================

void TCustomGrid::InvalidateRect(const TRect& r) {
  if (IsRectEmpty(r)) return;
  // A hidden grid repaints nothing now; it only records that all of it needs painting.
  if (!isVisible()) {
    allInvalid_ = true;
    return;
  }
  QRect q(r.Left, r.Top, r.Width(), r.Height());
  // Pending areas add up until Update paints them.
  pendingInvalid_ += q;
  viewport()->update(q);
}

void TCustomGrid::InvalidateGrid() {
  if (!isVisible()) {
    allInvalid_ = true;
    return;
  }
  // The whole viewport replaces whatever was pending.
  pendingInvalid_ = QRegion(viewport()->rect());
  viewport()->update();
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (!isVisible()) {
    allInvalid_ = true;
    return;
  }
  // Cells far from the view need no work.
  if (!drawCacheValid_) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
  }
  const TGridDrawInfo& d = drawCache_;
  // Scrolled cells outside the shown range are skipped. The +1 keeps the partly visible cell after
  // the last full one. Fixed cells are always repainted.
  if (ACol >= fixedCols_ && (ACol < d.Horz.FirstGridCell || ACol > d.Horz.LastFullVisibleCell + 1))
    return;
  if (ARow >= fixedRows_ && (ARow < d.Vert.FirstGridCell || ARow > d.Vert.LastFullVisibleCell + 1))
    return;
  InvalidateRect(BoxRect(ACol, ARow, ACol, ARow));
}

void TCustomGrid::InvalidateCol(int ACol) {
  InvalidateRect(BoxRect(ACol, 0, ACol, rowCount_ - 1));
}

void TCustomGrid::InvalidateRow(int ARow) {
  InvalidateRect(BoxRect(0, ARow, colCount_ - 1, ARow));
}

void TCustomGrid::InvalidateGridRect(const TGridRect& r) {
  InvalidateRect(BoxRect(r.Left, r.Top, r.Right, r.Bottom));
}

void TCustomGrid::InvalidateEditor() {
  // Forgetting the cell makes UpdateEdit reload the editor. hideEdit's UpdateText then skips the
  // write-back, because the cell is -1.
  FInplaceCol = -1;
  FInplaceRow = -1;
  UpdateEdit();
}

void TCustomGrid::Repaint() {
  InvalidateGrid();
  // The repaint happens at once rather than at the next event loop pass.
  viewport()->repaint();
}

void TCustomGrid::Update() {
  if (isVisible() && !pendingInvalid_.isEmpty()) viewport()->repaint(pendingInvalid_);
}

bool TCustomGrid::SelectCell(int, int) {
  return true;
}

void TCustomGrid::TopLeftChanged() {
  // After a scroll the editor follows its cell. UpdateLoc hides it if the cell left the view,
  // because that cell's rectangle is empty.
  if (editorMode_ && inplaceEdit_) inplaceEdit_->UpdateLoc(CellRect(Col(), Row()));
}

// ====================================================================================
// Scroll bars
// ====================================================================================

void TCustomGrid::UpdateScrollRange() {
  // The guard stops re-entry while the scroll bar policies change.
  if (updatingScroll_) return;
  updatingScroll_ = true;
  // Showing one bar narrows the view, which may call for the other.
  for (int pass = 0; pass < 3; ++pass) {
    geometryChanged();
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
    // A bar shows when the grid can scroll that way or is already scrolled.
    const bool wantV = (scrollBars_ == ssVertical || scrollBars_ == ssBoth) &&
                       (maxTL.Y > fixedRows_ || topLeft_.Y > fixedRows_);
    const bool wantH = (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) &&
                       (maxTL.X > fixedCols_ || topLeft_.X > fixedCols_);
    const auto vPol = wantV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const auto hPol = wantH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() == vPol && horizontalScrollBarPolicy() == hPol) break;
    setVerticalScrollBarPolicy(vPol);
    setHorizontalScrollBarPolicy(hPol);
  }
  geometryChanged();
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  // A scroll position beyond the last full screen comes back when the grid allows less.
  TGridCoord tl = topLeft_;
  if (tl.X > maxTL.X) tl.X = std::max(maxTL.X, fixedCols_);
  if (tl.Y > maxTL.Y) tl.Y = std::max(maxTL.Y, fixedRows_);
  // The guard is released first, because MoveTopLeft and UpdateScrollPos set scroll bar values
  // that must not be seen as user scrolling.
  updatingScroll_ = false;
  if (!(tl == topLeft_)) {
    MoveTopLeft(tl.X, tl.Y);
  } else {
    UpdateScrollPos();
  }
}

void TCustomGrid::UpdateScrollPos() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  const bool old = updatingScroll_;
  updatingScroll_ = true;
  // Bar values count scrolled cells from 0. Example: one fixed row with topLeft_.Y 5 gives value
  // 4. The range also covers a top-left beyond the maximum.
  v->setRange(0, std::max(0, std::max(maxTL.Y, topLeft_.Y) - fixedRows_));
  v->setPageStep(std::max(1, info.Vert.LastFullVisibleCell - topLeft_.Y + 1));
  v->setSingleStep(1);
  v->setTracking(options_.Contains(goThumbTracking));
  // The thumb is not moved while the user drags it.
  if (!v->isSliderDown()) v->setValue(topLeft_.Y - fixedRows_);
  h->setRange(0, std::max(0, std::max(maxTL.X, topLeft_.X) - fixedCols_));
  h->setPageStep(std::max(1, info.Horz.LastFullVisibleCell - topLeft_.X + 1));
  h->setSingleStep(1);
  h->setTracking(options_.Contains(goThumbTracking));
  if (!h->isSliderDown()) h->setValue(topLeft_.X - fixedCols_);
  // The earlier guard state is restored, so a call from inside UpdateScrollRange keeps its guard.
  updatingScroll_ = old;
}

void TCustomGrid::scrollAction(bool vertical, int action) {
  // Value changes made by the grid itself are ignored here.
  if (updatingScroll_) return;
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  int code = SB_ENDSCROLL;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      code = SB_LINEDOWN;
      break;
    case QAbstractSlider::SliderSingleStepSub:
      code = SB_LINEUP;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = SB_PAGEDOWN;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = SB_PAGEUP;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = SB_TOP;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = SB_BOTTOM;
      break;
    case QAbstractSlider::SliderMove:
      code = SB_THUMBTRACK;
      break;
    // -1 stands for the thumb's release, which reports its final position.
    case -1:
      code = SB_THUMBPOSITION;
      break;
    default:
      return;
  }
  // The code goes in the low 16 bits and the slider position in the high bits, as a WM_VSCROLL or
  // WM_HSCROLL message sent through safeWndProc.
  TMessage m{
      vertical ? WM_VSCROLL : WM_HSCROLL,
      static_cast<WPARAM>(code) | (static_cast<WPARAM>(std::max(0, bar->sliderPosition())) << 16),
      0, 0};
  safeWndProc(m);
  // Afterwards the bar is snapped to the actual top-left, except while a drag is under way without
  // thumb tracking.
  if (code != SB_THUMBTRACK || options_.Contains(goThumbTracking)) {
    const bool old = updatingScroll_;
    updatingScroll_ = true;
    bar->setValue(vertical ? topLeft_.Y - fixedRows_ : topLeft_.X - fixedCols_);
    updatingScroll_ = old;
  }
}

void TCustomGrid::ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos, bool) {
  // Scrolling with the bar first brings the focus to the grid, unless the grid or its editor
  // already holds it.
  if (isVisible() && focusPolicy() != Qt::NoFocus && !hasFocus() && !IsActiveControl()) {
    setFocus(Qt::OtherFocusReason);
  }
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  const bool horz = ScrollBar == SB_HORZ;
  const int fixed = horz ? fixedCols_ : fixedRows_;
  const int maxPos = std::max(fixed, horz ? maxTL.X : maxTL.Y);
  // A page is one cell fewer than the fully visible cells, so one cell stays on screen. Example:
  // topLeft 5 and last full cell 14 give a page of 9.
  const int page = std::max(1, horz ? info.Horz.LastFullVisibleCell - topLeft_.X
                                    : info.Vert.LastFullVisibleCell - topLeft_.Y);
  int pos = horz ? topLeft_.X : topLeft_.Y;
  switch (ScrollCode) {
    case SB_LINEUP:
      --pos;
      break;
    case SB_LINEDOWN:
      ++pos;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBPOSITION:
      // Thumb positions count from 0, so the fixed count is added back.
      pos = Pos + fixed;
      break;
    case SB_THUMBTRACK:
      if (options_.Contains(goThumbTracking)) pos = Pos + fixed;
      break;
    case SB_TOP:
      pos = fixed;
      break;
    case SB_BOTTOM:
      pos = maxPos;
      break;
    default:
      return;
  }
  // The result always stays between the first scrolling cell and the greatest top-left.
  pos = std::clamp(pos, fixed, maxPos);
  if (horz)
    MoveTopLeft(pos, topLeft_.Y);
  else
    MoveTopLeft(topLeft_.X, pos);
}
