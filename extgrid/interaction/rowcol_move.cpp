// Moving a column or a row with the mouse: the header carried under the mouse, the arrows that
// mark where it would land, the handlers that may refuse the place, scrolling at the edges, the
// release that moves it, and what the grid keeps in step once a column or row has moved.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtObjControls.h"
#include "platform/screen.h"

namespace {
// The arrows are windows of their own: they are placed on the screen.
void placeArrow(TExtStringGrid* g, QWidget* arrow, int X, int Y) {
  if (!arrow) return;
  arrow->move(g->viewport()->mapToGlobal(QPoint(X, Y)));
  arrow->show();
  arrow->raise();
}

void hideArrow(QWidget* arrow) {
  if (arrow) arrow->hide();
}

// A row's entries of the columns from From to To, the one at From taken to To.
template <class T>
void rotateColumn(std::vector<T>& v, int From, int To) {
  if (static_cast<size_t>(std::min(From, To)) >= v.size()) return;
  if (static_cast<size_t>(std::max(From, To)) >= v.size())
    v.resize(static_cast<size_t>(std::max(From, To)) + 1);
  const auto b = v.begin();
  if (From < To)
    std::rotate(b + From, b + From + 1, b + To + 1);
  else
    std::rotate(b + To, b + From, b + From + 1);
}

// Where a column index stands after the column at From was taken to To: it follows its data,
// also the column that stood at To.
int followMovedColumn(int c, int From, int To) {
  if (c == From) return To;
  if (From < To && c > From && c <= To) return c - 1;
  if (From > To && c >= To && c < From) return c + 1;
  return c;
}
}  // namespace

bool TExtStringGrid::onFixedFooter(int ARow) const {
  return FloatingFooter.Visible && FloatingFooter.FooterStyle == fsFixedLastRow &&
         ARow == RowCount() - 1;
}

bool TExtStringGrid::moveUnderWay() const {
  return FGridState == gsColMoving || FGridState == gsRowMoving;
}

void TExtStringGrid::hideMoveArrows() {
  hideArrow(ArwU);
  hideArrow(ArwD);
  hideArrow(ArwL);
  hideArrow(ArwR);
}

void TExtStringGrid::paintMoveButton() {
  MoveButton->GradFrom = MoveButton->GradTo = clNone;
  MoveButton->GradMirrorFrom = MoveButton->GradMirrorTo = clNone;
  if (Look() == glKWZ || Look() == glXP || Look() == glVista) {
    MoveButton->GradFrom = KWZGradFrom();
    MoveButton->GradTo = KWZGradTo();
  }
  if (Look() == glVista) {
    MoveButton->GradMirrorFrom = KWZGradMirrorFrom();
    MoveButton->GradMirrorTo = KWZGradMirrorTo();
  }
  MoveButton->setImages(GridImages());
}

void TExtStringGrid::enhancedMoveStep(int ACol, int ARow, int X, int Y) {
  const bool cols = FGridState == gsColMoving;
  bool Allow = true;
  const bool validCol = ACol >= 0 && ACol < ColCount();
  const bool validRow = ARow >= 0 && ARow < RowCount();

  // The carried header: the moving column's title, or the moving row's first cell.
  if (MoveButton) {
    if (cols && Movecell >= FixedCols() && Movecell < ColCount()) {
      MoveButton->setCaption(Cells(RemapCol(Movecell), 0));
      MoveButton->resize(ColWidths(Movecell), RowHeights(validRow ? ARow : 0));
    } else if (!cols && Movecell >= FixedRows() && Movecell < RowCount()) {
      MoveButton->setCaption(Cells(0, Movecell));
      MoveButton->resize(ColWidths(validCol ? ACol : 0), RowHeights(Movecell));
    }
    if (!DragDropSettings.ShowCells())
      MoveButton->move(viewport()->mapToGlobal(QPoint(X - MoveOfsX, Y - MoveOfsY)));
  }

  if (cols) {
    if (FMoveColInd != ACol && HoverFixedCells != hfNone) {
      if (FMoveColInd >= 0 && FMoveColInd < ColCount()) RepaintCell(FMoveColInd, 0);
      if (validCol) RepaintCell(ACol, 0);
    }
    FMoveColInd = ACol;
    const bool shown = validCol && ACol >= FixedCols() && ACol >= LeftCol() &&
                       ACol <= LeftCol() + VisibleColCount();
    if (shown) {
      const TRect top = CellRect(ACol, 0);
      const TRect bottom = CellRect(ACol, std::max(FixedRows() - 1, 0));
      const int border = ACol > Movecell ? top.Right : top.Left;
      placeArrow(this, ArwD, border - 5, top.Top - 8);
      placeArrow(this, ArwU, border - 5, bottom.Bottom);
    } else {
      hideArrow(ArwU);
      hideArrow(ArwD);
    }
    if (OnColumnMoving) OnColumnMoving(this, ACol, Allow);
  } else {
    FMoveRowInd = ARow;
    const bool shown = !onFixedFooter(ARow) && validRow && ARow >= FixedRows() &&
                       ARow >= TopRow() && ARow <= TopRow() + VisibleRowCount();
    if (shown) {
      const TRect first = CellRect(0, ARow);
      const int last = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
      const int right = std::min(CellRect(last, ARow).Right, viewport()->width());
      const int border = ARow > Movecell ? first.Bottom : first.Top;
      placeArrow(this, ArwR, first.Left - 10, border - 5);
      placeArrow(this, ArwL, right, border - 5);
    } else {
      hideArrow(ArwL);
      hideArrow(ArwR);
    }
    if (OnRowMoving) OnRowMoving(this, ARow, Allow);
  }

  // Scrolling at the edges, a column or row per move.
  if (cols && VisibleColCount() < ColCount() - FixedCols()) {
    const int fixedRight = FixedCols() > 0 ? CellRect(FixedCols() - 1, 0).Right : 0;
    if (X < fixedRight && LeftCol() > FixedCols()) {
      setLeftCol(LeftCol() - 1);
      Repaint();
    } else if (X > viewport()->width() && LeftCol() + VisibleColCount() < ColCount()) {
      setLeftCol(LeftCol() + 1);
      Repaint();
    }
  }
  if (!cols && VisibleRowCount() < RowCount() - FixedRows()) {
    const int fixedBottom = FixedRows() > 0 ? CellRect(0, FixedRows() - 1).Bottom : 0;
    if (Y < fixedBottom && TopRow() > FixedRows()) {
      setTopRow(TopRow() - 1);
      Repaint();
    } else if (Y > viewport()->height() && TopRow() + VisibleRowCount() < RowCount()) {
      setTopRow(TopRow() + 1);
      Repaint();
    }
  }

  if (MoveButton && !DragDropSettings.ShowCells()) {
    if (!MoveButton->isVisible()) {
      paintMoveButton();
      MoveButton->show();
      MoveButton->raise();
    }
    MoveButton->setEnabled(true);
  }
  Screen->setCursor(Allow ? crDrag : crNoDrop);
}

void TExtStringGrid::cancelMove() {
  TMessage cancel{};
  WMCancelMode(cancel);
  hideMoveArrows();
  if (MoveButton) {
    MoveButton->setEnabled(false);
    MoveButton->hide();
  }
  if (Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop) Screen->setCursor(crDefault);
}

bool TExtStringGrid::endEnhancedMove(int ACol, int ARow) {
  if (!EnhRowColMove || !moveUnderWay()) return false;
  const TCursor shown = Screen->Cursor();
  if (shown != crDrag && shown != crNoDrop) return false;
  const bool cols = FGridState == gsColMoving;
  // The platform's own move ends here too, so its release moves nothing a second time.
  cancelMove();
  if (shown == crDrag) {
    if (cols && Movecell >= FixedCols() && Movecell < ColCount() && ACol >= FixedCols() &&
        ACol < ColCount() && ACol != Movecell)
      MoveColumn(Movecell, ACol);
    else if (!cols && Movecell >= FixedRows() && Movecell < RowCount() && ARow >= FixedRows() &&
             ARow < RowCount() && ARow != Movecell && !onFixedFooter(ARow))
      MoveRow(Movecell, ARow);
  } else if (cols) {
    RepaintRow(0);
  } else {
    RepaintCol(0);
  }
  return true;
}

void TExtStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  const int FromReal = RemapCol(FromIndex);
  const int ToReal = RemapCol(ToIndex);
  if (FromReal >= 0 && ToReal >= 0 && FromReal < FColumnOrder.Count() &&
      ToReal < FColumnOrder.Count()) {
    const int moved = FColumnOrder[FromReal];
    FColumnOrder.Delete(FromReal);
    FColumnOrder.Insert(ToReal, moved);
  }
  // The widths have moved with the shown columns already; the visibility flags move with the
  // real ones.
  if (EnhRowColMove) {
    if (NumHiddenColumns() > 0 && std::max(FromReal, ToReal) < 512) {
      const auto b = FVisibleCol.begin();
      if (FromReal < ToReal)
        std::rotate(b + FromReal, b + FromReal + 1, b + ToReal + 1);
      else
        std::rotate(b + ToReal, b + FromReal, b + FromReal + 1);
    }
    ColMoveFlg = true;
  }
  if (NumHiddenColumns() == 0)
    TBaseGrid::ColumnMoved(FromIndex, ToIndex);
  else
    TBaseGrid::ColumnMoved(FromReal, ToReal);
  // The cells of hidden rows move with the shown ones.
  for (TGridItem& item : FGridItems) {
    if (!item.Items) continue;
    rotateColumn(item.Items->Cells, FromReal, ToReal);
    rotateColumn(item.Items->Objects, FromReal, ToReal);
  }
  // The sort column and the sort indexes stay on the data they sorted.
  SortSettings.Column = followMovedColumn(SortSettings.Column, FromReal, ToReal);
  if (SortSettings.IndexShow) {
    for (int i = 0; i < FSortIndexes.Count(); ++i) {
      const auto v = static_cast<uint32_t>(FSortIndexes[i]);
      const int col = static_cast<int>(v & 0xFFFFu);
      const uint32_t moved = static_cast<uint32_t>(followMovedColumn(col, FromReal, ToReal));
      FSortIndexes.setItems(i, static_cast<int>((v & ~0xFFFFu) | (moved & 0xFFFFu)));
    }
  }
  if (FloatingFooter.Visible) Invalidate();
}

void TExtStringGrid::RowMoved(int FromIndex, int ToIndex) {
  if (onFixedFooter(ToIndex)) return;
  // The move is announced once the cells stand where they belong.
  TMovedEvent held = std::move(OnRowMoved);
  OnRowMoved = nullptr;
  TBaseGrid::RowMoved(FromIndex, ToIndex);
  OnRowMoved = std::move(held);
  if (EnhRowColMove) ColMoveFlg = true;
  if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}
