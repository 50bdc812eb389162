// Keeping the grid's companions in step when it scrolls: the special editors close, the
// footer repaints and the controls placed in cells move with their cells.
#include <QWidget>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/inplace_editor.h"

void TExtStringGrid::TopLeftChanged() {
  TBaseGrid::TopLeftChanged();
  const TGridRect s = Selection();
  if (SelectionRectangle && s.Bottom != s.Top) InvalidateGrid();
  if ((BackGround.Display == bdGradientHorz || BackGround.Display == bdGradientVert) &&
      BackGround.ColorTo != clNone)
    InvalidateGrid();
  // A spin or combo editor does not follow its cell; the text editor does.
  if (FEditMode && FEditControl != edNormal && !IsTextEditorKind(FEditControl)) HideInplaceEdit();
  if (FloatingFooter.Visible) UpdateFooter();
  CellControlsUpdate();
  FOldLeftCol = LeftCol();
  FOldTopRow = TopRow();
}

void TExtStringGrid::CellControlsUpdate() {
  if (FNumCellControls <= 0) return;
  const int lastCol = LeftCol() + VisibleColCount();
  const int lastRow = TopRow() + VisibleRowCount();
  for (int r = 0; r < RowCount(); ++r) {
    for (int c = 0; c < ColCount(); ++c) {
      QWidget* w = GetCellControls(RemapCol(c), r);
      if (!w) continue;
      const bool inView = c >= LeftCol() && c <= lastCol && r >= TopRow() && r <= lastRow;
      const bool fixed = c < FixedCols() || r < FixedRows();
      if (r < FixedRows()) continue;
      if (inView && !fixed) {
        const TRect R = CellRect(c, r);
        w->setGeometry(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
        w->show();
        w->update();
      } else if (!fixed) {
        w->hide();
      }
    }
  }
}
