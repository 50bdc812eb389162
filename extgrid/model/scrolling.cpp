// Scrolling: the scroll messages with their hints, proportional scroll bars, scrolling while
// dragging near an edge, column stretching and what follows a change of widths or heights.
#include <QCursor>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "extgrid/ExtGrid.h"
#include "extgrid/display/FooterPanel.h"
#include "extgrid/display/HintWindow.h"

// Gives the stretch column whatever the other columns leave of the client width; for example, a
// client width of 500 with 380 taken by the others leaves 119 for it, one pixel short of the
// remainder. ACol of -1 means the last column.
void TExtStringGrid::StretchColumn(int ACol) {
  if (FLoading || FDestroying) return;
  if (ACol == -1) ACol = ColCount() - 1;
  // A column that no longer exists (the grid shrank since the index was set) is left alone.
  if (ACol >= ColCount()) return;
  // FIsColChanging blocks re-entry while a stretch is already running.
  if (ColCount() == 0 || !ColumnSize.Stretch || FIsColChanging || ACol < 0) return;
  // Clearing ColchgFlg keeps the setColWidths calls below from stretching again through
  // ColWidthsChanged, which only calls StretchColumn while ColchgFlg is set.
  FIsColChanging = true;
  ColchgFlg = false;
  if (ColCount() == 1) {
    setColWidths(ACol, ClientWidth());
  } else {
    int others = 0;
    for (int c = 0; c < ColCount(); ++c)
      if (c != ACol) others += ColWidths(c);
    // When the other columns already fill the width, the column returns to the default width, but
    // only while the grid shows its first scrollable column.
    if (others < ClientWidth())
      setColWidths(ACol, ClientWidth() - others - 1);
    else if (LeftCol() == FixedCols())
      setColWidths(ACol, DefaultColWidth());
  }
  ColchgFlg = true;
  FIsColChanging = false;
  // The floating footer is placed again so it follows the new widths.
  if (FloatingFooter.Visible && FFooterPanel) FFooterPanel->Place();
}

// ---- scroll messages, scroll hints and the fixed background under scrolling ----

namespace {
// The cells under the fixed background picture's top-left and bottom-right corners.
TGridRect pictureCells(TExtStringGrid& g) {
  // Maps the fixed picture's pixel corners to cells, so scrolling can tell whether the cells under
  // the picture changed.
  int c1 = -1, r1 = -1, c2 = -1, r2 = -1;
  const TBackGround& b = g.BackGround;
  g.MouseToCell(b.Left, b.Top, c1, r1);
  g.MouseToCell(b.Left + b.Bitmap.Width(), b.Top + b.Bitmap.Height(), c2, r2);
  TGridRect r;
  r.Left = c1;
  r.Top = r1;
  r.Right = c2;
  r.Bottom = r2;
  return r;
}

bool sameRect(const TGridRect& a, const TGridRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
}  // namespace

// The default text "Row : N" or "Col : N" may be rewritten by OnScrollHint; the hint window is
// created on first use and shown 10 pixels right of the mouse cursor.
void TExtStringGrid::ScrollHintAt(bool Rows, int Index) {
  std::string hint = (Rows ? "Row : " : "Col : ") + std::to_string(Index);
  if (OnScrollHint) OnScrollHint(this, Index, hint);
  if (!FScrollHintWnd) FScrollHintWnd = new THTMLHintWindow(this);
  TRect r = FScrollHintWnd->CalcHintRect(100, hint);
  const QPoint m = QCursor::pos();
  OffsetRect(r, m.x() + 10, m.y());
  QPalette pal = FScrollHintWnd->palette();
  pal.setColor(QPalette::Window, toQColor(HintColor));
  FScrollHintWnd->setPalette(pal);
  FScrollHintWnd->ActivateHint(r, hint);
  FScrollHintShow = true;
}

void TExtStringGrid::ScrollHintDone() {
  if (FScrollHintWnd) FScrollHintWnd->hide();
  FScrollHintShow = false;
}

// Msg.Pos counts from the first scrollable row, so with one fixed row, position 0 is row 1.
void TExtStringGrid::WMVScroll(TWMScroll& Msg) {
  const int row = Msg.Pos + FixedRows();
  if (ScrollHints == shVertical || ScrollHints == shBoth) {
    if (Msg.ScrollCode == SB_ENDSCROLL) ScrollHintDone();
    if (Msg.ScrollCode == SB_THUMBTRACK) ScrollHintAt(true, row);
  }
  // With ScrollSynch the top row follows the thumb while it is dragged. The max keeps the clamp's
  // upper bound from falling below FixedRows when there are no scrollable rows.
  if (ScrollSynch && Msg.ScrollCode == SB_THUMBTRACK)
    setTopRow(std::clamp(row, FixedRows(), std::max(FixedRows(), RowCount() - 1)));
  // The cells under a fixed picture are taken before the base grid scrolls, so both the old and
  // the new cells can be repainted.
  const bool picture = BackGround.Display == bdFixed && !BackGround.Bitmap.Empty();
  const TGridRect before = picture ? pictureCells(*this) : TGridRect{};
  TBaseGrid::WMVScroll(Msg);
  // With the search footer shown, the bottom limit moves by one row. Ending a scroll at top row
  // RowCount - VisibleRowCount steps one row further, and a line-up from that row steps one extra
  // row back.
  if (SearchFooter.Visible) {
    const int last = RowCount() - VisibleRowCount();
    if (Msg.ScrollCode == SB_LINEUP && TopRow() == last && TopRow() > FixedRows())
      setTopRow(TopRow() - 1);
    if (Msg.ScrollCode == SB_ENDSCROLL && TopRow() == last) setTopRow(TopRow() + 1);
  }
  // The picture is not repainted during thumb tracking, only once the scroll settles and the
  // covered cells changed.
  if (picture && Msg.ScrollCode != SB_THUMBTRACK) {
    const TGridRect after = pictureCells(*this);
    if (!sameRect(before, after)) {
      RepaintRect(before);
      RepaintRect(after);
    }
  }
  if (HasCheckBox(Col(), Row())) HideEditor();
}

void TExtStringGrid::WMHScroll(TWMScroll& Msg) {
  const int col = Msg.Pos + FixedCols();
  if (ScrollHints == shHorizontal || ScrollHints == shBoth) {
    if (Msg.ScrollCode == SB_ENDSCROLL) ScrollHintDone();
    if (Msg.ScrollCode == SB_THUMBTRACK) ScrollHintAt(false, col);
  }
  if (ScrollSynch && Msg.ScrollCode == SB_THUMBTRACK)
    setLeftCol(std::clamp(col, FixedCols(), std::max(FixedCols(), ColCount() - 1)));
  const bool picture = BackGround.Display == bdFixed && !BackGround.Bitmap.Empty();
  const TGridRect before = picture ? pictureCells(*this) : TGridRect{};
  TBaseGrid::WMHScroll(Msg);
  if (picture && Msg.ScrollCode != SB_THUMBTRACK) {
    const TGridRect after = pictureCells(*this);
    if (!sameRect(before, after)) {
      RepaintRect(before);
      RepaintRect(after);
    }
  }
  if (HasCheckBox(Col(), Row())) HideEditor();
  if (FloatingFooter.Visible) UpdateFooter();
}

// ---- proportional scroll bars ----

namespace {
// This platform's bar counts rows (columns) from the first scrollable one, and a thumb
// position is read as that row: a bar of 0..127 would leave every row past 128 out of reach.
// So the bar keeps its range and position, and only the thumb takes the share f of the track.
void proportionalThumb(QScrollBar* bar, double f, int pos) {
  const int range = bar->maximum() - bar->minimum();
  if (range <= 0 || f <= 0) return;
  // A Qt thumb takes pageStep / (range + pageStep) of the track, so pageStep = f·range/(1−f) gives
  // the share f. For example, range 90 with f 0.25 gives 30, and 30/120 is 0.25.
  bar->setPageStep(std::max(1, static_cast<int>(std::lround(f * range / (1 - f)))));
  // The value is left alone while the user holds the slider, so the thumb does not jump under the
  // mouse.
  if (!bar->isSliderDown()) bar->setValue(std::clamp(pos, bar->minimum(), bar->maximum()));
}
}  // namespace

// F sums the fixed columns and S the scrollable ones, each with its grid line. f is the share of
// the scrollable width that is visible: a width of 600 with F 100 and S 2000 gives 0.25. At f near
// 1 everything fits and the bar is left untouched.
void TExtStringGrid::UpdateHScroller() {
  if (FLoading || !FScrollProportional || FScrollLock) return;
  const int G = GridLineWidth();
  int F = G, S = G, T = 0;
  for (int c = 0; c < ColCount(); ++c) {
    const int w = ColWidths(c);
    T += w;
    if (c < FixedCols()) {
      F += w + G;
      continue;
    }
    S += w + G;
  }
  if (S > 0) {
    const double f = static_cast<double>(Width() - F) / S;
    if (f >= 0.9999) return;
    proportionalThumb(horizontalScrollBar(), f, LeftCol() - FixedCols());
  }
  // The horizontal bar is switched off when the column widths fit the grid's width or the
  // ScrollBars setting leaves it out.
  const bool wanted = T >= Width() && (FScrollBars == ssHorizontal || FScrollBars == ssBoth);
  if (!wanted) setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Rows follow the same share computation as columns in UpdateHScroller, with heights and the top
// row in place of widths and the left column.
void TExtStringGrid::UpdateVScroller() {
  if (FLoading || !FScrollProportional || FScrollLock) return;
  const int G = GridLineWidth();
  int F = G, S = G;
  for (int r = 0; r < RowCount(); ++r) {
    const int h = RowHeights(r);
    if (r < FixedRows()) {
      F += h + G;
      continue;
    }
    S += h + G;
  }
  if (S <= 0) return;
  const double f = static_cast<double>(Height() - F) / S;
  if (f >= 0.9999) return;
  proportionalThumb(verticalScrollBar(), f, TopRow() - FixedRows());
}

// ---- after the counts, the widths or the heights changed ----

void TExtStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
  // Without a parent widget, or while loading, only the base grid reacts and no column is
  // stretched.
  if (!parentWidget() || FLoading) {
    TBaseGrid::SizeChanged(OldColCount, OldRowCount);
    return;
  }
  if (ColumnSize.Stretch) StretchColumn(ColumnSize.StretchColumn);
  TBaseGrid::SizeChanged(OldColCount, OldRowCount);
}

// The handler may change AWidth; ColWidthsChanged applies any width it returns.
void TExtStringGrid::UpdateColSize(int ACol, int& AWidth) {
  if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

// A line's size changed: whether the mouse sized it (the platform grid is sizing that axis, and
// not while the other lines follow it), and with AllSize the other normal lines of the axis
// follow it in proportion to the size it had when grabbed.
template <class Get, class Set>
void TExtStringGrid::MouseSizedLine(bool& Sized, TGridState SizingState, int Clicked,
                                    int ClickedSize, int First, int Count, bool AllSize, Get Size,
                                    Set SetSize) {
  // Calls caused by the SetSize loop below (FSizingOthers) never count as mouse sizing.
  const bool bySizing = !FSizingOthers && (Sized || GridState() == SizingState);
  Sized = bySizing && Clicked >= 0 && Clicked < Count;
  if (!Sized || !AllSize || ClickedSize <= 0) return;
  // While the other lines are resized, Sized is false and FSizingOthers is true, so the nested
  // change callbacks do not treat them as mouse sizing.
  Sized = false;
  FSizingOthers = true;
  // The ratio is the grabbed line's new size to the size it had when grabbed. Grabbed at 80 and
  // dropped at 100 gives 1.25, so a line of 40 becomes 50.
  const double r = static_cast<double>(Size(Clicked)) / ClickedSize;
  for (int i = First; i < Count; ++i)
    if (i != Clicked) SetSize(i, static_cast<int>(std::lround(Size(i) * r)));
  FSizingOthers = false;
  Sized = true;
}

void TExtStringGrid::ColWidthsChanged() {
  if (ColchgFlg) StretchColumn(ColumnSize.StretchColumn);
  TBaseGrid::ColWidthsChanged();
  ColSizeFlg = true;
  MouseSizedLine(
      ColSized, gsColSizing, Colclicked, Colclickedsize, FixedCols(), ColCount(),
      MouseActions.AllColumnSize, [this](int c) { return ColWidths(c); },
      [this](int c, int w) { setColWidths(c, w); });
  if (ColSized && OnEndColumnSize) OnEndColumnSize(this, Colclicked);
  if (ColSized) {
    int w = ColWidths(Colclicked);
    UpdateColSize(Colclicked, w);
    // The width the handler returns is applied with ColSized cleared and FSizingOthers set, so the
    // nested ColWidthsChanged does not report the sizing a second time.
    if (w != ColWidths(Colclicked)) {
      ColSized = false;
      FSizingOthers = true;
      setColWidths(Colclicked, w);
      FSizingOthers = false;
      ColSized = true;
    }
  }
  // After a mouse sizing, the clicked column and row are forgotten, so a later change is not taken
  // for the same drag.
  if (ColSized) {
    Colclicked = -1;
    Rowclicked = -1;
  }
  ColSized = false;
  if (HasCheckBox(Col(), Row())) HideEditor();
  if (FloatingFooter.Visible) UpdateFooter();
  CellControlsUpdate();
  if (ColumnSize.Stretch && FScrollProportional) UpdateVScroller();
}

void TExtStringGrid::RowHeightsChanged() {
  TBaseGrid::RowHeightsChanged();
  MouseSizedLine(
      Rowsized, gsRowSizing, Rowclicked, Rowclickedsize, FixedRows(), RowCount(),
      MouseActions.AllRowSize, [this](int r) { return RowHeights(r); },
      [this](int r, int h) { setRowHeights(r, h); });
  if (Rowsized && OnEndRowSize) OnEndRowSize(this, Rowclicked);
  if (Rowsized) {
    Colclicked = -1;
    Rowclicked = -1;
  }
  Rowsized = false;
  if (HasCheckBox(Col(), Row())) HideEditor();
  CellControlsUpdate();
}

// ---- scrolling while something is dragged near an edge ----

void TExtStringGrid::DragOverScroll(int X, int Y, bool Leaving) {
  if (!DragScrollOptions.Active) {
    FDragTmr.reset();
    return;
  }
  // Records whether the previous call had found an edge before the direction is worked out anew.
  const bool wasEmpty = FDragScrollDirection == 0;
  FDragScrollDirection = 0;
  if (Leaving) {
    FDragTmr.reset();
    return;
  }
  const TDragScrollMargins& m = DragScrollOptions.Margins;
  // Each axis adds at most one direction, so the top-left corner gives dsdUp | dsdLeft.
  if (Y < m.TopMargin)
    FDragScrollDirection |= dsdUp;
  else if (Y > Height() - m.BottomMargin)
    FDragScrollDirection |= dsdDown;
  if (X < m.LeftMargin)
    FDragScrollDirection |= dsdLeft;
  else if (X > Width() - m.RightMargin)
    FDragScrollDirection |= dsdRight;
  if (FDragScrollDirection == 0) {
    FDragTmr.reset();
    return;
  }
  // The first time, a timer is created and fires after the initial delay. While a direction was
  // already set, each call starts that delay again.
  if (!FDragTmr) {
    FDragTmr = std::make_unique<QTimer>();
    QObject::connect(FDragTmr.get(), &QTimer::timeout, this, [this] { DragTimerProc(); });
    FDragTmr->start(DragScrollOptions.Delays.InitialDelay);
  } else if (!wasEmpty) {
    FDragTmr->start(DragScrollOptions.Delays.InitialDelay);
  }
}

void TExtStringGrid::DragTimerProc() {
  if (!DragScrollOptions.Active) {
    // Not freed from inside its own signal: it goes once control is back in the event loop.
    if (FDragTmr) {
      FDragTmr->stop();
      FDragTmr.release()->deleteLater();
    }
    return;
  }
  // After the first tick, the timer repeats at RepeatDelay.
  FDragTmr->setInterval(DragScrollOptions.Delays.RepeatDelay);
  int dir = FDragScrollDirection;
  bool canScroll = true;
  // The handler may change the direction or veto the scroll for this tick.
  if (OnDragScroll) OnDragScroll(this, TopRow(), LeftCol(), dir, canScroll);
  if (!canScroll) return;
  // Each tick moves at most one row or column per direction and stops at the first scrollable line
  // or at the end.
  if ((dir & dsdUp) && TopRow() > FixedRows()) setTopRow(TopRow() - 1);
  if ((dir & dsdDown) && VisibleRowCount() + TopRow() < RowCount()) setTopRow(TopRow() + 1);
  if ((dir & dsdLeft) && LeftCol() > FixedCols()) setLeftCol(LeftCol() - 1);
  if ((dir & dsdRight) && VisibleColCount() + LeftCol() < ColCount()) setLeftCol(LeftCol() + 1);
}
