// The left press on the grid: cell controls first (spin halves, node glyphs, radio buttons, cell
// buttons, check boxes), the header selections, then the platform's move of the current cell,
// the click event and the editor that opens at once.
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtUtil.h"
#include "platform/menus.h"

// Returns true when the press lands on a node glyph in column 0 and has been handled, so the
// caller stops there. X is relative to the cell's left edge. A false return lets the press go on
// to the other controls.
bool TExtStringGrid::nodeGlyphPress(int ACol, int ARow, int X) {
  if (ACol != 0 || !IsNode(ARow) || !InNodeRect(ARow, X)) return false;
  // The displayed row is converted with RealRowIndex for ExpandNode and ContractNode. The node
  // events get both the displayed row and the converted one.
  const int real = RealRowIndex(ARow);
  // A node glyph in a fixed row expands or contracts every node. When NodeAllExpandContract is
  // off, it returns false and the press is handled like any other header press.
  if (ARow < FixedRows()) {
    if (!MouseActions.NodeAllExpandContract) return false;
    // A true node state leads to expanding, both here and for single nodes below.
    if (GetNodeState(ARow))
      ExpandAll();
    else
      ContractAll();
    // The header glyph's CellBoolean is flipped, so its next press does the opposite.
    if (TCellGraphic* g = nodeAt(ARow)) g->CellBoolean = !g->CellBoolean;
    RepaintCell(ACol, ARow);
    return true;
  }
  // The before-events can set Allow to false. That skips both the action and the after-event, but
  // the press is still consumed.
  bool Allow = true;
  if (GetNodeState(ARow)) {
    if (OnBeforeExpandNode) OnBeforeExpandNode(this, ARow, real, Allow);
    if (Allow) {
      ExpandNode(real);
      if (OnExpandNode) OnExpandNode(this, ARow, real);
    }
  } else {
    if (OnBeforeContractNode) OnBeforeContractNode(this, ARow, real, Allow);
    if (Allow) {
      ContractNode(real);
      if (OnContractNode) OnContractNode(this, ARow, real);
    }
  }
  if (MouseActions.MoveRowOnNodeClick) setRow(ARow);
  return true;
}

// Header selections work only with goRangeSelect. A false return, when no case applies, lets
// WMLButtonDown go on to move the cell through the platform.
bool TExtStringGrid::fixedCellSelect(int ACol, int ARow, TShiftState Shift) {
  const bool range = Options().Contains(goRangeSelect);
  const bool fixedCol = ACol < FixedCols();
  const bool fixedRow = ARow < FixedRows();
  // Hides the old selection, installs the new one and clears FSelHidden. It then redraws the
  // active-cell marks for the current cell, which the header press does not move.
  auto finish = [this](const TGridRect& gr) {
    TGridRect r = gr;
    HideSelection();
    UpdateSelectionRect(r);
    SetSelectionEx(r);
    FSelHidden = false;
    DoExit();
    if (ActiveCellShow) UpdateActiveCells(Col(), Row(), Col(), Row());
  };
  // The top-left corner cell selects every non-fixed cell.
  if (fixedCol && fixedRow && MouseActions.AllSelect && range) {
    SetFocus();
    ExportNotification(esExportStart, -1);
    ExportNotification(esExportNewRow, RowCount() - 1);
    ExportNotification(esExportFail, -1);
    finish({FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1});
    return true;
  }
  if (fixedCol && !fixedRow && MouseActions.RowSelect && range) {
    if (FEditMode) SetFocus();
    // Shift extends from the current selection's top edge. For example, with Selection().Top 5, a
    // press on row 8 selects rows 5..8, and a press on row 2 selects rows 2..5.
    const int from = Shift.Contains(ssShift) ? Selection().Top : ARow;
    // FMouseSelectStart keeps the pressed row, not the extended edge, as the anchor that
    // selectDrag extends from while the button stays down.
    FMouseSelectStart = ARow;
    finish({FixedCols(), std::min(from, ARow), ColCount() - 1, std::max(from, ARow)});
    return true;
  }
  if (fixedRow && !fixedCol && MouseActions.ColSelect && range) {
    if (FEditMode) SetFocus();
    const int from = Shift.Contains(ssShift) ? Selection().Left : ACol;
    FMouseSelectStart = ACol;
    finish({std::min(from, ACol), FixedRows(), std::max(from, ACol), RowCount() - 1});
    return true;
  }
  return false;
}

// The order of the checks below decides which control claims the press. Each handled case returns
// before the platform moves the current cell, which happens only near the end.
void TExtStringGrid::WMLButtonDown(TWMMouse& Msg) {
  const int X = Msg.XPos;
  const int Y = Msg.YPos;
  // Spin flags are cleared on every press, so only this press's half is recorded.
  FMouseDownMove = true;
  FMouseKeepDown = true;
  FSpinUpClick = false;
  FSpinDnClick = false;
  int ACol = -1;
  int ARow = -1;
  MouseToCell(X, Y, ACol, ARow);

  if (SelectionResizer && SelectionRectangle) {
    const TGridRect s = Selection();
    const TRect lr = CellRect(s.Right, s.Bottom);
    // The selection resizer is the 6x6 px square inside the last selected cell's bottom-right
    // corner. For example, with lr.Right 200 and lr.Bottom 100, it is X 194..199 and Y 94..99.
    // Setting Msg.Result and returning keeps the platform from seeing the press.
    if (X >= lr.Right - 6 && X < lr.Right && Y >= lr.Bottom - 6 && Y < lr.Bottom) {
      FDropSelection = s;
      CopySelectionToClipboard();
      FMouseResize = true;
      FGridState = gsSelecting;
      Msg.Result = 1;
      return;
    }
  }

  bool Allow = true;
  // OnCanClickCell takes the row before the column. A veto returns with only the flags set above
  // changed.
  if (OnCanClickCell) OnCanClickCell(this, ARow, ACol, Allow);
  if (!Allow) return;

  const TShiftState shift = MessageShift();
  SearchInc.clear();
  FMoveColInd = -1;
  FMoveRowInd = -1;
  FSelectionClick = false;
  FPushedCellButton = {-1, -1};
  FOldKeepLeftCol = LeftCol();
  FPressRow = ARow;

  {
    int cc = -1;
    int rc = -1;
    // The clicked cell is probed 5 px to the left and/or 4 px up. A press just right of or below a
    // border is then credited to the cell on the other side of that border. Row 0 shifts only X,
    // and column 0 shifts only Y.
    if (ARow == 0)
      MouseToCell(X - 5, Y, cc, rc);
    else if (ACol != 0)
      MouseToCell(X - 5, Y - 4, cc, rc);
    else
      MouseToCell(X, Y - 4, cc, rc);
    Colclicked = cc;
    Rowclicked = rc;
    if (cc >= 0 && rc >= 0) {
      Colclickedsize = ColWidths(cc);
      Rowclickedsize = RowHeights(rc);
    }
    Clickposx = X;
    Clickposy = Y;
  }

  // A press outside every cell closes the editor and reaches the platform unless FixedRowAlways is
  // set.
  if (ACol < 0 || ARow < 0) {
    HideInplaceEdit();
    if (!FixedRowAlways) TBaseGrid::WMLButtonDown(Msg);
    return;
  }
  {
    // From here on, the cell is the one BaseCell returns for the pressed position.
    const TPoint b = BaseCell(ACol, ARow);
    ACol = b.X;
    ARow = b.Y;
  }
  const TRect R = CellRect(ACol, ARow);
  LButFlg = MouseActions.CaretPositioning;

  // A press in the sizing zone of a fixed column or row starts sizing it; the release sets it.
  if (FSizeFixed) {
    // FSizeFixed and FSizeFixedR are set by MouseMove when the pointer is within 3 px of a fixed
    // border. followFixedSizing then moves the line drawn here.
    FSizingFixed = true;
    FSizeFixedX = X;
    DrawSizingLine(X);
    return;
  }
  if (FSizeFixedR) {
    FSizingFixedR = true;
    FSizeFixedY = Y;
    DrawSizingLineR(Y);
    return;
  }

  const bool inFixedArea = ACol < FixedCols() || ARow < FixedRows();
  if (inFixedArea || IsFixed(ACol, ARow)) HideInplaceEdit();
  // IsFixed can be true for cells outside the fixed rows and columns. FixedLike is that case
  // alone.
  const bool FixedLike = !inFixedArea && IsFixed(ACol, ARow);
  // The pushed look for fixed cells needs both fixed grid lines and Ctl3D.
  if (FixedAsButtons && (inFixedArea || FixedLike) && Options().Contains(goFixedVertLine) &&
      Options().Contains(goFixedHorzLine) && Ctl3D()) {
    FPushedFixedCell = R;
    FPushedCellButton = {ACol, ARow};
    FFixedCellPushed = true;
    RepaintCell(ACol, ARow);
  }
  // RCol is used for content queries such as spin, radio and check box, while ACol stays in use
  // for geometry and events.
  const int RCol = RemapCol(ACol);

  if (ControlLook.SpinButtonsAlwaysVisible && HasSpinEdit(RCol, ARow) && R.Right - X < 18) {
    // Only the rightmost 18 px count as spin buttons, split at the vertical middle. For example,
    // with Top 40 and Bottom 60 the middle is 50: Y 45 is up and Y 50 is down. The press then
    // carries on.
    if (Y < (R.Top + R.Bottom) / 2)
      FSpinUpClick = true;
    else
      FSpinDnClick = true;
  }
  if (nodeGlyphPress(ACol, ARow, X - R.Left)) return;
  if (IsRadio(RCol, ARow) && (IsEditable(RCol, ARow) || ControlLook.RadioAlwaysActive)) {
    HideInplaceEdit();
    HandleRadioClick(RCol, ARow, X - R.Left, Y - R.Top);
    return;
  }
  // With nodes present, a press in column 0 of a normal row raises only the two events. The
  // current cell does not move unless row select or row sizing is on.
  if (ACol == 0 && ARow >= FixedRows() && FNumNodes > 0 && !MouseActions.RowSelect &&
      !Options().Contains(goRowSizing)) {
    if (OnMouseDown) OnMouseDown(this, mbLeft, shift, X, Y);
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    return;
  }
  // A press on a selected cell may become a drag; the release decides.
  const bool selected = IsSelected(ACol, ARow) || (ARow < FixedRows() && !EnhRowColMove);
  if (selected && !Options().Contains(goEditing) && !HasButton(RCol, ARow) &&
      !HasCheckBox(RCol, ARow) && DragDropSettings.OleDropSource &&
      !(ARow < FixedRows() && (MouseActions.ColSelect || MouseActions.AllSelect)) &&
      ACol >= FixedCols()) {
    // Presses within 3 px of a side border are left for column sizing. FSelectionClick makes
    // MouseMove start the drag once the pointer travels far enough, and the platform is skipped so
    // the selection stays.
    if ((X - R.Left > 3 && R.Right - X > 3) || !Options().Contains(goColSizing)) {
      if (OnMouseDown) OnMouseDown(this, mbLeft, shift, X, Y);
      FSelectionClick = true;
      if (OnClickCell) OnClickCell(this, ARow, ACol);
      return;
    }
  }

  // Any press in a button cell is consumed, but only a press inside ButtonRect pushes the button.
  if (HasButton(RCol, ARow)) {
    HideInplaceEdit();
    TRect br;
    ButtonRect(ACol, ARow, br);
    if (X >= br.Left && X < br.Right && Y >= br.Top && Y < br.Bottom) {
      PushButton(ACol, ARow, true);
      FPushedCellButton = {ACol, ARow};
      if (OnClickCell) OnClickCell(this, ARow, ACol);
    }
    return;
  }
  if (ACol >= ColCount() || ARow >= RowCount()) {
    TBaseGrid::WMLButtonDown(Msg);
    return;
  }
  // The offset is from the probed cell's bottom-right corner. For example, X 105 with cr.Right 100
  // gives 5, and a press inside the cell gives negative values.
  if (Colclicked >= 0 && Rowclicked >= 0) {
    const TRect cr = CellRect(Colclicked, Rowclicked);
    Clickposdx = X - cr.Right;
    Clickposdy = Y - cr.Bottom;
  } else {
    Clickposdx = 0;
    Clickposdy = 0;
  }

  if (MouseActions.DisjunctRowSelect && ARow >= FixedRows() &&
      (ACol > 0 || !MouseActions.HotmailRowSelect)) {
    // With Ctrl, the row is toggled and RowSelect's result is kept in FDeselectState. Without
    // Ctrl, other rows are cleared unless Alt is held. HotmailRowSelect leaves column 0 out.
    const int rr = MouseActions.RowSelectPersistent ? RealRowIndex(ARow) : ARow;
    if (shift.Contains(ssCtrl)) {
      FDeselectState = RowSelect(rr);
    } else {
      FMouseDown = true;
      if (!shift.Contains(ssAlt)) ClearRowSelect();
    }
  }
  if (MouseActions.DisjunctColSelect && ACol >= FixedCols()) {
    if (shift.Contains(ssCtrl)) {
      FDeselectState = ColSelect(ACol);
    } else {
      FMouseDown = true;
      ClearColSelect();
    }
  }

  // URLs, anchors and the HTML form controls of the cell take the press before the cell moves.
  if (ClickAnchor(ACol, ARow, X, Y)) return;
  {
    // An HTML cell holding "<CONTROL", matched case-insensitively, becomes the single selection
    // without the platform moving the cell. This happens only when ClickAnchor did not take the
    // press.
    const std::string& t = Cells(ACol, ARow);
    if (EnableHTML && TextType(t, true) == ttHTML &&
        UpperCase(t).find("<CONTROL") != std::string::npos) {
      if (OnClickCell) OnClickCell(this, ARow, ACol);
      HideInplaceEdit();
      SetSelectionEx({ACol, ARow, ACol, ARow});
      return;
    }
  }

  // Movecell keeps the header column or row index that a later move starts from, and -1 elsewhere.
  Movecell = -1;
  if (inFixedArea && fixedCellSelect(ACol, ARow, shift)) return;
  if (ARow < FixedRows() && ACol >= FixedCols()) Movecell = ACol;
  if (ACol < FixedCols() && ARow >= FixedRows()) Movecell = ARow;
  MoveOfsX = X - R.Left;
  MoveOfsY = Y - R.Top;

  // Any of the three settings allows editing. GetCellReadOnly can then turn CanEdit off for this
  // cell.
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
    // The state is read after the toggle, by real row index, so State is the new value. In a
    // header, it then sets or clears the whole column when CheckAllCheck is on.
    GetCheckBoxState(RCol, RealRowIndex(ARow), State);
    if (!Navigation.AlwaysEdit && !inFixedArea) MoveColRow(ACol, ARow, true, true);
    if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, State);
    if (HideFocusRect) RepaintCell(ACol, ARow);
    if (ARow < FixedRows() && MouseActions.CheckAllCheck) {
      if (State)
        CheckAll(RCol);
      else
        UnCheckAll(RCol);
    }
    if (OnMouseDown) OnMouseDown(this, mbLeft, shift, X, Y);
    // The platform never sees this press, so Click is raised here.
    Click();
    return;
  }

  const bool normalCell = !inFixedArea && !FixedLike;
  // For direct editing, the old editor closes and focus is taken before the platform moves the
  // cell, so ShowEditor below opens on the new one.
  if (normalCell && CanEdit &&
      (MouseActions.DirectEdit || (ControlLook.DropDownAlwaysVisible && HasCombo(RCol, ARow)))) {
    HideInplaceEdit();
    if (!hasFocus()) SetFocus();
  }
  const TGridRect sel = Selection();
  // SameCell is a press on the cell that is already the only selected cell.
  const bool SameCell = X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom &&
                        sel == TGridRect{ACol, ARow, ACol, ARow};
  bool editingDropped = false;
  // Pressing another cell drops goEditing so that dragging selects a range. MouseDown turns
  // editing back on for a press on the current cell.
  if (!SameCell && MouseActions.RangeSelectAndEdit && !FixedLike && Options().Contains(goEditing)) {
    TGridOptions o = Options();
    o.Exclude(goEditing);
    setOptions(o);
    editingDropped = true;
  }

  if (FixedLike) {
    // The last row of a fixed floating footer raises no click.
    const bool footerRow = FloatingFooter.Visible && FloatingFooter.FooterStyle == fsFixedLastRow &&
                           ARow == RowCount() - 1;
    if (!footerRow && OnClickCell) OnClickCell(this, ARow, ACol);
    return;
  }

  // Partial is the row or column just past the visible ones, which shows only in part.
  const bool Partial =
      ARow == TopRow() + VisibleRowCount() || ACol == LeftCol() + VisibleColCount();
  const bool keepLeft = Options().Contains(goRowSelect) && Navigation.KeepHorizScroll;
  const int oldTop = TopRow();
  {
    struct Finally {
      TExtStringGrid* g;
      bool on;
      int left;
      // On leaving the block, even by exception, the left column kept at the press is restored and
      // EndUpdate pairs the BeginUpdate.
      ~Finally() {
        if (!on) return;
        g->setLeftCol(left);
        g->EndUpdate();
      }
    } fin{this, keepLeft, FOldKeepLeftCol};
    if (keepLeft) BeginUpdate();
    if (!FSelHidden) {
      const bool alwaysEdit = Navigation.AlwaysEdit;
      // AlwaysEdit is off while the platform moves the cell, so no editor opens from that move.
      // Back restores it on leaving the scope.
      Navigation.AlwaysEdit = false;
      struct Back {
        TNavigation& n;
        bool v;
        ~Back() { n.AlwaysEdit = v; }
      } back{Navigation, alwaysEdit};
      TBaseGrid::WMLButtonDown(Msg);
    }
    // Pressing the partial row does not begin a selecting drag.
    if (FGridState == gsSelecting && Partial && MouseActions.NoAutoRangeScroll)
      FGridState = gsNormal;
    // This undoes the platform's scroll that brings the partial row into view.
    if (TopRow() != oldTop && MouseActions.NoScrollOnPartialRow) setTopRow(oldTop);
  }
  // Presses within 3 px of a header column border are left to sizing and raise no click.
  if (!(ARow < FixedRows() && Options().Contains(goColSizing) &&
        (X - R.Left <= 3 || R.Right - X <= 3)) &&
      OnClickCell)
    OnClickCell(this, ARow, ACol);
  if (OnCellValidate) {
    FEntered = false;
    InitValidate(Col(), Row());
  }
  // A second press on the sole selected cell opens the editor when DirectEdit is off.
  if (SameCell && CanEdit && !FEditMode && normalCell && !HasStaticEdit(RCol, ARow) &&
      !MouseActions.DirectEdit && Options().Contains(goEditing))
    ShowInplaceEdit();

  const bool inside = X - R.Left > 3 && R.Right - X > 3;
  // Direct editing opens only if the platform really moved to the pressed cell, and only more than
  // 3 px inside its sides.
  if (inside && normalCell && CanEdit && Col() == ACol && Row() == ARow) {
    const bool direct =
        MouseActions.DirectEdit || (ControlLook.DropDownAlwaysVisible && HasCombo(RCol, ARow));
    if (direct && !HasStaticEdit(RCol, ARow)) {
      SetSelectionEx({ACol, ARow, ACol, ARow});
      InitValidate(ACol, ARow);
      ShowEditor();
    }
  }
  if (inside && editingDropped) FGridState = gsSelecting;
}

// Under RangeSelectAndEdit, a press on the current editable cell turns goEditing on and opens the
// editor. A Shift press elsewhere turns editing off so the range extends.
void TExtStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TGridRect oldSel = Selection();
  int ACol = -1;
  int ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  if (MouseActions.RangeSelectAndEdit && Button == mbLeft && ACol >= 0 && ARow >= 0) {
    const bool onCurrent = ACol == Col() && ARow == Row();
    if (onCurrent && !Options().Contains(goEditing) && IsEditable(RemapCol(ACol), ARow)) {
      TGridOptions o = Options();
      o.Include(goEditing);
      setOptions(o);
      TBaseGrid::MouseDown(Button, Shift, X, Y);
      ShowInplaceEdit();
      return;
    }
    if (!onCurrent && Shift.Contains(ssShift) && Options().Contains(goEditing)) {
      TGridOptions o = Options();
      o.Exclude(goEditing);
      setOptions(o);
      TBaseGrid::MouseDown(Button, Shift, X, Y);
      return;
    }
  }
  FEditStart = true;
  // Clear resets FEditStart even if the base call throws.
  struct Clear {
    bool& f;
    ~Clear() { f = false; }
  } clear{FEditStart};
  TBaseGrid::MouseDown(Button, Shift, X, Y);
  FEditStart = false;
  // A fixed drop-down press returns before SelectionChanged can be raised.
  if (ACol >= 0 && ARow >= 0 && fixedDropDownPress(ACol, ARow, X)) return;
  const TGridRect s = Selection();
  if (!(s == oldSel)) SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  if (ACol < 0 || ARow < 0) return;
  const bool fixedRow = ARow < FixedRows();
  const bool fixedCol = ACol < FixedCols();
  const TRect R = CellRect(ACol, ARow);
  // Clicks that edit fixed cells must be more than 4 px from every edge only while sizing is on,
  // so border presses still size.
  const bool awayFromBorder =
      X - R.Left > 4 && R.Right - X > 4 && Y - R.Top > 4 && R.Bottom - Y > 4;
  if (Button == mbLeft) {
    if (fixedRow && MouseActions.FixedRowsEdit == fceLeftClick &&
        (!Options().Contains(goColSizing) || awayFromBorder))
      StartFixedEdit(ACol, ARow);
    else if (fixedCol && MouseActions.FixedColsEdit == fceLeftClick &&
             (!Options().Contains(goRowSizing) || awayFromBorder))
      StartFixedEdit(ACol, ARow);
  } else if (Button == mbRight) {
    if ((fixedRow && MouseActions.FixedRowsEdit == fceRightClick) ||
        (fixedCol && MouseActions.FixedColsEdit == fceRightClick))
      StartFixedEdit(ACol, ARow);
  }
}

// The drop-down button of a hovered fixed cell: its menu opens under the button.
bool TExtStringGrid::fixedDropDownPress(int ACol, int ARow, int X) {
  const TRect R = CellRect(ACol, ARow);
  // The drop-down zone is the rightmost 16 px of a hovered fixed cell. Otherwise the last fixed
  // row is redrawn for its gradient, and false lets the press go on.
  if (!ControlLook.FixedDropDownButton || !HoverFixedCell(ACol, ARow) || R.Right - X >= 16) {
    if (HoverFixedCell(ACol, ARow) && ARow == FixedRows() - 1 &&
        ControlLook.FixedGradientDownFrom != clNone)
      RepaintCell(ACol, ARow);
    return false;
  }
  FDropDownDown = true;
  TPopupMenu* menu = FFixedDropDownMenu;
  // With neither a menu nor a handler, the press is still consumed.
  if (!menu && !OnFixedDropDownClick) return true;
  // The menu's tag carries the column.
  if (menu) menu->setTag(ACol);
  bool keep = false;
  if (OnFixedDropDownClick) OnFixedDropDownClick(this, ACol, ARow, menu, keep);
  if (menu) {
    // The cell is marked hovered while the menu is shown and unmarked after Popup returns.
    FHoverFixedX = ACol;
    FHoverFixedY = ARow;
    RepaintCell(ACol, ARow);
    const QPoint at = viewport()->mapToGlobal(QPoint(R.Right - 16, R.Bottom));
    menu->Popup(at.x(), at.y());
    FHoverFixedX = FHoverFixedY = -1;
    RepaintCell(ACol, ARow);
  }
  // FNoMouseLeave tells CMMouseLeave to keep the hot look.
  FNoMouseLeave = keep;
  return true;
}

void TExtStringGrid::HandleRadioClick(int ACol, int ARow, int Xpos, int Ypos) {
  const TPoint b = BaseCell(ACol, ARow);
  TCellGraphic* g = GetCellGraphic(b.X, b.Y);
  if (!g || g->CellType != ctRadio) return;
  TStrings* items = GetRadioStrings(b.X, b.Y);
  if (!items) return;
  TCanvas* cv = Canvas();
  // The canvas gets the cell's font first, so the measured widths match the drawn items.
  GetCellColor(b.X, b.Y, TGridDrawState{}, cv->Brush(), cv->Font());
  const int dcol = RemapColInv(b.X);
  if (!IsFixed(dcol, b.Y)) MoveColRow(dcol, b.Y, true, true);
  const int size = ControlLook.ControlStyle >= csWinXP ? 16 : ControlLook.RadioSize;
  int pos = 0;
  int chosen = -1;
  // CellBoolean lays items side by side, each size plus its text width; otherwise they stack at
  // max(size, text height). For example, with size 16 and text widths 8 and 16, the spans are 24
  // and 32. Xpos 30 then picks item 1, and the exact edges 0 and 24 pick nothing.
  for (int i = 0; i < items->Count(); ++i) {
    const int span =
        g->CellBoolean ? size + cv->TextWidth(items->Get(i)) : std::max(size, cv->TextHeight("gh"));
    const int p = g->CellBoolean ? Xpos : Ypos;
    if (p > pos && p < pos + span) {
      chosen = i;
      break;
    }
    pos += span;
  }
  if (chosen < 0) return;
  // A CellIndex of -1 stores the choice as cell text; otherwise the index is stored.
  if (g->CellIndex == -1)
    setCells(dcol, b.Y, items->Get(chosen));
  else
    g->CellIndex = chosen;
  setCells(dcol, b.Y, Cells(dcol, b.Y));
  RepaintCell(dcol, b.Y);
  if (OnRadioClick) OnRadioClick(this, b.X, b.Y, chosen);
}
