// Moving the current cell: the changing events, the editing option of the target cell, the
// validation of the cell being left and the repaints that a move causes.
#include <QApplication>

#include "extgrid/ExtGrid.h"

bool TExtStringGrid::SelectCell(int ACol, int ARow) {
  if (FForceSel || !parentWidget()) return true;
  bool Allow = true;
  if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount())
    FEditText = Cells(ACol, ARow);

  // The target cell is not left under a panel along the bottom.
  auto bottomBelow = [this, ACol, ARow](int panel) {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return false;
    const TRect r = CellRect(ACol, ARow);
    return r.Bottom != r.Top && r.Bottom > ClientHeight() - panel + 2;
  };
  if (FloatingFooter.Visible) {
    // The footer panel lies below the rows' area, so no row stands under it.
    if (FloatingFooter.FooterStyle == fsFixedLastRow) {
      if (ARow >= TopRow() + VisibleRowCount()) setTopRow(ARow - VisibleRowCount() + FixedRows());
      if (ARow == RowCount() - 1) return false;
    } else {
      UpdateFooter();
    }
  }
  if (SearchFooter.Visible) {
    while (bottomBelow(SearchPanelHeight()) && TopRow() < RowCount()) {
      const int top = TopRow();
      setTopRow(top + 1);
      if (TopRow() == top) break;
    }
  }
  if (ACol < 0 || ARow < 0) return false;

  // A covered cell of a merge hands the move to its base cell.
  if (IsMergedNonBaseCell(ACol, ARow) && !Options().Contains(goRangeSelect)) {
    const TPoint b = BaseCell(ACol, ARow);
    MoveColRow(b.X, b.Y, true, true);
    RepaintCell(b.X, b.Y);
    if (MouseActions.DirectEdit || (ControlLook.DropDownAlwaysVisible && HasCombo(b.X, b.Y)))
      ShowEditor();
    return false;
  }

  if (ARow != Row() && OnRowChanging) OnRowChanging(this, Row(), ARow, Allow);
  if (ACol != Col() && OnColChanging) OnColChanging(this, Col(), ACol, Allow);
  if ((ARow != Row() || ACol != Col()) && !FDisableChange && OnCellChanging)
    OnCellChanging(this, Row(), Col(), ARow, ACol, Allow);

  if (ACol == 0 && FNumNodes > 0 && !Options().Contains(goRowSelect)) return false;
  if (!Allow) return false;

  const TGridRect oldSel = Selection();
  const int oldCol = Col();
  const int oldRow = Row();
  const int RCol = RemapCol(ACol);
  std::string text = Cells(RCol, ARow);
  // The cell being left is validated while its editor still holds the text: closing the editor
  // below would store the text unchecked. A click elsewhere finds the editor focused again (the
  // grid hands the focus back to an open editor), so the focus does not decide it.
  const bool leaving = ACol != oldCol || ARow != oldRow;
  if (FEditing && FEditMode && leaving && InplaceEditor() && InplaceEditor()->isVisible()) {
    // Refused: the editor is open again on the cell, which stays current.
    if (!ValidateCell(InplaceEditor()->Text())) return false;
    if (InplaceEditor()->isVisible()) InplaceEditor()->SetText(FNewCellText);
  }

  auto setEditing = [this](bool on) {
    TGridOptions o = Options();
    if (on)
      o.Include(goEditing);
    else
      o.Exclude(goEditing);
    setOptions(o);
  };

  if (!HasStaticEdit(RCol, ARow)) {
    bool CanEdit = Options().Contains(goEditing) || FEditDisable;
    GetCellReadOnly(RCol, ARow, CanEdit);
    if (CanEdit) {
      FEditDisable = false;
      if (!Options().Contains(goEditing)) {
        FEditChange = true;
        if (!FEditMode) InitValidate(ACol, ARow);
        setEditing(true);
      }
      if (FEditMode) {
        HideInplaceEdit();
        text = Cells(RCol, ARow);
      }
    } else {
      if (FEditMode) {
        HideInplaceEdit();
        text = Cells(RCol, ARow);
      }
      if (Options().Contains(goEditing)) {
        FEditDisable = true;
        FEditChange = true;
        setEditing(false);
      }
    }
  } else {
    bool CanEdit = true;
    GetCellReadOnly(RCol, ARow, CanEdit);
    FEditDisable = !CanEdit && (Options().Contains(goEditing) || MouseActions.RangeSelectAndEdit);
    if (!Options().Contains(goEditing) && !Options().Contains(goRowSelect) && CanEdit) {
      FEditChange = true;
      setEditing(true);
    }
  }

  bool result;
  if (IsFixed(ACol, ARow)) {
    result = false;
  } else {
    result = TBaseGrid::SelectCell(ACol, ARow);
  }

  if (!RowIndicator.Empty() && FixedCols() > 0) {
    RepaintCell(0, oldRow);
    RepaintCell(0, ARow);
  }
  if (ActiveCellShow) {
    UpdateActiveCells(oldCol, oldRow, ACol, ARow);
    if (oldSel.Left != oldCol && oldSel.Top != oldRow)
      UpdateActiveCells(oldSel.Left, oldSel.Top, ACol, ARow);
  }
  if (ActiveRowShow()) {
    RepaintRow(ARow);
    RepaintRow(oldSel.Top);
  }
  if (SelectionRectangle) RepaintRect(Selection());
  // A move that validation or the platform refused leaves the row where it was.
  if (result && !FLoading && ARow != FOldRowSel && OnRowChanged) {
    OnRowChanged(this, FOldRowSel, ARow);
    FOldRowSel = ARow;
  }
  FCellCache = text;
  return result;
}

void TExtStringGrid::UpdateActiveCells(int OldCol, int OldRow, int NewCol, int NewRow) {
  if (FixedRows() > 0) RepaintCell(OldCol, FixedRows() - 1);
  if (FixedCols() > 0) RepaintCell(FixedCols() - 1, OldRow);
  if (FixedRows() > 0) RepaintCell(NewCol, FixedRows() - 1);
  if (FixedCols() > 0) RepaintCell(FixedCols() - 1, NewRow);
}
