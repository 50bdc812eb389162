// Form controls in HTML cell texts: the click that presses, flips or opens them, the editors
// placed over them and the walk from one control of a cell to the next.
#include "extgrid/interaction/html_controls.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"
#include "gridbase/EsgHTMLE.h"
#include "platform/sysutils.h"

namespace {
// These control types open the text editor; MASK also takes its edit mask from the control's
// property.
bool isEditType(const std::string& t) {
  return t == "EDIT" || t == "PASSWORD" || t == "MASK";
}
}  // namespace

// The editor's exit handler runs first, which writes the value back, before the focus moves. Enter
// always gives the focus back to the grid.
void ControlEditorKey(TExtStringGrid* grid, QWidget* editor, const TNotifyEvent& exit, int key) {
  auto leave = [&] {
    if (exit) exit(dynamic_cast<TObject*>(editor));
  };
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    leave();
    grid->SetFocus();
    return;
  }
  // Tab: the grid advances, or the cell's next control opens. The walk starts from the
  // control's own cell: a press on a control does not make its cell the current one.
  const std::string id = grid->FCtrlID;
  const int col = grid->RemapColInv(grid->FCtrlXY.X);
  const int row = grid->FCtrlXY.Y;
  leave();
  // A negative column or row, for example a control column mapped to no shown column, gives the
  // focus back to the grid.
  if (col < 0 || row < 0) {
    grid->SetFocus();
  } else if (grid->Navigation.AdvanceAuto) {
    grid->SetFocus();
    grid->AdvanceEdit(col, row, true, false, true, false, true);
  } else {
    grid->AdvanceHTMLEdit(col, row, id);
  }
}

TControlEdit::TControlEdit(TExtStringGrid* grid) : TMaskEdit(grid->viewport()), FGrid(grid) {
  setVisible(false);
}

void TControlEdit::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  // Enter, Return and Tab never reach the mask edit; they finish or walk the control edit.
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
    e->accept();
    ControlEditorKey(FGrid, this, OnExit, k);
    return;
  }
  TMaskEdit::keyPressEvent(e);
}

TControlCombo::TControlCombo(TExtStringGrid* grid) : TESGComboBox(grid->viewport()), FGrid(grid) {
  setVisible(false);
}

void TControlCombo::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
    e->accept();
    ControlEditorKey(FGrid, this, OnExit, k);
    return;
  }
  TESGComboBox::keyPressEvent(e);
}

void TControlCombo::focusOutEvent(QFocusEvent* e) {
  TESGComboBox::focusOutEvent(e);
  // The combo's own list takes the focus while it is dropped; that is no leaving.
  if (view()->isVisible() || !FocusLeftFor(this, e)) return;
  // OnExit runs only while the combo is still shown, so a combo that is already hidden does not
  // write its value again.
  if (isVisible() && OnExit) OnExit(this);
}

// ---- the grid's side ----

TRect TExtStringGrid::HTMLHitRect(int ACol, int ARow) {
  // The rectangle matches where the HTML is drawn: inset by XYOffset, past a cell check box, and
  // past the node indent in column 0 for rows that are not nodes. For example, with CheckSize 15
  // the text starts 15 px further right.
  TRect r = CellRect(ACol, ARow);
  r.Left += XYOffset.X - 1;
  r.Right -= XYOffset.X;
  r.Top += XYOffset.Y;
  if (HasCheckBox(RemapCol(ACol), ARow)) r.Left += ControlLook.CheckSize;
  if (ACol == 0 && HasNodes() && !IsNode(ARow)) r.Left += NodeIndent(ARow);
  return r;
}

TExtStringGrid::THTMLOutcome TExtStringGrid::HTMLHitTest(int ACol, int ARow, int X, int Y,
                                                         const std::string& CID) {
  // The canvas takes the grid's font so that measuring matches drawing; HTMLDraw runs as a hit
  // test at X, Y, or looks for the control CID.
  Canvas()->setFont(Font());
  return HTMLDraw(Canvas(), Cells(RemapCol(ACol), ARow), HTMLHitRect(ACol, ARow), true, false,
                  false, !EnhTextSize, URLColor, X, Y, CID);
}

bool TExtStringGrid::HTMLAnchorAt(int ACol, int ARow, int X, int Y, std::string& Anchor,
                                  std::string& AnchorHintText) {
  const THTMLOutcome o = HTMLHitTest(ACol, ARow, X, Y);
  // The outputs stay untouched when no anchor is hit.
  if (!o.Hit || o.Anchor.empty()) return false;
  Anchor = o.Anchor;
  AnchorHintText = o.Hint;
  return true;
}

// Returns true when the press belongs to a control. It returns false when no control is hit or the
// cell is not editable after goEditing and DoCanEditCell.
bool TExtStringGrid::ClickControl(int ACol, int ARow, int X, int Y) {
  const int RCol = RemapCol(ACol);
  THTMLOutcome o = HTMLHitTest(ACol, ARow, X, Y);
  if (!o.Hit || o.CID.empty()) return false;
  bool editable = Options().Contains(goEditing);
  DoCanEditCell(RCol, ARow, editable);
  if (!editable) return false;
  if (FCtrlEditing) {
    // The open control's value goes in first; the press then acts on the new text.
    ControlExit(this);
    // The written text may move the controls, so the hit test runs again; if the press now misses
    // every control, it is still taken.
    o = HTMLHitTest(ACol, ARow, X, Y);
    if (!o.Hit || o.CID.empty()) return true;
  }
  std::string text = Cells(RCol, ARow);
  // A BUTTON only records the press and repaints as pressed. A CHECK flips between TRUE and FALSE,
  // ignoring case, and writes the cell; other types are left to ControlEnter.
  if (o.CT == "BUTTON") {
    FCtrlXY = TPoint{RCol, ARow};
    FCtrlDown = true;
    FCtrlDownPos = TPoint{X, Y};
    RepaintCell(ACol, ARow);
  } else if (o.CT == "CHECK") {
    o.CV = UpperCase(o.CV) == "TRUE" ? "FALSE" : "TRUE";
    SetControlValue(text, o.CID, o.CV);
    setCells(RCol, ARow, text);
  }
  // OnControlClick takes the row before the column.
  if (OnControlClick) OnControlClick(this, ARow, ACol, o.CID, o.CT, o.CV);
  ControlEnter(text, o.CT, o.CID, o.CV, o.ControlRect, ACol, RCol, ARow);
  return true;
}

void TExtStringGrid::repaintControlCell() {
  const int c = RemapColInv(FCtrlXY.X);
  // Repaints only when the control's column is shown and its row still exists.
  if (c >= 0 && FCtrlXY.Y >= 0 && FCtrlXY.Y < RowCount()) RepaintCell(c, FCtrlXY.Y);
}

TControlEdit* TExtStringGrid::ControlEditor() {
  // The editor is made on first use, with its exit wired to ControlExit.
  if (!FControlEdit) {
    FControlEdit = new TControlEdit(this);
    FControlEdit->OnExit = [this](TObject* s) { ControlExit(s); };
  }
  return FControlEdit;
}

TControlCombo* TExtStringGrid::ControlCombo() {
  if (!FControlCombo) {
    FControlCombo = new TControlCombo(this);
    FControlCombo->OnExit = [this](TObject* s) { ControlExit(s); };
  }
  return FControlCombo;
}

// X is the shown column and RX the real column. Any control type other than an edit type or COMBO
// opens nothing.
void TExtStringGrid::ControlEnter(const std::string& S, const std::string& CT,
                                  const std::string& CID, const std::string& Shown, TRect CR, int X,
                                  int RX, int Y) {
  if (!isEditType(CT) && CT != "COMBO") return;
  // The value as it was typed: the renderer's shows its entities as characters.
  const std::string CV = HasHTMLControl(S) ? GetControlValue(S, CID) : Shown;
  // The control's place, ID and type are stored before the editor opens; ControlExit and the Tab
  // walk read them.
  FCtrlXY = TPoint{RX, Y};
  FCtrlID = CID;
  FCtrlType = CT;
  FCtrlEditing = true;
  const int maxLen = GetControlMaxLen(S, CID);
  if (isEditType(CT)) {
    TControlEdit* e = ControlEditor();
    e->setPasswordChar(CT == "PASSWORD" ? '*' : 0);
    e->setEditMask(CT == "MASK" ? GetControlProp(S, CID) : std::string());
    e->setTextProp(CV);
    e->setFrame(false);
    // The editor sits 1 px in from the left and 4 px down, 4 px narrower and shorter than the
    // control, with no frame.
    e->setGeometry(CR.Left + 1, CR.Top + 4, CR.Right - CR.Left - 4, CR.Bottom - CR.Top - 4);
    e->setMaxLength(maxLen);
    e->show();
    e->raise();
    e->setFocus(Qt::OtherFocusReason);
    return;
  }
  TControlCombo* c = ControlCombo();
  c->setIsWinXP(FIsWinXP);
  bool edit = true;
  int dropCount = 8;
  c->Items().Clear();
  // The handler fills the items and may clear edit, giving a list-only combo, and may set
  // dropCount, which is kept at 1 or more.
  if (OnControlComboList) OnControlComboList(this, Y, X, CID, CT, CV, c->Items(), edit, dropCount);
  c->setStyle(edit ? csDropDown : csDropDownList);
  // In a list-only combo whose value is no item, nothing is selected.
  const int idx = c->Items().IndexOf(CV);
  if (idx >= 0) c->setItemIndex(idx);
  if (edit) c->setTextProp(CV);
  c->setMaxVisibleItems(std::max(dropCount, 1));
  c->setMaxLength(maxLen);
  c->setGeometry(CR.Left + 1, CR.Top + 4, CR.Right - CR.Left - 4,
                 std::max(CR.Bottom - CR.Top - 4, c->minimumSizeHint().height()));
  c->show();
  c->raise();
  c->setFocus(Qt::OtherFocusReason);
  c->showPopup();
}

void TExtStringGrid::ControlExit(TObject* Sender) {
  // The edit closes once per opening: FCtrlEditing is cleared before hiding and before the event,
  // so later calls return at once.
  if (!FCtrlEditing) return;
  FCtrlEditing = false;
  const bool combo = FCtrlType == "COMBO";
  const std::string value = combo ? ControlCombo()->Text() : ControlEditor()->Text();
  const TPoint cell = FCtrlXY;
  // The value goes back only into a cell still in range, and only when SetControlValue finds the
  // control in the tag.
  if (cell.X >= 0 && cell.X < ColCount() && cell.Y >= 0 && cell.Y < RowCount()) {
    std::string text = Cells(cell.X, cell.Y);
    if (SetControlValue(text, FCtrlID, value)) setCells(cell.X, cell.Y, text);
  }
  if (combo)
    ControlCombo()->hide();
  else
    ControlEditor()->hide();
  // The ID and type are copied before FCtrlType is cleared; the event takes the row before the
  // column.
  const std::string id = FCtrlID;
  const std::string type = FCtrlType;
  FCtrlType.clear();
  if (OnControlEditDone) OnControlEditDone(Sender, cell.Y, cell.X, id, type, value);
}

void TExtStringGrid::AdvanceHTMLEdit(int ACol, int ARow, const std::string& CtrlID) {
  const int RCol = RemapCol(ACol);
  const std::string text = Cells(RCol, ARow);
  // The next control is looked for in the same cell after CtrlID. When there is none, or the hit
  // test cannot place it, the focus goes back to the grid.
  const std::string next = GetNextControlID(text, CtrlID);
  if (next.empty()) {
    SetFocus();
    return;
  }
  const THTMLOutcome o = HTMLHitTest(ACol, ARow, -1, -1, next);
  if (o.CID.empty()) {
    SetFocus();
    return;
  }
  ControlEnter(text, o.CT, o.CID, o.CV, o.ControlRect, ACol, RCol, ARow);
}
