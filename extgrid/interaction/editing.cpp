// The edit cycle: which editor a cell gets, opening and closing it, writing its value back and
// announcing the end of the edit.
#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/inplace_editor.h"

namespace {
// Returns true for the nine kinds that edit in the grid's own inplace text editor. CanEditShow
// sends every other kind, except edNone, to ShowEditControl, which opens a control of its own.
bool isTextKind(TEditorType k) {
  switch (k) {
    case edNormal:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Exposes the namespace-local test to code outside this file.
bool IsTextEditorKind(TEditorType k) {
  return isTextKind(k);
}

TInplaceEdit* TExtStringGrid::CreateEditor() {
  // The editor is parented to the grid, so the grid owns it.
  auto* e = new TExtInplaceEdit(this);
  // Every change of the editor's text reaches the grid as the edit's change notification.
  QObject::connect(e, &QLineEdit::textChanged, this, [this, e] { EditTextChanged(e); });
  return e;
}

// Decides whether the base grid may show its text editor. For a non-text kind, the control is
// opened here and false is returned, so the base editor stays hidden. No editor opens while
// FValidating is set.
bool TExtStringGrid::CanEditShow() {
  if (FValidating) return false;
  bool result = TBaseGrid::CanEditShow();
  const int RCol = RemapCol(Col());
  const TPoint bc = BaseCell(RCol, Row());
  // A static-edit cell gets no editor unless an edit is already open.
  if (result && !FEditMode && HasStaticEdit(bc.X, bc.Y)) return false;
  if (result && !FEditMode) {
    // Set before the editor is filled, so the combo's text changes are not reported as
    // OnEditChange; ShowEditControl clears it at its end.
    FNoEditChange = true;
    // Keeps the cell's text so that Escape can put it back through RestoreCache.
    FCellCache = GetCurrentCell();
    FEditControl = DefaultEditor;
    // The handler may replace the default kind for this base cell; edNone means the cell opens no
    // editor.
    GetCellEditor(bc.X, bc.Y, FEditControl);
    if (FEditControl == edNone) return false;
    FEditMode = true;
    // A cell made current from code has no snapshot yet; validation must see this cell.
    if (FOldCol != Col() || FOldRow != Row()) InitValidate(Col(), Row());
    if (!isTextKind(FEditControl)) {
      const TPoint dbc = BaseCell(Col(), Row());
      // The picker's date set while it opens is no change by the user.
      FDateNotify = false;
      ShowEditControl(dbc.X, dbc.Y);
      watchDatePicker();
      FDateNotify = true;
      FEntered = true;
      return false;
    }
    FShowEditProcess = true;
  }
  if (result) {
    FEntered = true;
    FEditing = true;
  }
  return result;
}

// ACol is a real column; the editor text is addressed by the display column from RemapColInv, and
// the stored cell by the real one.
void TExtStringGrid::UpdateEditingCell(int ACol, int ARow, const std::string& Value) {
  SetEditText(RemapColInv(ACol), ARow, Value);
  setCells(ACol, ARow, Value);
}

void TExtStringGrid::RestoreCache() {
  // The cached text goes to the real column; the cell's text is then written again through the
  // display column.
  setCells(RemapCol(Col()), Row(), FCellCache);
  const std::string s = Cells(Col(), Row());
  setCells(Col(), Row(), s);
}

// Scrolls only when the current cell lies above or left of the view, then snapshots its text into
// FEditText before the editor shows.
void TExtStringGrid::ShowInplaceEdit() {
  if (HasStaticEdit(RemapCol(Col()), Row())) return;
  if (Row() < TopRow()) setTopRow(Row());
  if (Col() < LeftCol()) setLeftCol(Col());
  FEditText = GetCurrentCell();
  ShowEditor();
}

void TExtStringGrid::HideInplaceEdit() {
  // Does nothing outside edit mode, so a second call after the editor has closed changes nothing.
  if (!FEditMode) return;
  HideEditor();
  // Writes back the value of any special editor and announces the end of the edit.
  HideEditControl(Col(), Row());
  FEditMode = false;
  // A closed editor leaves nothing to validate (the cell would still be drawn as edited).
  if (!FValidating) FEditing = false;
  SelectCell(Col(), Row());
}

void TExtStringGrid::DoneInplaceEdit(Word Key, TShiftState Shift) {
  // While set, DoEnter and the focus handling ignore the focus that comes back to the grid from
  // the closing editor.
  FBlockFocus = true;
  HideInplaceEdit();
  // Navigation keys are replayed to the grid as a key down, so the key that ended the edit also
  // moves the cursor.
  if (Key == VK_TAB || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) {
    TWMKey m{WM_KEYDOWN, Key, 0, 0};
    handleKeyDown(m, Shift);
  }
  const bool alwaysEdit = Navigation.AlwaysEdit;
  // AlwaysEdit is switched off while the focus returns and Enter advances, then restored.
  Navigation.AlwaysEdit = false;
  if (isVisible()) SetFocus();
  if (Key == VK_RETURN) AdvanceEdit(Col(), Row(), false, true, true, false, false);
  Navigation.AlwaysEdit = alwaysEdit;
  FBlockFocus = false;
}

void TExtStringGrid::DoneEditing(int ACol, int ARow) {
  if (OnEditingDone) OnEditingDone(this);
  // Column and row travel in the message's two parameters; being posted, the message is handled
  // after the current call has returned.
  PostMessage(Handle(), WM_GRIDEDITDONE, static_cast<WPARAM>(ACol), static_cast<LPARAM>(ARow));
}

bool TExtStringGrid::IsEditable(int ACol, int ARow) {
  // Editing counts as allowed by goEditing, by RangeSelectAndEdit or by FEditDisable. Read-only
  // and fixed are then asked for the base cell of a merged range.
  if (!Options().Contains(goEditing) && !MouseActions.RangeSelectAndEdit && !FEditDisable)
    return false;
  const TPoint bc = BaseCell(ACol, ARow);
  // Starts as true, so a cell stays editable unless the handler clears it.
  bool CanEdit = true;
  GetCellReadOnly(bc.X, bc.Y, CanEdit);
  bool Fixed = false;
  GetCellFixed(RealColIndex(bc.X), bc.Y, Fixed);
  return CanEdit && !Fixed;
}

bool TExtStringGrid::IsPassword(int ACol, int ARow) {
  bool pw = false;
  GetCellPassword(ACol, ARow, pw);
  return pw;
}

void TExtStringGrid::KeyPress(char& Key) {
  // Escape (27) puts the cached text back when it is pressed during an edit.
  if (Key == 27) {
    if (Options().Contains(goEditing) && FEditing) RestoreCache();
    if (OnKeyPress) OnKeyPress(this, Key);
    return;
  }
  const int RCol = RemapCol(Col());
  // Enter on a cell that cannot be edited, with AdvanceOnEnter off, is consumed here after
  // OnKeyPress.
  if (Key == '\r' && !Navigation.AdvanceOnEnter && !IsEditable(RCol, Row())) {
    if (OnKeyPress) OnKeyPress(this, Key);
    Key = 0;
    return;
  }
  const bool staticEdit = HasStaticEdit(RCol, Row());
  // Enter arriving while the grid has no focus, or on a static-edit cell, moves on through
  // AdvanceEdit.
  if (Key == '\r' && (!hasFocus() || staticEdit)) {
    const int oldCol = Col();
    const int oldRow = Row();
    AdvanceEdit(Col(), Row(), false, false, true, false, FEditMode);
    if (staticEdit) {
      if (OnKeyPress) OnKeyPress(this, Key);
      return;
    }
    // The edit of the cell left behind is over; the platform's toggle must not reopen it.
    if (oldCol != Col() || oldRow != Row()) {
      HideInplaceEdit();
      if (OnKeyPress) OnKeyPress(this, Key);
      Key = 0;
      return;
    }
  }
  // Enter during an edit closes the editor and keeps the cell current.
  if (Key == '\r' && FEditMode) {
    if (OnKeyPress) OnKeyPress(this, Key);
    Key = 0;
    HideInplaceEdit();
    return;
  }
  // Typed keys feed the incremental search only when the grid is not editable.
  if (!Options().Contains(goEditing) && Navigation.AutoGotoWhenSorted && Key != 0)
    IncrementalSearchKey(Key);
  TBaseGrid::KeyPress(Key);
}

void TExtStringGrid::KeyUp(Word& Key, TShiftState Shift) {
  // Navigation keys, Insert and Delete start a new incremental search.
  if ((Key >= VK_PRIOR && Key <= VK_DOWN) || Key == VK_INSERT || Key == VK_DELETE)
    SearchInc.clear();
  TBaseGrid::KeyUp(Key, Shift);
  // With AlwaysEdit on, arrows, and Tab when goTabs is set, reopen the editor on the cell just
  // reached.
  if (Navigation.AlwaysEdit) {
    const bool arrow = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
    const bool tab = Key == VK_TAB && Options().Contains(goTabs);
    if ((arrow || tab) && !HasStaticEdit(RemapCol(Col()), Row())) ShowInplaceEdit();
  }
  if (MouseActions.DisjunctCellSelect && Key == VK_SPACE && !Options().Contains(goEditing))
    disjunctCellSelect(Col(), Row(), Shift);
}

void TExtStringGrid::Click() {
  TBaseGrid::Click();
  // A click starts a fresh entry and snapshots the clicked cell for validation.
  FEntered = false;
  InitValidate(Col(), Row());
}
