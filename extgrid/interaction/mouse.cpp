// The left press on the grid: cell controls first (check boxes, buttons), then the platform's
// move of the current cell, the click event and the editor that opens at once.
#include "extgrid/ExtGrid.h"

void TExtStringGrid::WMLButtonDown(TWMMouse& Msg) {
  const int X = Msg.XPos;
  const int Y = Msg.YPos;
  FMouseDownMove = true;
  FMouseKeepDown = true;
  int ACol = -1;
  int ARow = -1;
  MouseToCell(X, Y, ACol, ARow);

  bool Allow = true;
  if (OnCanClickCell) OnCanClickCell(this, ARow, ACol, Allow);
  if (!Allow) return;

  const TShiftState shift = MessageShift();
  LButFlg = MouseActions.CaretPositioning;

  if (ACol < 0 || ARow < 0) {
    HideInplaceEdit();
    if (!FixedRowAlways) TBaseGrid::WMLButtonDown(Msg);
    return;
  }
  {
    const TPoint b = BaseCell(ACol, ARow);
    ACol = b.X;
    ARow = b.Y;
  }
  const TRect R = CellRect(ACol, ARow);

  const bool inFixedArea = ACol < FixedCols() || ARow < FixedRows();
  if (inFixedArea || IsFixed(ACol, ARow)) HideInplaceEdit();
  const bool FixedLike = !inFixedArea && IsFixed(ACol, ARow);
  const int RCol = RemapCol(ACol);

  if (HasButton(RCol, ARow)) {
    HideInplaceEdit();
    TRect br;
    ButtonRect(ACol, ARow, br);
    if (X >= br.Left && X < br.Right && Y >= br.Top && Y < br.Bottom) {
      PushButton(ACol, ARow, true);
      if (OnClickCell) OnClickCell(this, ARow, ACol);
    }
    return;
  }
  if (ACol >= ColCount() || ARow >= RowCount()) {
    TBaseGrid::WMLButtonDown(Msg);
    return;
  }

  bool CanEdit = Options().Contains(goEditing) || FEditDisable || MouseActions.RangeSelectAndEdit;
  GetCellReadOnly(RCol, ARow, CanEdit);

  if ((CanEdit || ControlLook.CheckAlwaysActive) && HasCheckBox(RCol, ARow) &&
      IsInCheckBox(RCol, ARow, X, Y)) {
    HideInplaceEdit();
    SetFocus();
    ToggleCheck(RCol, ARow, true);
    if (ShowModified.Enabled) {
      markRowModified(ARow);
      RepaintCell(0, ARow);
    }
    bool State = false;
    GetCheckBoxState(RCol, RealRowIndex(ARow), State);
    if (!Navigation.AlwaysEdit && !inFixedArea) MoveColRow(ACol, ARow, true, true);
    if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, State);
    if (ARow < FixedRows() && MouseActions.CheckAllCheck) {
      if (State)
        CheckAll(RCol);
      else
        UnCheckAll(RCol);
    }
    if (OnMouseDown) OnMouseDown(this, mbLeft, shift, X, Y);
    Click();
    return;
  }

  const bool normalCell = !inFixedArea && !FixedLike;
  if (normalCell && CanEdit && MouseActions.DirectEdit) {
    HideInplaceEdit();
    if (!hasFocus()) SetFocus();
  }
  const TGridRect sel = Selection();
  const bool SameCell = X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom &&
                        sel == TGridRect{ACol, ARow, ACol, ARow};

  if (FixedLike) {
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    return;
  }

  if (!FSelHidden) {
    const bool alwaysEdit = Navigation.AlwaysEdit;
    Navigation.AlwaysEdit = false;
    struct Back {
      TNavigation& n;
      bool v;
      ~Back() { n.AlwaysEdit = v; }
    } back{Navigation, alwaysEdit};
    TBaseGrid::WMLButtonDown(Msg);
  }
  if (!(ARow < FixedRows() && Options().Contains(goColSizing) &&
        (X - R.Left <= 3 || R.Right - X <= 3)) &&
      OnClickCell)
    OnClickCell(this, ARow, ACol);
  if (ClickAnchor(ACol, ARow, X, Y)) return;
  if (OnCellValidate) {
    FEntered = false;
    InitValidate(Col(), Row());
  }
  if (SameCell && CanEdit && !FEditMode && normalCell && !HasStaticEdit(RCol, ARow) &&
      !MouseActions.DirectEdit && Options().Contains(goEditing))
    ShowInplaceEdit();

  const bool inside = X - R.Left > 3 && R.Right - X > 3;
  if (inside && normalCell && CanEdit && Col() == ACol && Row() == ARow) {
    const bool direct =
        MouseActions.DirectEdit || (ControlLook.DropDownAlwaysVisible && HasCombo(RCol, ARow));
    if (direct && !HasStaticEdit(RCol, ARow)) {
      SetSelectionEx({ACol, ARow, ACol, ARow});
      InitValidate(ACol, ARow);
      ShowEditor();
    }
  }
  if (!(Selection() == sel)) {
    const TGridRect s = Selection();
    SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  }
}
