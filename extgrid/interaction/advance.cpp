// Moving on to the next editable cell after an edit.
#include <QScopedValueRollback>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/inplace_editor.h"

// Runs only when AdvanceOnEnter is set or the caller forces the advance. A call from outside
// starts a new walk at depth 0, while the recursive calls that advanceStep makes over read-only
// cells keep counting. In a 5 x 4 grid, for example, the 22nd step of one walk returns.
void TExtStringGrid::AdvanceEdit(int ACol, int ARow, bool Advance, bool Show, bool Forward,
                                 bool Recurs, bool FromEdit) {
  if (!Navigation.AdvanceOnEnter && !Advance) return;
  if (!Recurs) FAdvanceDepth = 0;
  // A grid without an editable cell in the walking order keeps its cell after one pass.
  if (++FAdvanceDepth > ColCount() * RowCount() + 1) return;
  advanceStep(ACol, ARow, Advance, Show, Forward, Recurs, FromEdit);
}

void TExtStringGrid::advanceStep(int ACol, int ARow, bool Advance, bool Show, bool Forward,
                                 bool Recurs, bool FromEdit) {
  if (MouseActions.RangeSelectAndEdit && !Options().Contains(goEditing)) {
    TGridOptions o = Options();
    o.Include(goEditing);
    setOptions(o);
  }
  // FAECol and FAERow keep the cell where the whole walk began, so OnAutoAdvance and
  // OnCellChanging report that cell as the origin, even after several read-only cells were
  // skipped.
  if (!Recurs) {
    FAECol = ACol;
    FAERow = ARow;
  }
  // The cell this step starts from. It is selected again when a handler refuses the move. During
  // recursion it is the last skipped read-only cell, not the walk's origin.
  const int OldCol = ACol;
  const int OldRow = ARow;
  FStartEditChar = 0;
  const TPoint Span = CellSpan(ACol, ARow);
  // L is the last row above the fixed footers and LC the last column before the fixed right
  // columns. Backward moves wrap to these.
  const int L = RowCount() - 1 - FFixedFooters;
  const int LC = ColCount() - 1 - FFixedRightCols;

  if (Forward && Navigation.AdvanceDirection == adLeftRight) {
    // Forward left-right moves past the cell's span. A cell at column 2 spanning one extra column
    // (Span.X 1) leads to column 4. At the last visible column the walk goes to the next row, and
    // after the last row it goes back to the top, unless AdvanceInsert asks QueryAddRow for a new
    // row.
    if (ACol + Span.X < ColCount() - 1 - NumFixedRightVis()) {
      ACol = ACol + Span.X + 1;
    } else if (ARow < L) {
      ++ARow;
      ACol = FixedColsVis();
    } else if (!Navigation.AdvanceInsert) {
      ARow = FixedRows();
      ACol = FixedColsVis();
    } else {
      bool AllowAdd = true;
      QueryAddRow(AllowAdd);
      ACol = FixedColsVis();
      if (AllowAdd) {
        AddRow();
        ++ARow;
        if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - 1 - FFixedFooters);
        // If the added row has no editable column, the step returns here and the current cell
        // stays where it was.
        bool any = false;
        for (int c = FixedCols(); c < ColCount() && !any; ++c) any = IsEditable(RemapCol(c), ARow);
        if (!any) return;
      }
    }
  } else if (Forward) {
    // Forward top-bottom goes down the column, then to the top of the next column; a column past
    // the end wraps to the first visible one.
    if (ARow < L) {
      ++ARow;
    } else if (ACol != LC) {
      ARow = FixedRows();
      ++ACol;
      if (ACol >= ColCount()) ACol = FixedColsVis();
      Invalidate();
    } else if (!Navigation.AdvanceInsert) {
      ARow = FixedRows();
      ACol = FixedColsVis();
      Invalidate();
    } else {
      // With AdvanceInsert at the last column, a column is added and the walk moves into it, past
      // the current cell's span.
      SetColCountEx(ColCount() + 1);
      ACol = ACol + Span.X + 1;
      ARow = FixedRows();
      if (OnAutoInsertCol) OnAutoInsertCol(this, ColCount() - 1 - FFixedRightCols);
      Invalidate();
    }
  } else if (Navigation.AdvanceDirection == adLeftRight) {
    if (ACol > FixedColsVis()) {
      --ACol;
    } else if (ARow > FixedRows()) {
      --ARow;
      ACol = LC;
    } else {
      ARow = L;
      ACol = LC;
    }
  } else {
    if (ARow > FixedRows()) {
      --ARow;
    } else if (ACol > FixedColsVis()) {
      --ACol;
      ARow = L;
    } else {
      ACol = LC;
      ARow = L;
    }
  }

  // ACol is a display column, while the read-only check asks about the data column. A read-only
  // target starts another step from there, and AdvanceEdit's depth cap ends the walk.
  const int RC = RemapCol(ACol);
  bool CanEdit = true;
  GetCellReadOnly(RC, ARow, CanEdit);
  if (!CanEdit) {
    AdvanceEdit(ACol, ARow, Advance, Show, Forward, true, FromEdit);
    return;
  }
  bool Allow = true;
  if (OnAutoAdvance) OnAutoAdvance(this, FAERow, FAECol, ARow, ACol, Allow);
  if (!Allow) {
    SelectCell(OldCol, OldRow);
    return;
  }
  if (OnCellChanging) OnCellChanging(this, FAERow, FAECol, ARow, ACol, Allow);
  {
    // A handler that raises must not leave the change events off for good.
    const QScopedValueRollback<bool> quiet(FDisableChange, true);
    if (Allow) {
      MoveColRow(ACol, ARow, true, true);
    } else {
      SelectCell(OldCol, OldRow);
    }
  }
  if (!Allow) return;

  // The editor reopens on the new cell when Show is set or the cell has a static edit, but never
  // on a cell that is not editable.
  if (FromEdit) {
    const int NRC = RemapCol(Col());
    const bool staticEdit = HasStaticEdit(NRC, Row());
    if (Show || staticEdit) {
      if (!IsEditable(NRC, Row())) return;
      ShowEditor();
    }
    if (staticEdit) {
      // The cell's control takes over as a click on it would. (The current cell is not taken
      // back and forth first: the platform's move would carry the open editor's text along.)
      {
        const QScopedValueRollback<bool> quiet(FDisableChange, true);
        const TRect R = CellRect(ACol, ARow);
        if (!HasStaticEdit(RemapCol(OldCol), OldRow)) {
          MouseDown(mbLeft, TShiftState(), R.Left + 2, R.Top + 2);
          MouseUp(mbLeft, TShiftState(), R.Left + 2, R.Top + 2);
          if (Navigation.AdvanceDirection == adTopBottom) HideEditor();
        }
      }
      bool Notice = true;
      if (OnCellChanging) OnCellChanging(this, OldRow, OldCol, Row(), Col(), Notice);
      TEditorType K = DefaultEditor;
      GetCellEditor(OldCol, OldRow, K);
      if (!IsTextEditorKind(K)) HideEditor();
    }
    // Every row flag is cleared through setRowSelect, so OnRowDisjunctSelect fires for each row,
    // and then only the new current row is flagged.
    if (MouseActions.DisjunctRowSelect) {
      for (int r = 0; r < RowCount(); ++r) setRowSelect(r, false);
      setRowSelect(Row(), true);
    }
  }
}
