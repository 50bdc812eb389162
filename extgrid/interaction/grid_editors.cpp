// The editors that are controls of their own (spin and combo): placing them over the cell, the
// keys that end their edit and writing their value back.
#include "extgrid/interaction/grid_editors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

#include "extgrid/ExtGrid.h"
#include "platform/application.h"
#include "platform/codepage.h"

namespace {
// The character that opened the edit reaches the new editor as if typed there.
void postStartChar(QWidget* w, char ch) {
  if (ch == 0) return;
  QCoreApplication::postEvent(
      w, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, toQ(std::string(1, ch))));
}

int textToInt(const std::string& s) {
  try {
    size_t used = 0;
    const int v = std::stoi(s, &used);
    return used == s.size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

bool leftForOther(QWidget* self, QFocusEvent* e) {
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
    return false;
  QWidget* now = QApplication::focusWidget();
  return !(now && (now == self || self->isAncestorOf(now)));
}
}  // namespace

// ---- grid side ----

TGridSpin* TExtStringGrid::SpinEdit() {
  if (!FEditSpin) FEditSpin = new TGridSpin(this);
  return FEditSpin;
}

TGridCombo* TExtStringGrid::Combobox() {
  if (!FEditCombo) FEditCombo = new TGridCombo(this);
  return FEditCombo;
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
  const int W = R.Right - R.Left - 1;
  const int H = R.Bottom - R.Top - 1;
  const int RCol = RemapCol(ACol);
  FLastValidation = true;
  const std::string text = GetEditText(ACol, ARow);
  switch (FEditControl) {
    case edSpinEdit: {
      TGridSpin* spin = SpinEdit();
      spin->setGeometry(R.Left, R.Top, W, H);
      spin->setValueProp(textToInt(text));
      FEditMode = true;
      spin->setEnabled(true);
      spin->show();
      spin->raise();
      spin->setFocus(Qt::OtherFocusReason);
      postStartChar(spin, FStartEditChar);
      break;
    }
    case edComboEdit:
    case edComboList: {
      TGridCombo* combo = Combobox();
      const bool list = FEditControl == edComboList;
      combo->setStyle(list ? csDropDownList : csDropDown);
      combo->setGeometry(R.Left, R.Top, W, H);
      bool noMatch = false;
      if (list) {
        const int idx = combo->Items().IndexOf(Cells(RCol, ARow));
        noMatch = idx < 0;
        combo->setItemIndex(idx < 0 ? 0 : idx);
      } else {
        combo->setTextProp(text);
        combo->setMaxLength(MaxComboLength);
      }
      FEditMode = true;
      combo->setEnabled(true);
      combo->show();
      combo->raise();
      combo->setFocus(Qt::OtherFocusReason);
      if (noMatch && combo->Items().Count() > 0 && OnComboChange)
        OnComboChange(this, RCol, ARow, 0, combo->Items().Get(0));
      if (!list) postStartChar(combo, FStartEditChar);
      if (MouseActions.DirectComboDrop || ControlLook.DropDownAlwaysVisible) combo->showPopup();
      break;
    }
    default:
      break;
  }
  FStartEditChar = 0;
}

void TExtStringGrid::HideEditControl(int ACol, int ARow) {
  FSpecialEditor = false;
  const int RCol = RemapCol(ACol);
  FStartEditChar = 0;
  const bool wasOpen = FEditMode;
  FEditMode = false;
  switch (FEditControl) {
    case edSpinEdit:
      if (FEditSpin) {
        if (wasOpen && FEditActive) SetInts(RCol, ARow, FEditSpin->Value());
        FEditSpin->setEnabled(false);
        FEditSpin->hide();
      }
      break;
    case edComboEdit:
    case edComboList:
      if (FEditCombo && wasOpen) {
        UpdateEditingCell(RCol, ARow, FEditCombo->Text());
        FEditCombo->hidePopup();
        FEditCombo->setEnabled(false);
        FEditCombo->hide();
      }
      break;
    default:
      break;
  }
  if (FEditControl != edNormal && FEditActive) {
    FEditActive = false;
    DoneEditing(RCol, ARow);
  }
  FEditActive = false;
}

// ---- spin editor ----

TGridSpin::TGridSpin(TExtStringGrid* grid) : TSpinEdit(grid->viewport()), FGrid(grid) {
  setMinValue(0);
  setMaxValue(100);
  setIncrement(1);
  setVisible(false);
}

void TGridSpin::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  if (key != 0) {
    if (Application)
      Application->Invoke(FGrid, [&] { keyDown(key, shift); });
    else
      keyDown(key, shift);
  }
  if (key == 0 || key == VK_RETURN || key == VK_TAB) {
    e->accept();
    return;
  }
  TSpinEdit::keyPressEvent(e);
}

void TGridSpin::keyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
    case VK_PRIOR:
      if (Value() + Increment() <= MaxValue()) setValueProp(Value() + Increment());
      break;
    case VK_NEXT:
      if (Value() - Increment() >= MinValue()) setValueProp(Value() - Increment());
      break;
    case VK_END:
      setValueProp(MinValue());
      break;
    case VK_HOME:
      setValueProp(MaxValue());
      break;
    default:
      break;
  }
  if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME) {
    Key = 0;
    return;
  }
  if (Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_UP && Key != VK_DOWN)
    return;
  if (Key == VK_ESCAPE) {
    setValueProp(textToInt(FGrid->FCellCache));
  } else {
    FGrid->SetCurrentCell(Text());
    if (!FGrid->ValidateCell(Text())) {
      setValueProp(textToInt(FGrid->GetCurrentCell()));
      Key = 0;
      return;
    }
  }
  if (Key == VK_TAB && FGrid->Options().Contains(goTabs)) {
    FGrid->HideInplaceEdit();
    FGrid->SetFocus();
    FGrid->TabEdit(Shift.Contains(ssShift));
  } else {
    FGrid->DoneInplaceEdit(Key, Shift);
  }
  Key = 0;
}

void TGridSpin::focusOutEvent(QFocusEvent* e) {
  TSpinEdit::focusOutEvent(e);
  if (leftForOther(this, e) && FGrid->FEditMode && FGrid->FEditControl == edSpinEdit)
    FGrid->HideInplaceEdit();
}

// ---- combo editor ----

TGridCombo::TGridCombo(TExtStringGrid* grid) : TComboBox(grid->viewport()), FGrid(grid) {
  setVisible(false);
  QObject::connect(this, &QComboBox::activated, [this](int i) {
    if (FGrid->OnComboChange && i >= 0)
      FGrid->OnComboChange(FGrid, FGrid->RealColIndex(FGrid->Col()), FGrid->Row(), i,
                           Items().Get(i));
  });
}

void TGridCombo::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  if (key != 0) {
    if (Application)
      Application->Invoke(FGrid, [&] { keyDown(key, shift); });
    else
      keyDown(key, shift);
  }
  if (key == 0) {
    e->accept();
    return;
  }
  // A changed choice reaches the grid through the combo's activation.
  QComboBox::keyPressEvent(e);
}

void TGridCombo::keyDown(Word& Key, TShiftState Shift) {
  const bool listLike = Style() == csDropDownList || view()->isVisible();
  bool ends;
  if (Shift.Contains(ssAlt) && Key == VK_DOWN)
    ends = false;
  else if (listLike)
    ends =
        Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_LEFT || Key == VK_RIGHT;
  else
    ends = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
           Key == VK_NEXT || Key == VK_END || Key == VK_UP || Key == VK_DOWN;
  if (!ends) return;
  if (Key == VK_ESCAPE) {
    const std::string t = FGrid->GetCurrentCell();
    const int idx = Items().IndexOf(t);
    if (idx >= 0)
      setItemIndex(idx);
    else if (isEditable())
      setTextProp(t);
  }
  if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
    FGrid->SetCurrentCell(Text());
    if (!FGrid->ValidateCell(Text())) {
      setTextProp(FGrid->GetCurrentCell());
      Key = 0;
      return;
    }
    if (FGrid->Navigation.AdvanceOnEnter && Key == VK_RETURN) {
      FGrid->HideInplaceEdit();
      FGrid->SetFocus();
      FGrid->AdvanceEdit(FGrid->Col(), FGrid->Row(), false, true, true, false, true);
      Key = 0;
      return;
    }
  }
  if (Key == VK_TAB && FGrid->Options().Contains(goTabs)) {
    FGrid->HideInplaceEdit();
    FGrid->SetFocus();
    FGrid->TabEdit(Shift.Contains(ssShift));
    Key = 0;
    return;
  }
  FGrid->DoneInplaceEdit(Key, Shift);
  Key = 0;
}

void TGridCombo::focusOutEvent(QFocusEvent* e) {
  TComboBox::focusOutEvent(e);
  if (leftForOther(this, e) && FGrid->FEditMode &&
      (FGrid->FEditControl == edComboList || FGrid->FEditControl == edComboEdit))
    FGrid->HideInplaceEdit();
}
