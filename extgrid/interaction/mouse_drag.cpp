// Dragging out of the grid: a press on the selection that moves on becomes a drag of the selected
// text, or of a column when the press was on its header.
#include <cstdlib>

#include "extgrid/ExtGrid.h"
#include "extgrid/exchange/dragdrop.h"
#include "gridbase/ExtObjControls.h"

namespace {
constexpr DWORD kCopyOrMove = deCopy | deMove;
}

// The drag starts after more than 3 px sideways or at least 4 px vertically. For example, from
// (100,50) a move to (103,53) does not start it, while (104,50) does. It never starts after column
// sizing or in resize mode.
bool TExtStringGrid::dragStartDue(int X, int Y) const {
  return FSelectionClick && (std::abs(X - Clickposx) > 3 || std::abs(Y - Clickposy) >= 4) &&
         DragDropSettings.OleDropSource && !ColSized && FMouseSelectMode != msResize;
}

// MoveButton is a separate window placed in screen coordinates, showing the dragged column's
// header text.
void TExtStringGrid::showMoveButton(int ACol, int X, int Y) {
  if (!MoveButton) return;
  const int RCol = RemapCol(ACol);
  MoveButton->setCaption(Cells(RCol, 0));
  paintMoveButton();
  // The button is a window of its own, placed on the screen.
  const QPoint at = viewport()->mapToGlobal(QPoint(X, Y));
  MoveButton->setGeometry(at.x(), at.y(), ColWidths(ACol), RowHeights(0));
  MoveButton->show();
  MoveButton->raise();
}

void TExtStringGrid::OleDragStart(int ACol, int ARow, int X, int Y) {
  FSelectionClick = false;
  bool Allow = true;
  const int RCol = RemapCol(ACol);
  if (OnOleDrag) OnOleDrag(this, ARow, RCol, Cells(RCol, ARow), Allow);
  // A veto turns the press into a selecting drag instead.
  if (!Allow) {
    if (FGridState == gsNormal) FGridState = gsSelecting;
    return;
  }
  auto source = std::make_shared<TGridDropSource>(this);
  if (OnOleDragStart) OnOleDragStart(this, ARow, RCol);
  DWORD effect = deNone;
  if (ARow < FixedRows() && DragDropSettings.OleColumnDragDrop) {
    showMoveButton(ACol, X, Y);
    const HRESULT r = StartColDoDragDrop(source, RCol, kCopyOrMove, effect);
    // A cancelled drop raises no stop event for either kind of drag.
    if (r != DRAGDROP_S_CANCEL && OnOleDragStop) OnOleDragStop(this, effect);
    if (MoveButton) MoveButton->hide();
    if (ArwU) ArwU->hide();
    if (ArwD) ArwD->hide();
    return;
  }
  // The selection is saved before the drag. After a move, the saved rectangle is what gets removed
  // or cleared.
  FDropSelection = Selection();
  const TGridRect d = FDropSelection;
  const HRESULT r =
      StartTextDoDragDrop(source, SelectedText(), Cells(RCol, ARow), kCopyOrMove, effect);
  if (r == DRAGDROP_S_CANCEL) return;
  if (effect == deMove) {
    if (DragDropSettings.OleRemoveRows && Options().Contains(goRowSelect)) {
      if (MouseActions.DisjunctRowSelect)
        RemoveSelectedRows();
      else
        RemoveRows(d.Top, d.Bottom - d.Top + 1);
    } else if (!DragDropSettings.OleCopyAlways) {
      if (MouseActions.DisjunctRowSelect)
        ClearSelection();
      else
        ClearRect(d.Left, d.Top, d.Right, d.Bottom);
    }
  }
  if (OnOleDragStop) OnOleDragStop(this, effect);
}
