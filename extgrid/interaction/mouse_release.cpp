// The left release (ending pushed buttons, disjunct selection and click sorting), the double
// click and the right button.
#include <algorithm>

#include "extgrid/ExtGrid.h"

// All press state is cleared first, so every early return below still leaves the grid out of its
// pressed, dragging and selecting modes. The steps then run in a fixed order: fixed-cell sizing,
// the pushed cell button, the click, the selection click, disjunct rows and columns, group
// selection, the end of an enhanced move, the base release, the selection-resize paste, the
// checkbox and radio events and, last, the header sort.
void TExtStringGrid::WMLButtonUp(TWMMouse& Msg) {
  const int X = Msg.XPos;
  const int Y = Msg.YPos;
  ColMoveFlg = false;
  ColSizeFlg = false;
  FDropDownDown = false;
  FMouseDown = false;
  FMouseKeepDown = false;
  FMouseDownMove = false;
  FMouseSelectStart = -1;
  hideMoveArrows();
  // The press row is kept before it is reset, because a sort needs both the press and the release
  // on the sort row.
  const int pressRow = FPressRow;
  FPressRow = -1;

  // Ending a fixed-cell resize bypasses clicks, selection and sorting, but the base grid still
  // gets the release.
  if (FSizingFixed || FSizingFixedR) {
    endFixedSizing(X, Y);
    TBaseGrid::WMLButtonUp(Msg);
    return;
  }
  if (FFixedCellPushed) {
    FFixedCellPushed = false;
    if (FPushedCellButton.X >= 0) RepaintCell(FPushedCellButton.X, FPushedCellButton.Y);
  }

  if (FCtrlDown) {
    FCtrlDown = false;
    repaintControlCell();
  }

  int ACol = -1;
  int ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  const TShiftState shift = MessageShift();

  bool onButton = false;
  if (FPushedCellButton.X >= 0 && FPushedCellButton.Y >= 0) {
    const TPoint pushed = FPushedCellButton;
    // The button is cleared before PushButton, so its repaint draws it raised.
    FPushedCellButton = {-1, -1};
    PushButton(pushed.X, pushed.Y, false);
    const bool fixedCell = pushed.X < FixedCols() || pushed.Y < FixedRows();
    const bool Enabled =
        Options().Contains(goEditing) ||
        (!ControlLook.NoDisabledButtonLook && IsEditable(RemapCol(pushed.X), pushed.Y));
    // OnButtonClick gets the pushed cell, not the release cell, and only fires if the release
    // lands on some cell.
    if (ACol >= 0 && ARow >= 0 && (Enabled || ControlLook.NoDisabledButtonLook || fixedCell) &&
        OnButtonClick)
      OnButtonClick(this, RemapCol(pushed.X), pushed.Y);
    onButton = ACol >= 0 && ARow >= 0 && HasButton(RemapCol(ACol), ARow);
  }
  // A release on a cell with a button ends here, so there is no click, selection change or sort.
  if (onButton) return;

  const bool inFixedRow = ARow >= 0 && ARow < FixedRows();
  const bool inFixedCol = ACol >= 0 && ACol < FixedCols();
  const bool OnSize = inFixedRow && Options().Contains(goColSizing) && FGridState == gsColSizing;
  // A selecting release is clicked by the platform's own release below, and only once.
  if (!OnSize && ACol >= 0 && ARow >= 0 && FGridState != gsSelecting) {
    if (inFixedRow || inFixedCol || !Options().Contains(goEditing)) Click();
  }

  const bool normalCell = ACol >= FixedCols() && ARow >= FixedRows();
  // Ctrl with disjunct row selection as a drag source toggles just that row's mark and stops.
  // Without Ctrl, the other marks are cleared before the selection shrinks to the released cell or
  // row.
  if (FSelectionClick) {
    FSelectionClick = false;
    if (normalCell) {
      if (MouseActions.DisjunctRowSelect && DragDropSettings.OleDropSource) {
        if (shift.Contains(ssCtrl)) {
          setRowSelect(ARow, !RowSelect(ARow));
          return;
        }
        ClearRowSelect();
      }
      if (Options().Contains(goRowSelect))
        SetSelectionEx({FixedCols(), ARow, ColCount() - 1, ARow});
      else
        SetSelectionEx({ACol, ARow, ACol, ARow});
      RepaintCell(0, ARow);
    }
  }

  // A release in column 0 on a node row leaves the disjunct row marks alone. FDeselectState is
  // consumed here either way.
  if (MouseActions.DisjunctRowSelect && !(ACol == 0 && ARow >= 0 && IsNode(ARow))) {
    SelectToRowSelect(false);
    if (ARow >= FixedRows() && FDeselectState)
      setRowSelect(MouseActions.RowSelectPersistent ? RealRowIndex(ARow) : ARow, false);
    FDeselectState = false;
  }
  if (Grouping.AutoSelectGroup && ACol > 0 && ARow >= FixedRows() && IsNode(ARow) &&
      !GetNodeState(ARow)) {
    // For example, a node at row 5 with span 4 marks rows 6 to 8, or selects rows 5 to 8. The last
    // row is clipped to RowCount() - 1.
    const int span = GetNodeSpan(ARow);
    if (MouseActions.DisjunctRowSelect) {
      for (int r = ARow + 1; r < ARow + span && r < RowCount(); ++r) setRowSelect(r, true);
    } else {
      SetSelectionEx(
          {FixedCols(), ARow, ColCount() - 1, std::min(RowCount() - 1, ARow + span - 1)});
    }
  }
  if (MouseActions.DisjunctColSelect) {
    SelectToColSelect(false);
    // Columns fixed on the right are never deselected.
    if (ACol >= FixedCols() && ACol < ColCount() - FFixedRightCols && FDeselectState)
      setColSelect(ACol, false);
    FDeselectState = false;
  }

  const bool WasMove = endEnhancedMove(ACol, ARow);

  // The base release runs before gsSelecting is dropped, so it still sees the selecting state.
  TBaseGrid::WMLButtonUp(Msg);
  if (FGridState == gsSelecting) FGridState = gsNormal;

  if (FMouseResize) {
    FMouseResize = false;
    // Both resize events get the selection from before the drag and the current one, with the
    // paste between them.
    if (OnSelectionResize) OnSelectionResize(this, FDropSelection, Selection());
    PasteSelectionFromClipboard();
    if (OnSelectionResized) OnSelectionResized(this, FDropSelection, Selection());
  }

  // What moved or sized a column during this release is no click on its header.
  if (ColMoveFlg || ColSizeFlg || ACol < 0 || ARow < 0) return;
  const int RCol = RemapCol(ACol);
  // Fixed columns send checkbox and radio events only when SortSettings.FixedCols is set.
  if (ACol >= FixedCols() || SortSettings.FixedCols) {
    bool state = false;
    if (HasCheckBox(RCol, ARow) && GetCheckBoxState(RCol, ARow, state) && OnCheckBoxMouseUp)
      OnCheckBoxMouseUp(this, RCol, ARow, state);
    int idx = -1;
    if (IsRadio(RCol, ARow) && GetRadioIdx(RCol, ARow, idx) && OnRadioMouseUp)
      OnRadioMouseUp(this, RCol, ARow, idx);
  }

  // A double click that autosized a column sets FDblClk. Its following release is swallowed here,
  // so it does not sort.
  if (FDblClk) {
    FDblClk = false;
    return;
  }
  const TRect R = CellRect(ACol, ARow);
  // A release within 4 pixels of a header cell edge counts as sizing. For a cell spanning 100 to
  // 180, X = 178 gives 180 - 178 = 2, so it returns.
  if (ARow == 0 && Options().Contains(goColSizing) && (X - R.Left < 4 || R.Right - X < 4)) return;
  // The right 16 pixels hold the drop-down button or the filter mark.
  if ((ControlLook.FixedDropDownButton || GetFilter(RCol)) && R.Right - X < 16) return;
  bool onCheck = HasCheckBox(RCol, ARow) && IsInCheckBox(RCol, ARow, X, Y);
  // A sort needs at least three rows in all and no enhanced move during this press.
  if (ARow == SortSettings.Row && pressRow == SortSettings.Row && FixedRows() > 0 && !onCheck &&
      SortSettings.Show && !WasMove && RowCount() > 2 && !IsIgnoredColumn(RCol)) {
    bool DoSort = true;
    // A vetoed sort still repaints the header cell.
    if (OnCanSort) OnCanSort(this, RCol, DoSort);
    if (DoSort)
      ClickSort(RCol, shift);
    else
      RepaintCell(ACol, ARow);
  }
}

// The new size is the mouse position minus the sizes of the earlier columns or rows, clamped at 0.
// For example, widths 64 and 80 before column 2 with X = 200 give 56. An index out of range
// returns before the invalidate.
void TExtStringGrid::endFixedSizing(int X, int Y) {
  if (FSizingFixed) {
    FSizingFixed = false;
    FSizeFixed = false;
    const int c = FSizeFixedCol;
    if (c < 0 || c >= ColCount()) return;
    int w = X;
    for (int i = 0; i < c; ++i) w -= ColWidths(i);
    setColWidths(c, std::max(w, 0));
    if (OnEndColumnSize) OnEndColumnSize(this, c);
    if (OnUpdateColumnSize) {
      int AWidth = ColWidths(c);
      OnUpdateColumnSize(this, c, AWidth);
      // OnUpdateColumnSize may change the width through its reference argument. The width is set
      // again only if the handler changed it.
      if (AWidth != ColWidths(c)) setColWidths(c, AWidth);
    }
  } else {
    FSizingFixedR = false;
    FSizeFixedR = false;
    const int r = FSizeFixedRow;
    if (r < 0 || r >= RowCount()) return;
    int h = Y;
    for (int i = 0; i < r; ++i) h -= RowHeights(i);
    setRowHeights(r, std::max(h, 0));
    if (OnEndRowSize) OnEndRowSize(this, r);
  }
  InvalidateGrid();
}

void TExtStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Sizing released past the right or bottom edge is cancelled without the base release.
  if (FGridState == gsColSizing && X > width()) {
    FGridState = gsNormal;
    InvalidateGrid();
    return;
  }
  if (FGridState == gsRowSizing && Y > height()) {
    FGridState = gsNormal;
    InvalidateGrid();
    return;
  }
  if (MouseActions.DisjunctCellSelect && Button == mbLeft && !Shift.Contains(ssShift)) {
    int c = -1;
    int r = -1;
    MouseToCell(X, Y, c, r);
    // disjunctCellSelect returning false ends the release here.
    if (c >= 0 && r >= 0 && !disjunctCellSelect(c, r, Shift)) return;
  }
  const TGridRect oldSel = Selection();
  // A right release while moving rows or columns is dropped.
  if (Button == mbRight && (FGridState == gsColMoving || FGridState == gsRowMoving)) return;
  TBaseGrid::MouseUp(Button, Shift, X, Y);
  const TGridRect s = Selection();
  // SelectionChanged fires only if the base release changed the selection.
  if (!(s == oldSel)) SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}

void TExtStringGrid::WMLButtonDblClk(TWMMouse& Msg) {
  int ACol = -1;
  int ARow = -1;
  MouseToCell(Msg.XPos, Msg.YPos, ACol, ARow);
  const bool range = MouseActions.RangeSelectAndEdit;
  // The guard clears FForceSel on every return, but only when this call set it.
  struct Force {
    bool& f;
    bool on;
    ~Force() {
      if (on) f = false;
    }
  } force{FForceSel, range};
  if (range) FForceSel = true;
  if (ACol < 0 && ARow >= 0) {
    if (FixedRowAlways) return;
  }
  if (ACol < 0 && Msg.XPos > 0 && ARow < 0) {
    if (FixedRowAlways) return;
    ACol = ColCount() - 1;
    ARow = 0;
  }
  if (ARow >= 0 && ARow < FixedRows() && ACol >= 0 && Options().Contains(goColSizing) &&
      MouseActions.AutoSizeColOnDblClick) {
    const TRect R = CellRect(ACol, ARow);
    int target = -1;
    // Near the left edge, the previous non-fixed column is sized. Near the right edge, this column
    // is sized. When both apply, as in a cell narrower than 8 pixels, the right edge wins.
    if (Msg.XPos - R.Left < 4 && ACol > 0 && ACol - 1 >= FixedCols()) target = ACol - 1;
    if (R.Right - Msg.XPos < 4 && ACol >= FixedCols()) target = ACol;
    if (target >= 0) {
      // Tells the coming release to skip its sort.
      FDblClk = true;
      bool Allow = true;
      if (OnColumnSize) OnColumnSize(this, target, Allow);
      if (Allow) {
        AutoSizeCol(target);
        if (OnEndColumnSize) OnEndColumnSize(this, target);
      }
      return;
    }
  }
  if (ACol >= 0 && ARow >= 0 && HasButton(RemapCol(ACol), ARow)) return;
  TBaseGrid::WMLButtonDblClk(Msg);
  // OnDblClickCell gets the row before the column.
  if (ACol >= 0 && ARow >= 0 && OnDblClickCell) OnDblClickCell(this, ARow, ACol);
  if (ACol < 0 || ARow < 0) return;
  if (range && IsEditable(RemapCol(ACol), ARow)) {
    TGridOptions o = Options();
    o.Include(goEditing);
    setOptions(o);
    const TPoint b = BaseCell(ACol, ARow);
    const TRect R = CellRect(b.X, b.Y);
    // Editing is switched on, then a press 4 pixels inside the base cell of a merged cell opens
    // the editor there.
    MouseDown(mbLeft, TShiftState{}, R.Left + 4, R.Top + 4);
  }
  if ((MouseActions.FixedRowsEdit == fceDblClick && ARow < FixedRows()) ||
      (MouseActions.FixedColsEdit == fceDblClick && ACol < FixedCols()))
    StartFixedEdit(ACol, ARow);
}

void TExtStringGrid::WMRButtonDown(TWMMouse& Msg) {
  TBaseGrid::WMRButtonDown(Msg);
  int ACol = -1;
  int ARow = -1;
  MouseToCell(Msg.XPos, Msg.YPos, ACol, ARow);
  if (ACol < 0 || ARow < 0) return;
  // An unselected cell becomes current through its base cell. The left column is restored when
  // KeepHorizScroll is set.
  if (MouseActions.SelectOnRightClick && !IsFixed(ACol, ARow) && ACol >= FixedCols() &&
      ARow >= FixedRows()) {
    const bool selected = IsSelected(ACol, ARow);
    if (!selected) {
      const TPoint b = BaseCell(ACol, ARow);
      const int left = LeftCol();
      MoveColRow(b.X, b.Y, true, true);
      if (Navigation.KeepHorizScroll) setLeftCol(left);
    }
    if (MouseActions.DisjunctRowSelect) {
      if (MessageShift().Contains(ssCtrl)) {
        setRowSelect(ARow, !RowSelect(ARow));
      } else {
        // The grid has no popup menu of its own: the right-clicked row becomes the selection.
        ClearRowSelect();
        setRowSelect(ARow, true);
      }
    }
  }
  // This also fires for fixed cells that are not selected.
  if (OnRightClickCell) OnRightClickCell(this, ARow, ACol);
}

void TExtStringGrid::WMRButtonUp(TWMMouse& Msg) {
  // During an enhanced move, the right release is answered with 0 and never reaches the base grid.
  if (EnhRowColMove && (FGridState == gsColMoving || FGridState == gsRowMoving)) {
    Msg.Result = 0;
    return;
  }
  TBaseGrid::WMRButtonUp(Msg);
}
