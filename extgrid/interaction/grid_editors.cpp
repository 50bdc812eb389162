// The editors that are controls of their own (spin and combo): placing them over the cell, the
// keys that end their edit and writing their value back.
#include "extgrid/interaction/grid_editors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextDocument>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/date_button_editors.h"
#include "extgrid/interaction/other_editors.h"
#include "gridbase/EsgSpin.h"
#include "gridbase/ExtUtil.h"
#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/datetimefmt.h"

// Posts the character that started the edit to the new editor as a key press carrying only text
// (key code 0). Because it is posted, it arrives after the editor has been shown and focused. A
// character of 0 means nothing was typed.
void PostStartChar(QWidget* w, char ch) {
  if (ch == 0) return;
  QCoreApplication::postEvent(
      w, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, toQ(std::string(1, ch))));
}

bool FocusLeftFor(QWidget* self, QFocusEvent* e) {
  // Window activation and popup focus changes do not count as leaving.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
    return false;
  // An editor's own drop-down list is a window of its own whose parent is still the editor, so
  // the chain is followed across windows.
  for (QWidget* now = QApplication::focusWidget(); now; now = now->parentWidget())
    if (now == self) return false;
  return true;
}

QWidget* GridViewport(TExtStringGrid* grid) {
  return grid->viewport();
}

// Closes the edit only when the focus has really left a visible editor during edit mode.
void CloseOnFocusLeft(TExtStringGrid* grid, QWidget* editor, QFocusEvent* e) {
  if (FocusLeftFor(editor, e) && grid->EditMode() && editor->isVisible()) grid->HideInplaceEdit();
}

void CloseWideOnFocusLeft(TExtStringGrid* grid, QWidget* editor, QFocusEvent* e,
                          const std::u16string& text) {
  // For the wide editors, the text is validated before the edit closes.
  if (FocusLeftFor(editor, e) && grid->EditMode() && editor->isVisible())
    grid->EditorFocusLeftWide(text);
}

// Stores and validates the text inside the grid's handler.
void TExtStringGrid::EditorFocusLeft(const std::string& Text) {
  // A validator that raises refuses the text: the cell gets back what it held.
  const std::string before = GetCurrentCell();
  bool raised = true;
  // raised stays true when the call does not reach its end. The cell then gets its old text back,
  // a new validation snapshot is taken, and FLastValidation is set to false.
  RunGridHandler(this, [&] {
    SetCurrentCell(Text);
    ValidateCell(Text);
    raised = false;
  });
  if (raised) {
    SetCurrentCell(before);
    InitValidate(Col(), Row());
    FLastValidation = false;
  }
  // While set, HideEditControl takes the cell's stored text in place of the editor's, and writes
  // nothing when FLastValidation is false.
  FEditLeftValidated = true;
  HideInplaceEdit();
  FEditLeftValidated = false;
}

void TExtStringGrid::EditorFocusLeftWide(const std::u16string& Text) {
  const int RCol = RemapCol(Col());
  // The raw stored bytes of the real column are kept, so a refused text can be restored exactly.
  const std::string before = GridCells(RCol, Row());
  bool raised = true;
  RunGridHandler(this, [&] {
    // An untouched editor stands for the cell's own text, whatever its display handler made.
    ValidateCellWide(Text == FUniOpenText ? FOldCellTextWide : Text);
    raised = false;
  });
  if (raised) {
    setGridCells(RCol, Row(), before);
    InitValidate(Col(), Row());
    FLastValidation = false;
  }
  FEditLeftValidated = true;
  HideInplaceEdit();
  FEditLeftValidated = false;
}

void LeaveEditByKey(TExtStringGrid* grid, Word Key, TShiftState Shift) {
  // Tab with goTabs moves to the next cell, or to the previous one with Shift, through TabEdit;
  // any other key goes to DoneInplaceEdit.
  if (Key == VK_TAB && grid->Options().Contains(goTabs)) {
    grid->HideInplaceEdit();
    grid->SetFocus();
    grid->TabEdit(Shift.Contains(ssShift));
  } else {
    grid->DoneInplaceEdit(Key, Shift);
  }
}

void RunGridHandler(TExtStringGrid* grid, const std::function<void()>& f) {
  // With an Application, the call runs through its Invoke; without one, it runs directly.
  if (Application)
    Application->Invoke(grid, f);
  else
    f();
}

namespace {
// edSpinEdit, like any other kind, maps to sptNormal.
TEsgSpinType spinTypeOf(TEditorType k) {
  switch (k) {
    case edFloatSpinEdit:
      return sptFloat;
    case edTimeSpinEdit:
      return sptTime;
    case edDateSpinEdit:
      return sptDate;
    default:
      return sptNormal;
  }
}

// Switches a combo between its editable and list styles. The edit field a list style drops is
// freed at once: freed later, it would take the focus away from the shown combo.
void setComboStyle(TComboBox* combo, TComboBoxStyle style) {
  // QPointer becomes null if setStyle has already freed the old edit field, so it is not deleted
  // twice.
  QPointer<QLineEdit> old = combo->lineEdit();
  combo->setStyle(style);
  if (old && old != combo->lineEdit()) delete old.data();
}

// Shows a special editor over the cell and gives it the focus.
void showOver(QWidget* w) {
  // Enables, shows and raises the control above the cell, then gives it the focus.
  w->setEnabled(true);
  w->show();
  w->raise();
  w->setFocus(Qt::OtherFocusReason);
}
}  // namespace

// ---- grid side ----

TGridSpin* TExtStringGrid::SpinEdit() {
  // Each editor accessor creates its control on first use, with the grid as parent, and hands back
  // the same control on later calls.
  if (!FEditSpin) {
    FEditSpin = new TGridSpin(this);
    FEditSpin->setFrame(false);
  }
  return FEditSpin;
}

TGridCombo* TExtStringGrid::Combobox() {
  if (!FEditCombo) FEditCombo = new TGridCombo(this);
  return FEditCombo;
}

TGridCheckBox* TExtStringGrid::EditCheck() {
  if (!FEditCheck) FEditCheck = new TGridCheckBox(this);
  return FEditCheck;
}

TGridDatePicker* TExtStringGrid::EditDate() {
  if (!FEditDate) FEditDate = new TGridDatePicker(this);
  return FEditDate;
}

TGridDatePicker* TExtStringGrid::EditDateTime() {
  if (!FEditDateTime) {
    // The date-and-time picker is a second picker, separate from EditDate, with the kind fixed to
    // dkDateTime.
    FEditDateTime = new TGridDatePicker(this);
    FEditDateTime->setKind(dkDateTime);
    FEditDateTime->SetBorderStyle(pbsNone);
  }
  return FEditDateTime;
}

TGridEditBtn* TExtStringGrid::EditBtn() {
  if (!FEditBtn) {
    FEditBtn = new TGridEditBtn(this);
    FEditBtn->setFrame(false);
    FEditBtn->setButtonCaption("...");
  }
  return FEditBtn;
}

TGridUnitEditBtn* TExtStringGrid::UnitEditBtn() {
  if (!FUnitEditBtn) {
    FUnitEditBtn = new TGridUnitEditBtn(this);
    FUnitEditBtn->setFrame(false);
    FUnitEditBtn->setButtonCaption("...");
  }
  return FUnitEditBtn;
}

TGridButton* TExtStringGrid::GridButton() {
  if (!FGridButton) FGridButton = new TGridButton(this);
  return FGridButton;
}

TGridUniEdit* TExtStringGrid::EditUni() {
  if (!FEditUni) {
    FEditUni = new TGridUniEdit(this);
    FEditUni->setFrame(false);
  }
  return FEditUni;
}

TGridUniMemo* TExtStringGrid::MemoUni() {
  if (!FMemoUni) {
    FMemoUni = new TGridUniMemo(this);
    FMemoUni->setFrameShape(QFrame::NoFrame);
  }
  return FMemoUni;
}

TGridUniEditBtn* TExtStringGrid::EditBtnUni() {
  if (!FEditBtnUni) {
    FEditBtnUni = new TGridUniEditBtn(this);
    FEditBtnUni->setFrame(false);
    FEditBtnUni->Button()->setButtonCaption("...");
  }
  return FEditBtnUni;
}

TGridUniCombo* TExtStringGrid::ComboUni() {
  if (!FComboUni) FComboUni = new TGridUniCombo(this);
  return FComboUni;
}

TExtRichEdit* TExtStringGrid::InplaceRichEdit() {
  if (!FInplaceRichEdit) FInplaceRichEdit = new TExtRichEdit(this);
  return FInplaceRichEdit;
}

TGridTransEdit* TExtStringGrid::EditTrans() {
  if (!FEditTrans) {
    FEditTrans = new TGridTransEdit(this);
    FEditTrans->setFrame(false);
  }
  return FEditTrans;
}

void TExtStringGrid::StartFixedEdit(int ACol, int ARow) {
  TGridTransEdit* edit = EditTrans();
  // When a fixed-cell edit is already shown and StopEdit refuses to end it, no new edit starts.
  if (edit->isVisible() && !edit->StopEdit()) return;
  TRect r = CellRect(ACol, ARow);
  // Shrunk by one pixel on each side so the edit sits inside the cell lines.
  InflateRect(r, -1, -1);
  edit->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  edit->setTextProp(Cells(ACol, ARow));
  // The editor remembers which fixed cell it edits.
  edit->FCol = ACol;
  edit->FRow = ARow;
  edit->show();
  edit->raise();
  edit->setFocus(Qt::OtherFocusReason);
}

std::string TExtStringGrid::EllipsClick(const std::string& S) {
  std::string result = S;
  // The handler may change the text; without a handler, S comes back unchanged.
  if (OnEllipsClick) OnEllipsClick(this, RemapCol(Col()), Row(), result);
  return result;
}

void TExtStringGrid::ClearComboString() {
  Combobox()->Items().Clear();
}

void TExtStringGrid::AddComboString(const std::string& S) {
  Combobox()->Items().Add(S);
}

void TExtStringGrid::ShowEditControl(int ACol, int ARow) {
  FEditing = true;
  FSpecialEditor = true;
  FEditActive = true;
  const TRect R = CellRect(ACol, ARow);
  // Width and height are one pixel less than the cell rectangle.
  const int W = R.Right - R.Left - 1;
  const int H = R.Bottom - R.Top - 1;
  const int RCol = RemapCol(ACol);
  // An open edit starts as accepted, so HideEditControl writes back unless a validation on focus
  // loss refuses.
  FLastValidation = true;
  const std::string text = GetEditText(ACol, ARow);
  // Suppresses the combo's OnEditChange while the editors are filled; it is cleared at the end.
  FNoEditChange = true;
  switch (FEditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: {
      TGridSpin* spin = SpinEdit();
      spin->setGeometry(R.Left, R.Top, W, H);
      spin->setExcelStyleDecimalSeparator(ExcelStyleDecimalSeparator);
      spin->setSpinType(spinTypeOf(FEditControl));
      spin->Fill(text);
      // Edit mode is set before the control takes the focus, so focus handlers that check EditMode
      // see an open edit.
      FEditMode = true;
      showOver(spin);
      // A click on the cell's spin buttons that opened the edit is applied once, then forgotten.
      if (FSpinUpClick) spin->DoInc(false);
      if (FSpinDnClick) spin->DoDec(false);
      FSpinUpClick = FSpinDnClick = false;
      PostStartChar(spin, FStartEditChar);
      break;
    }
    case edComboEdit:
    case edComboList: {
      TGridCombo* combo = Combobox();
      const bool list = FEditControl == edComboList;
      combo->hidePopup();
      setComboStyle(combo, list ? csDropDownList : csDropDown);
      combo->setPlaceholderText(QString());
      combo->setGeometry(R.Left, R.Top, W, H);
      // A list combo selects the matching item. A cell text that is no item is kept and shown as
      // the placeholder.
      if (list) {
        // A cell text that is no item stays as it is until the user chooses one.
        const std::string cell = Cells(RCol, ARow);
        const int idx = combo->Items().IndexOf(cell);
        if (idx >= 0)
          combo->setItemIndex(idx);
        else
          combo->KeepText(cell);
      } else {
        // An editable combo starts with the cell's edit text and no chosen item.
        combo->KeepText(text);
        combo->setMaxLength(MaxComboLength);
      }
      // The five listed looks draw the combo flat and etched; any other look draws it normally.
      const bool look = FLook == glSoft || FLook == glKWZ || FLook == glXP || FLook == glVista ||
                        FLook == glListView;
      combo->setFlat(look);
      combo->setEtched(look);
      if (Navigation.AutoComboDropSize) combo->SizeDropDownWidth();
      FEditMode = true;
      showOver(combo);
      // A list combo gets no start character.
      if (!list) PostStartChar(combo, FStartEditChar);
      if (MouseActions.DirectComboDrop || ControlLook.DropDownAlwaysVisible) combo->showPopup();
      break;
    }
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn: {
      TGridEditBtn* edit = EditBtn();
      edit->setGeometry(R.Left, R.Top, W, H);
      edit->setTextProp(text);
      edit->setMaxLength(FMaxEditLength);
      FEditMode = true;
      showOver(edit);
      PostStartChar(edit, FStartEditChar);
      break;
    }
    case edUnitEditBtn: {
      TGridUnitEditBtn* edit = UnitEditBtn();
      edit->setGeometry(R.Left, R.Top, W, H);
      edit->setMaxLength(FMaxEditLength);
      edit->Fill(text);
      FEditMode = true;
      showOver(edit);
      PostStartChar(edit, FStartEditChar);
      break;
    }
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit: {
      if (!ComCtrlOk) break;
      TGridDatePicker* picker = EditDate();
      const bool time = FEditControl == edTimeEdit;
      // An empty or unreadable text opens at the current date and time. For a date,
      // OnCustomStrToDate replaces the built-in parsing whenever it is assigned.
      TDateTime v = Now();
      TDateTime d = 0;
      const std::string t = Trim(text);
      if (time) {
        if (TryStrToTime(t, d)) v = d;
      } else if (!t.empty()) {
        if (OnCustomStrToDate)
          OnCustomStrToDate(this, text, v);
        else if (IsDate(t, d))
          v = d;
      }
      picker->setKind(time ? dkTime : dkDate);
      picker->setDropDownMode(FEditControl == edDateEdit);
      picker->setPickerDateTime(v);
      // The picker is at least as tall as its size hint, even in a low row.
      picker->setGeometry(R.Left, R.Top, W, std::max(H, picker->sizeHint().height()));
      // The picker's text at open; on close, the cell is written only when the text differs from
      // this.
      FDateOpenText = picker->CellText();
      FEditMode = true;
      showOver(picker);
      break;
    }
    case edDateTimeEdit: {
      if (!ComCtrlOk) break;
      TGridDatePicker* picker = EditDateTime();
      TDateTime v = Now();
      DateTimeOfText(text, v);
      picker->SetDateTimeEx(v);
      picker->setGeometry(R.Left, R.Top, W, std::max(H, picker->sizeHint().height()));
      FDateOpenText = picker->CellText();
      FEditMode = true;
      showOver(picker);
      break;
    }
    case edButton: {
      TGridButton* button = GridButton();
      button->setGeometry(R.Left - 1, R.Top - 1, W + 2, H + 2);
      button->setCaption(text);
      FEditMode = true;
      showOver(button);
      break;
    }
    case edUniEdit:
    case edUniMemo:
    case edUniEditBtn: {
      QWidget* w = FEditControl == edUniEdit   ? static_cast<QWidget*>(EditUni())
                   : FEditControl == edUniMemo ? static_cast<QWidget*>(MemoUni())
                                               : static_cast<QWidget*>(EditBtnUni());
      if (FEditControl == edUniMemo) {
        // The memo's own margins would leave no room for a line in a one-line row.
        MemoUni()->setFrameStyle(QFrame::NoFrame);
        MemoUni()->document()->setDocumentMargin(1);
      }
      // The one-line editor is inset by XYOffset plus one pixel on each side. For example, W 100
      // with XYOffset.X 2 gives left R.Left + 3 and width 94.
      if (FEditControl != edUniEdit)
        w->setGeometry(R.Left, R.Top, W, H);
      else
        w->setGeometry(R.Left + XYOffset.X + 1, R.Top + XYOffset.Y + 1, W - 2 * XYOffset.X - 2,
                       H - 2 * XYOffset.Y - 2);
      w->setFont(font());
      std::u16string wide = GetWideCells(RCol, ARow);
      if (OnGetEditWideText) OnGetEditWideText(this, RCol, ARow, wide);
      // The text at open, after OnGetEditWideText, against which an untouched close is recognised.
      FUniOpenText = wide;
      if (FEditControl == edUniEdit) EditUni()->SetText(wide);
      if (FEditControl == edUniEditBtn) EditBtnUni()->SetText(wide);
      if (FEditControl == edUniMemo) MemoUni()->SetText(wide);
      FEditMode = true;
      showOver(w);
      if (FEditControl == edUniMemo && !wide.empty()) MemoUni()->selectAll();
      PostStartChar(w, FStartEditChar);
      break;
    }
    case edUniComboEdit:
    case edUniComboList: {
      TGridUniCombo* combo = ComboUni();
      const bool list = FEditControl == edUniComboList;
      combo->hidePopup();
      setComboStyle(combo, list ? csDropDownList : csDropDown);
      combo->setGeometry(R.Left, R.Top, W, H);
      combo->setFont(font());
      std::u16string wide = GetWideCells(RCol, ARow);
      if (OnGetEditWideText) OnGetEditWideText(this, RCol, ARow, wide);
      FUniOpenText = wide;
      if (list) {
        QSignalBlocker b(combo);
        const int idx = combo->WideItems().IndexOf(wide);
        // A list combo selects the matching item, else the first item, else nothing. Its signals
        // are blocked while it does so.
        combo->setCurrentIndex(idx >= 0 ? idx : (combo->count() > 0 ? 0 : -1));
      } else {
        combo->SetText(wide);
      }
      // For a list combo, the text shown after selection counts as the opening text, so closing an
      // untouched combo changes nothing, even when the cell held no item.
      if (list) FUniOpenText = combo->GetText();
      FEditMode = true;
      showOver(combo);
      if (MouseActions.DirectComboDrop || ControlLook.DropDownAlwaysVisible) combo->showPopup();
      break;
    }
    case edRichEdit: {
      TExtRichEdit* rich = InplaceRichEdit();
      rich->setFrameStyle(QFrame::NoFrame);
      rich->document()->setDocumentMargin(1);
      rich->setGeometry(R.Left, R.Top, W, H);
      // Lock and Unlock bracket the filling and showing of the rich editor.
      rich->Lock();
      CellToRich(Cells(RCol, ARow), rich);
      // The plain text at open, compared on close.
      FRichOpenText = fromQ(rich->toPlainText());
      if (Navigation.EditSelectAll) rich->selectAll();
      FEditMode = true;
      showOver(rich);
      PostStartChar(rich, FStartEditChar);
      rich->Unlock();
      break;
    }
    case edCustom: {
      TEditLink* link = FEditLink;
      if (!link) break;
      link->setGrid(this);
      link->setEditCell(TPoint{ACol, ARow});
      TRect rect = R;
      // A popup editor lives in a popup window, created on first use. The window sits at the
      // cell's screen position unless both PopupLeft and PopupTop are set. The editor then fills
      // the whole popup.
      if (link->EditStyle == esPopup) {
        if (link->AutoPopupWidth) link->PopupWidth = R.Right - R.Left;
        if (!link->PopupForm) {
          link->PopupForm = new QWidget(window(), Qt::Popup);
          link->PopupForm->setObjectName(QStringLiteral("gridform"));
        }
        const QPoint at = link->PopupLeft == -1 || link->PopupTop == -1
                              ? viewport()->mapToGlobal(QPoint(R.Left, R.Top))
                              : QPoint(link->PopupLeft, link->PopupTop);
        link->PopupForm->setGeometry(at.x(), at.y(), link->PopupWidth, link->PopupHeight);
        link->PopupForm->show();
        link->CreateEditor(link->PopupForm);
        rect = TRect{0, 0, link->PopupWidth, link->PopupHeight};
      } else {
        link->CreateEditor(viewport());
      }
      link->SetRect(rect);
      link->SetVisible(true);
      TFont f;
      link->SetCellProps(clWindow, &f);
      link->SetProperties();
      if (OnGetEditorProp) OnGetEditorProp(this, RCol, ARow, link);
      link->SetEditorValue(text);
      FEditMode = true;
      link->SetFocus(true);
      if (QWidget* c = link->GetEditControl()) {
        // The link's control gets the grid's edit-link filter, and the start character is posted
        // to it.
        c->installEventFilter(EditLinkFilter());
        PostStartChar(c, FStartEditChar);
      }
      break;
    }
    case edCheckBox: {
      TGridCheckBox* check = EditCheck();
      check->setGeometry(R.Left, R.Top, W, H);
      check->setCaption(text);
      {
        // The box always opens unchecked, without emitting its signals.
        QSignalBlocker b(check);
        check->setChecked(false);
      }
      FEditMode = true;
      showOver(check);
      break;
    }
    default:
      break;
  }
  FNoEditChange = false;
  // The start character is used once per opened edit.
  FStartEditChar = 0;
}

void TExtStringGrid::HideEditControl(int ACol, int ARow) {
  FSpecialEditor = false;
  // While set, WMKillFocus and DoExit ignore the focus moves caused by hiding the editors.
  FBlockKill = true;
  const int RCol = RemapCol(ACol);
  FStartEditChar = 0;
  const bool wasOpen = FEditMode;
  FEditMode = false;
  // After a validation on focus loss the cell holds the text to keep; a refused one is not
  // written back at all.
  const bool validated = FEditLeftValidated;
  FEditLeftValidated = false;
  // Writes back only an edit that was open, and only when no validation on focus loss took place
  // or that validation accepted the text. A refused text (validated with FLastValidation false) is
  // never written.
  const bool writeBack = wasOpen && (!validated || FLastValidation);
  // After a validation on focus loss, the cell's stored text wins over the editor's.
  auto kept = [&](const std::string& editorText) {
    return validated ? GridCells(RCol, ARow) : editorText;
  };
  switch (FEditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
      if (FEditSpin) {
        // An untouched spin leaves the cell as it was: "" stays "", 50 above the limit stays 50.
        if (writeBack && FEditActive && FEditSpin->UserChanged()) {
          if (validated)
            UpdateEditingCell(RCol, ARow, GridCells(RCol, ARow));
          else if (FEditControl == edSpinEdit)
            SetInts(RCol, ARow, FEditSpin->Value());
          else if (FEditControl == edFloatSpinEdit)
            SetFloats(RCol, ARow, FEditSpin->FloatValue());
          else
            UpdateEditingCell(RCol, ARow, FEditSpin->Text());
        }
        FEditSpin->setEnabled(false);
        FEditSpin->hide();
      }
      break;
    case edComboEdit:
    case edComboList:
      if (FEditCombo && wasOpen) {
        if (writeBack) UpdateEditingCell(RCol, ARow, kept(FEditCombo->EditorText()));
        FEditCombo->hidePopup();
        FEditCombo->setEnabled(false);
        FEditCombo->hide();
      }
      break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
      if (FEditBtn && wasOpen) {
        if (writeBack) UpdateEditingCell(RCol, ARow, kept(FEditBtn->Text()));
        FEditBtn->setEnabled(false);
        FEditBtn->hide();
      }
      break;
    case edUnitEditBtn:
      if (FUnitEditBtn) {
        if (writeBack)
          UpdateEditingCell(RCol, ARow, kept(FUnitEditBtn->Text()) + FUnitEditBtn->UnitID());
        FUnitEditBtn->setEnabled(false);
        FUnitEditBtn->hide();
      }
      break;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
      if (ComCtrlOk && FEditDate) {
        // An untouched picker leaves the cell as it was, also a text that was no date.
        const std::string t = FEditDate->CellText();
        if (writeBack && t != FDateOpenText) UpdateEditingCell(RCol, ARow, kept(t));
        FEditDate->setEnabled(false);
        FEditDate->hide();
      }
      break;
    case edDateTimeEdit:
      if (ComCtrlOk && FEditDateTime) {
        const std::string t = FEditDateTime->CellText();
        if (writeBack && t != FDateOpenText) UpdateEditingCell(RCol, ARow, kept(t));
        FEditDateTime->setEnabled(false);
        FEditDateTime->hide();
      }
      break;
    case edButton:
      if (FGridButton) {
        FGridButton->setEnabled(false);
        FGridButton->hide();
      }
      break;
    case edUniEdit:
    case edUniMemo:
    case edUniEditBtn:
    case edUniComboEdit:
    case edUniComboList: {
      QWidget* w = nullptr;
      std::u16string wide;
      if (FEditControl == edUniEdit && FEditUni) w = FEditUni, wide = FEditUni->GetText();
      if (FEditControl == edUniMemo && FMemoUni) w = FMemoUni, wide = FMemoUni->GetText();
      if (FEditControl == edUniEditBtn && FEditBtnUni)
        w = FEditBtnUni, wide = FEditBtnUni->GetText();
      if ((FEditControl == edUniComboEdit || FEditControl == edUniComboList) && FComboUni)
        w = FComboUni, wide = FComboUni->GetText();
      if (!w) break;
      // An untouched editor keeps the cell's bytes as they were. After a validation on focus
      // loss the cell holds the accepted text already; a refused one is not written back.
      if (wasOpen && wide != FUniOpenText && writeBack) {
        // After a validation, the accepted text is decoded from the stored bytes and shown to
        // OnSetEditWideText only, since the cell already holds it.
        if (validated) wide = DecodeWideStr(GridCells(RCol, ARow));
        if (OnSetEditWideText) OnSetEditWideText(this, RCol, ARow, wide);
        if (!validated) SetWideCells(RCol, ARow, wide);
      }
      if (w == FComboUni) FComboUni->hidePopup();
      w->setEnabled(false);
      w->hide();
      break;
    }
    case edRichEdit:
      if (FInplaceRichEdit) {
        // Only a change in plain text is written back, so a change of formatting alone leaves the
        // cell as it was.
        if (wasOpen && fromQ(FInplaceRichEdit->toPlainText()) != FRichOpenText)
          UpdateEditingCell(RCol, ARow, RichToString(FInplaceRichEdit));
        FInplaceRichEdit->setEnabled(false);
        FInplaceRichEdit->hide();
      }
      break;
    case edCustom:
      if (FEditLink) {
        // A custom editor that was open always writes its value, whatever the validation gave.
        if (wasOpen) UpdateEditingCell(RCol, ARow, FEditLink->GetEditorValue());
        if (FEditLink->EditStyle != esPopup)
          FEditLink->SetVisible(false);
        else if (FEditLink->PopupForm)
          FEditLink->PopupForm->hide();
        FEditLink->RestoreWinProc();
      }
      break;
    case edCheckBox:
      if (FEditCheck) {
        FEditCheck->setEnabled(false);
        FEditCheck->hide();
      }
      break;
    default:
      break;
  }
  // Only a special editor opened by ShowEditControl (FEditActive) announces the end of its edit.
  // The flag is then cleared, so a second hide announces nothing.
  if (FEditControl != edNormal && FEditActive) {
    FEditActive = false;
    DoneEditing(RCol, ARow);
  }
  FBlockKill = false;
  FEditActive = false;
}
