// Mouse movement over the grid (hovered fixed cells, row and column select drags, sizing zones,
// the sizing hint, URL and anchor tracking), the mouse leaving it, following a clicked URL or
// anchor, and the hint provider.
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>

#include "extgrid/ExtGrid.h"
#include "extgrid/display/HintWindow.h"
#include "gridbase/ExtUtil.h"
#include "platform/shell.h"

namespace {
// Hands the viewport's leave and tool-tip events to the grid.
class TMouseWatch : public QObject {
 public:
  // The grid is the QObject parent, so the watcher is deleted with it.
  explicit TMouseWatch(TExtStringGrid* grid) : QObject(grid), FGrid(grid) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Leave) {
      FGrid->CMMouseLeave();
      // Leave events are not consumed, so the viewport still gets them.
      return false;
    }
    if (e->type() != QEvent::ToolTip) return false;
    auto* he = static_cast<QHelpEvent*>(e);
    std::string hint;
    // Hints are off while the wheel pans: none covers the panning mark.
    bool canShow = FGrid->ShowHint && !FGrid->WheelPanning();
    TExtStringGrid::THintInfo info;
    info.CursorPos = TPoint{he->pos().x(), he->pos().y()};
    if (canShow) FGrid->ShowHintProc(hint, canShow, info);
    if (!canShow || hint.empty()) {
      FGrid->HideCellHint();
      // Returning true keeps Qt's default tool tip from showing.
      return true;
    }
    THTMLHintWindow* w = FGrid->CellHintWindow();
    if (info.HTMLWindow) {
      // Formatted and wide hints are drawn by the grid's own hint window.
      QToolTip::hideText();
      // The rectangle is shifted to HintPos, which ShowHintProc has already turned into screen
      // coordinates.
      TRect r = w->CalcHintRect(1008, hint);
      OffsetRect(r, info.HintPos.X, info.HintPos.Y);
      w->setColor(info.HintColor);
      w->ActivateHint(r, hint);
      return true;
    }
    w->hide();
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, toQColor(info.HintColor));
    QToolTip::setPalette(pal);
    // Plain text stays plain, whatever markup Qt might guess in it.
    QToolTip::showText(QPoint(info.HintPos.X, info.HintPos.Y),
                       QStringLiteral("<p style='white-space:pre'>") + toQ(hint).toHtmlEscaped() +
                           QStringLiteral("</p>"),
                       FGrid->viewport());
    return true;
  }

 private:
  TExtStringGrid* FGrid;
};

bool inFixedArea(TExtStringGrid* g, int ACol, int ARow) {
  // Negative coordinates, which mean no cell, never count as fixed.
  return ACol >= 0 && ARow >= 0 && (ARow < g->FixedRows() || ACol < g->FixedCols());
}
}  // namespace

void TExtStringGrid::MouseMove(TShiftState Shift, int X, int Y) {
  // The event filter is installed on the first move.
  if (!FMouseWatch) {
    FMouseWatch = new TMouseWatch(this);
    viewport()->installEventFilter(FMouseWatch);
  }
  // Moving with the button down drops goEditing, so the drag selects a range. This does not happen
  // while the editor is open.
  if (FMouseDownMove && MouseActions.RangeSelectAndEdit && Options().Contains(goEditing) &&
      !FEditMode) {
    TGridOptions o = Options();
    o.Exclude(goEditing);
    setOptions(o);
  }
  const TGridRect oldSel = Selection();
  int ACol = -1;
  int ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  const bool leftDown = Shift.Contains(ssLeft);

  // Both the cell left and the cell entered are repainted, but only if they are fixed.
  if (HoverFixedCells != hfNone && (ACol != FHoverFixedX || ARow != FHoverFixedY)) {
    const int oc = FHoverFixedX;
    const int orow = FHoverFixedY;
    FHoverFixedX = ACol;
    FHoverFixedY = ARow;
    if (inFixedArea(this, oc, orow)) RepaintCell(oc, orow);
    if (inFixedArea(this, ACol, ARow)) RepaintCell(ACol, ARow);
  }

  // FMouseSelectStart is set by a header press in fixedCellSelect.
  if (leftDown && FMouseSelectStart != -1) selectDrag(ACol, ARow, Y);

  followFixedSizing(X, Y);

  // The sizing zones of the fixed columns and rows.
  FSizeFixed = false;
  FSizeFixedR = false;
  if (ACol >= 0 && ARow >= 0) {
    // Each border adds the width plus 1 px. For example, widths 64 and 40 give borders at 64 and
    // 105. A pointer within 3 px (X 62..66) marks column 0, and a later match overwrites an
    // earlier one.
    int border = 0;
    for (int i = 0; i < FixedCols(); ++i) {
      border += ColWidths(i);
      if (std::abs(X - border) < 3) {
        FSizeFixedCol = i;
        FSizeFixed = MouseActions.SizeFixedCol;
      }
      ++border;
    }
    border = 0;
    for (int i = 0; i < FixedRows(); ++i) {
      border += RowHeights(i);
      if (std::abs(Y - border) < 3) {
        FSizeFixedRow = i;
        FSizeFixedR = MouseActions.SizeFixedRow;
      }
      ++border;
    }
  }

  if (leftDown && FCtrlDown) {
    FCtrlDownPos = TPoint{X, Y};
    repaintControlCell();
  }

  // The drag starts from the cell under the original press. If that press was outside the cells,
  // the drag is dropped.
  if (leftDown && dragStartDue(X, Y)) {
    int pc = -1;
    int pr = -1;
    MouseToCell(Clickposx, Clickposy, pc, pr);
    if (pc >= 0 && pr >= 0) {
      OleDragStart(pc, pr, X, Y);
      return;
    }
    FSelectionClick = false;
  }

  // The select mode is recomputed only without the button, so it holds for the whole drag.
  if (!leftDown) updateSelectMode(ACol, ARow, X, Y);
  if (moveUnderWay()) {
    bool Allow = true;
    // OnColumnMove and OnRowMove can veto each move step.
    if (FGridState == gsColMoving && OnColumnMove) OnColumnMove(this, Movecell, Allow);
    if (FGridState == gsRowMoving && OnRowMove) OnRowMove(this, Movecell, Allow);
    if (!Allow) cancelMove();
  }
  if (EnhRowColMove && moveUnderWay() && (X != Clickposx || Y != Clickposy) && !FSizingFixed &&
      !FSizingFixedR)
    enhancedMoveStep(ACol, ARow, X, Y);

  // Hints belong to one cell: moving on ends the one shown.
  if (FLastHintPos.X != -1 && (FLastHintPos.X != ACol || FLastHintPos.Y != ARow)) {
    HideCellHint();
    FLastHintPos = TPoint{-1, -1};
  }

  TBaseGrid::MouseMove(Shift, X, Y);

  // The platform repaints the cells that entered or left the selection; the rectangle drawn
  // around the old one crosses cells that stayed.
  if (FGridState == gsSelecting && SelectionRectangle && !(Selection() == FMoveSelection)) {
    RepaintRect(FMoveSelection);
    FMoveSelection = Selection();
  }

  // A drag may not scroll the grid sideways: the left column stays where the press found it.
  if (Navigation.KeepHorizScroll && leftDown && FGridState != gsColMoving &&
      LeftCol() != FOldKeepLeftCol) {
    StartUpdate();
    setLeftCol(FOldKeepLeftCol);
    ResetUpdate();
  }

  // URL and anchor tracking: the pointing hand over a link.
  bool urlCursor = false;
  // OnAnchorEnter fires once per new anchor, and OnAnchorExit fires when the pointer leaves one
  // inside an HTML cell.
  if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount()) {
    const int RCol = RemapCol(ACol);
    const std::string text = Cells(RCol, ARow);
    const bool html = EnableHTML && TextType(text, true) == ttHTML;
    if (!html && URLShow && IsURL(text)) urlCursor = true;
    if (html) {
      std::string anchor;
      std::string hint;
      if (HTMLAnchorAt(ACol, ARow, X, Y, anchor, hint)) {
        urlCursor = true;
        if (anchor != FHoverAnchor) {
          if (OnAnchorEnter) OnAnchorEnter(this, ARow, ACol, anchor);
          FHoverAnchor = anchor;
        }
      } else if (!FHoverAnchor.empty()) {
        const std::string left = FHoverAnchor;
        FHoverAnchor.clear();
        if (OnAnchorExit) OnAnchorExit(this, ARow, ACol, left);
      }
    }
  }
  // While the wheel pans, its cursor stays until panning ends.
  if (FWheelPan) {
    viewport()->setCursor(GridCursor(FPanCursor));
  } else {
    // The cursor checks run in priority order: link, fixed sizing, select-all, then selection
    // resize.
    if (urlCursor)
      viewport()->setCursor(Qt::PointingHandCursor);
    else if (FSizeFixed)
      viewport()->setCursor(Qt::SplitHCursor);
    else if (FSizeFixedR)
      viewport()->setCursor(Qt::SplitVCursor);
    else if (FMouseSelectMode == msAll)
      viewport()->setCursor(Qt::CrossCursor);
    else if (FMouseSelectMode == msResize)
      viewport()->setCursor(Qt::SizeFDiagCursor);
    else
      viewport()->unsetCursor();
  }

  sizingFeedback(X, Y);

  const TGridRect sel = Selection();
  if (!(sel == oldSel)) SelectionChanged(sel.Left, sel.Top, sel.Right, sel.Bottom);
}

void TExtStringGrid::followFixedSizing(int X, int Y) {
  // The line drawn inverted at the old place is taken away by drawing it there again.
  if (FSizingFixed && X != FSizeFixedX) {
    DrawSizingLine(FSizeFixedX);
    DrawSizingLine(X);
    FSizeFixedX = X;
    if (OnColumnSizing) OnColumnSizing(this, 0, FSizeFixedX);
  }
  if (FSizingFixedR && Y != FSizeFixedY) {
    DrawSizingLineR(FSizeFixedY);
    DrawSizingLineR(Y);
    FSizeFixedY = Y;
    if (OnRowSizing) OnRowSizing(this, 0, FSizeFixedY);
  }
}

void TExtStringGrid::selectDrag(int ACol, int ARow, int Y) {
  if (FMouseSelectMode == msRow && MouseActions.RowSelect) {
    // The selection stays within non-fixed rows and leaves out footers. For example, with anchor 5
    // and pointer row 2, rows 2..5 are selected.
    if (ARow >= FixedRows() && ARow < RowCount() - FixedFooters()) {
      const int top = std::max(FixedRows(), std::min(FMouseSelectStart, ARow));
      const int bottom = std::max(FMouseSelectStart, ARow);
      setSelection(TGridRect{FixedCols(), top, ColCount() - 1, bottom});
    }
    // Dragging past the edges scrolls a row at a time.
    if (Y > viewport()->height() - 4 && TopRow() + VisibleRowCount() < RowCount())
      setTopRow(TopRow() + 1);
    else if (Y >= 0 && Y < RowHeights(0) && TopRow() > FixedRows())
      setTopRow(TopRow() - 1);
  } else if (FMouseSelectMode == msColumn && MouseActions.ColSelect) {
    if (ACol >= FixedCols() && ACol < ColCount()) {
      const int left = std::max(FixedCols(), std::min(FMouseSelectStart, ACol));
      const int right = std::max(FMouseSelectStart, ACol);
      setSelection(TGridRect{left, FixedRows(), right, RowCount() - 1});
    }
  }
}

void TExtStringGrid::updateSelectMode(int ACol, int ARow, int X, int Y) {
  FMouseSelectMode = msNormal;
  if (SelectionResizer && SelectionRectangle) {
    const TGridRect s = Selection();
    const TRect lr = CellRect(s.Right, s.Bottom);
    if (X >= lr.Right - 6 && X < lr.Right && Y >= lr.Bottom - 6 && Y < lr.Bottom)
      FMouseSelectMode = msResize;
  }
  if (ACol < 0 || ARow < 0) return;
  const bool fixedCol = ACol < FixedCols();
  const bool fixedRow = ARow < FixedRows();
  if (fixedCol && fixedRow && MouseActions.AllSelect)
    FMouseSelectMode = msAll;
  else if (fixedRow && !fixedCol && MouseActions.ColSelect && !InSizeZone(X, Y))
    FMouseSelectMode = msColumn;
  else if (fixedCol && !fixedRow && MouseActions.RowSelect && !InSizeZone(X, Y))
    FMouseSelectMode = msRow;
}

void TExtStringGrid::sizingFeedback(int X, int Y) {
  const bool cols = FGridState == gsColSizing;
  const bool rows = FGridState == gsRowSizing;
  // ColSized and Rowsized stay set once sizing is seen. dragStartDue then refuses to drag.
  if (cols) ColSized = true;
  if (rows) Rowsized = true;
  if (!cols && !rows) {
    if (FScrollHintShow && FScrollHintWnd) FScrollHintWnd->hide();
    FScrollHintShow = false;
    return;
  }
  // The size the line stands for: from the sized cell's edge to the mouse.
  int index = FSizingIndex;
  if (cols && index >= ColCount()) index = ColCount() - 1;
  if (rows && index >= RowCount()) index = RowCount() - 1;
  if (index < 0) return;
  const TRect cell = cols ? CellRect(index, 0) : CellRect(0, index);
  // For example, with the cell's left at 120 and X at 185, the size is 65 and the hint reads
  // "cw=<b>65</b>". A negative size is shown as 0, but the events get it unchanged.
  const int size = cols ? X - cell.Left : Y - cell.Top;
  if (cols && OnColumnSizing) OnColumnSizing(this, index, size);
  if (rows && OnRowSizing) OnRowSizing(this, index, size);
  if (!HintShowSizing) return;
  if (!FScrollHintWnd) FScrollHintWnd = new THTMLHintWindow(this);
  const std::string text =
      (cols ? "cw=<b>" : "rh=<b>") + std::to_string(std::max(size, 0)) + "</b>";
  TRect r = FScrollHintWnd->CalcHintRect(200, text);
  const QPoint g = viewport()->mapToGlobal(QPoint(cell.Left, cell.Top));
  OffsetRect(r, g.x(), g.y());
  QPalette pal = FScrollHintWnd->palette();
  pal.setColor(QPalette::ToolTipBase, toQColor(HintColor));
  pal.setColor(QPalette::Window, toQColor(HintColor));
  FScrollHintWnd->setPalette(pal);
  FScrollHintWnd->setColor(HintColor);
  FScrollHintWnd->ActivateHint(r, text);
  FScrollHintShow = true;
}

THTMLHintWindow* TExtStringGrid::CellHintWindow() {
  // Created on first use and reused afterwards.
  if (!FCellHintWnd) FCellHintWnd = new THTMLHintWindow(this);
  return FCellHintWnd;
}

void TExtStringGrid::HideCellHint() {
  QToolTip::hideText();
  if (FCellHintWnd) FCellHintWnd->hide();
}

void TExtStringGrid::CMMouseLeave() {
  HideCellHint();
  FSizeFixed = false;
  FSizeFixedR = false;
  // A fixed cell whose drop-down menu asked to stay highlighted keeps its hot look.
  if (!FNoMouseLeave && (FHoverFixedX != -1 || FHoverFixedY != -1)) {
    const int oc = FHoverFixedX;
    const int orow = FHoverFixedY;
    FHoverFixedX = FHoverFixedY = -1;
    if (inFixedArea(this, oc, orow)) RepaintCell(oc, orow);
  }
}

bool TExtStringGrid::ClickAnchor(int ACol, int ARow, int X, int Y) {
  const int RCol = RemapCol(ACol);
  const std::string text = Cells(RCol, ARow);
  const bool html = EnableHTML && TextType(text, true) == ttHTML;
  if (!URLShow && !html) return false;
  // HTML form controls come before anchors, and plain URLs count only with URLShow.
  if (html && ClickControl(ACol, ARow, X, Y)) return true;
  std::string anchor;
  std::string hint;
  if (!html && IsURL(text)) anchor = text;
  if (html) HTMLAnchorAt(ACol, ARow, X, Y, anchor, hint);
  if (anchor.empty()) return false;
  bool AutoHandle = true;
  // OnAnchorClick can set AutoHandle to false to keep the anchor from being followed, while the
  // press is still consumed.
  if (OnAnchorClick) OnAnchorClick(this, ARow, ACol, anchor, AutoHandle);
  if (!AutoHandle) return true;
  std::string upper = UpperCase(anchor);
  const size_t p = upper.find("CELL://");
  if (p != std::string::npos) {
    TPoint cell{0, 0};
    if (NameToCell(anchor.substr(p + 7), cell) && cell.X >= 0 && cell.Y >= 0 &&
        cell.X < ColCount() && cell.Y < RowCount()) {
      MoveColRow(cell.X, cell.Y, true, true);
      ScrollInView(cell.X, cell.Y);
    }
    return true;
  }
  // Only web and mail addresses are opened; anything else is refused silently.
  OpenURL(anchor);
  return true;
}

// The default position is 6 px below the cell; a comment goes at its top-right and an anchor hint
// next to the cursor. Cell text shown as hint goes at the top-left, and GetCellHint has the last
// word except on a floating footer row. CanShow is left as it is.
void TExtStringGrid::ShowHintProc(std::string& HintStr, bool& CanShow, THintInfo& HintInfo) {
  WideHintFontName = fromQ(font().family());
  int ACol = -1;
  int ARow = -1;
  MouseToCell(HintInfo.CursorPos.X, HintInfo.CursorPos.Y, ACol, ARow);
  TPoint pos = HintInfo.CursorPos;
  if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount()) {
    FLastHintPos = TPoint{ACol, ARow};
    const TRect R = CellRect(ACol, ARow);
    const int RCol = RemapCol(ACol);
    if (IsComment(RCol, ARow, HintStr))
      pos = TPoint{R.Right, R.Top};
    else
      pos = TPoint{R.Left, R.Bottom + 6};
    const std::string text = Cells(RCol, ARow);
    const bool html = TextType(text, true) == ttHTML;
    if (AnchorHint && html) {
      std::string anchor;
      std::string hint;
      if (HTMLAnchorAt(ACol, ARow, HintInfo.CursorPos.X, HintInfo.CursorPos.Y, anchor, hint)) {
        std::string t = hint.empty() ? anchor : hint;
        if (OnAnchorHint) OnAnchorHint(this, ARow, RCol, t);
        HintStr = t;
        pos = TPoint{HintInfo.CursorPos.X + 8, HintInfo.CursorPos.Y - 16};
      }
    }
    const bool normal = ACol >= FixedCols() && ACol < ColCount() - FixedRightCols() &&
                        ARow >= FixedRows() && ARow < RowCount() - FixedFooters();
    const bool wide = IsWideCell(RCol, ARow);
    auto shown = [&] {
      if (wide || HTMLHint) return text;
      return GetStrippedCell(RCol, ARow);
    };
    if (HintShowCells && normal) {
      pos = TPoint{R.Left, R.Top};
      HintStr = shown();
    }
    if (HintShowLargeText) {
      const TSize sz = GetCellTextSize(RCol, ARow, false);
      if (sz.cx > R.Right - R.Left || sz.cy > R.Bottom - R.Top) {
        pos = TPoint{R.Left, R.Top};
        HintStr = shown();
      }
    }
    if (!(FloatingFooter.Visible && ARow == RowCount() - 1)) {
      std::u16string wideHint;
      GetCellHint(RCol, ARow, HintStr, wideHint);
      if (!wideHint.empty()) HintStr = EncodeWideStr(wideHint);
    }
  }
  const TTextType tt = TextType(HintStr, true);
  // Both HTML and wide text go to the grid's own hint window.
  HintInfo.HTMLWindow = tt == ttHTML || tt == ttUnicode;
  const QPoint g = viewport()->mapToGlobal(QPoint(pos.X, pos.Y));
  HintInfo.HintPos = TPoint{g.x(), g.y()};
  HintInfo.HintColor = HintColor;
  (void)CanShow;
}
