// Keeping the grid's companions in step when it scrolls: the special editors close, the
// footer repaints and the controls placed in cells move with their cells.
#include <QWidget>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/inplace_editor.h"

namespace {
// The cells under the top-left and bottom-right corners of a picture shown fixed at (X, Y).
TGridRect coveredCells(TExtStringGrid* g, int X, int Y, int W, int H) {
  int c1 = -1;
  int r1 = -1;
  int c2 = -1;
  int r2 = -1;
  g->MouseToCell(X, Y, c1, r1);
  g->MouseToCell(X + W, Y + H, c2, r2);
  if (c2 < 0) c2 = g->LeftCol() + g->VisibleColCount();
  if (r2 < 0) r2 = g->TopRow() + g->VisibleRowCount();
  return {c1, r1, std::min(c2, g->ColCount() - 1), std::min(r2, g->RowCount() - 1)};
}
}  // namespace

void TExtStringGrid::TopLeftChanged() {
  const bool fixedPicture = BackGround.Display == bdFixed && !BackGround.Bitmap.Empty();
  TGridRect OldR{-1, -1, -1, -1};
  if (fixedPicture) {
    // The cells the picture covered, where they stand after the scroll.
    OldR = coveredCells(this, BackGround.Left, BackGround.Top, BackGround.Bitmap.Width(),
                        BackGround.Bitmap.Height());
    const int dc = FOldLeftCol - LeftCol();
    const int dr = FOldTopRow - TopRow();
    OldR = {OldR.Left + dc, OldR.Top + dr, OldR.Right + dc, OldR.Bottom + dr};
  }
  if (SearchFooter.Visible && FOldTopRow < TopRow()) {
    const TRect r = CellRect(Col(), Row());
    if (r.Bottom != r.Top && r.Bottom > ClientHeight() - SearchPanelHeight() &&
        TopRow() < RowCount() - 1)
      setTopRow(TopRow() + 1);
  }
  TBaseGrid::TopLeftChanged();
  const TGridRect s = Selection();
  if (SelectionRectangle && s.Bottom != s.Top) InvalidateGrid();
  if (fixedPicture) {
    RepaintRect(OldR);
    RepaintRect(coveredCells(this, BackGround.Left, BackGround.Top, BackGround.Bitmap.Width(),
                             BackGround.Bitmap.Height()));
  }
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
