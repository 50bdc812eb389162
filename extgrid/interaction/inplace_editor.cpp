// The text editor of the advanced grid's cells.
#include "extgrid/interaction/inplace_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtUtil.h"
#include "platform/beep.h"
#include "platform/codepage.h"

namespace {
void messageBeep() {
  Beep(0, 0);
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

TExtInplaceEdit::TExtInplaceEdit(TExtStringGrid* grid) : TInplaceEdit(grid), FGrid(grid) {}

void TExtInplaceEdit::UpdateContents() {
  FGrid->FNoEditChange = true;
  TInplaceEdit::UpdateContents();
  setPasswordChar(FGrid->FEditControl == edPassword ? FGrid->PasswordChar : 0);
  FColE = FGrid->Col();
  FRowE = FGrid->Row();
  FGrid->FNoEditChange = false;
}

void TExtInplaceEdit::Change() {
  if (!FGrid->FNoEditChange && FGrid->OnEditChange)
    FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

void TExtInplaceEdit::selectOrEnd() {
  if (FGrid->Navigation.EditSelectAll)
    SelectAll();
  else
    setSelStart(static_cast<int>(text().size()));
}

void TExtInplaceEdit::restore(const std::string& old) {
  SetText(old);
  selectOrEnd();
  Invalidate();
  FGrid->FOldCellText = old;
}

bool TExtInplaceEdit::commit() {
  const std::string s = Text();
  FGrid->FValidating = true;
  FGrid->SetCurrentCell(s);
  FGrid->FValidating = false;
  const std::string old = FGrid->FOldCellText;
  if (!FGrid->ValidateCell(s)) {
    restore(old);
    return false;
  }
  return true;
}

void TExtInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  dropChar_ = 0;
  switch (Key) {
    case VK_ESCAPE:
      SetText(FGrid->FCellCache);
      FGrid->HideInplaceEdit();
      Key = 0;
      return;
    case VK_RETURN:
      if (ctrl && !FGrid->Navigation.AllowCtrlEnter) {
        Key = 0;
        dropChar_ = 10;
        return;
      }
      if (!ctrl && !FGrid->Navigation.LineFeedOnEnter) {
        const std::string old = FGrid->FOldCellText;
        if (!FGrid->ValidateCell(Text())) {
          // The grid has reopened the editor on what the cell holds now: its old text, or the
          // handler's correction.
          if (isVisible()) {
            SetText(FGrid->GetCurrentCell());
            selectOrEnd();
          }
          FGrid->FOldCellText = old;
          dropChar_ = '\r';
          Key = 0;
          return;
        }
        SetText(FGrid->GetCurrentCell());
      }
      break;
    case VK_TAB:
      if (FGrid->Options().Contains(goTabs)) {
        if (FGrid->ValidateCell(Text())) {
          FGrid->HideInplaceEdit();
          FGrid->TabEdit(Shift.Contains(ssShift));
        } else if (isVisible()) {
          SetText(FGrid->GetCurrentCell());
          selectOrEnd();
        }
        dropChar_ = '\t';
        Key = 0;
        return;
      }
      break;
    case VK_UP:
    case VK_DOWN:
      // One line only: the caret is always on the first and the last line.
      if (!commit()) {
        Key = 0;
        return;
      }
      SetText(FGrid->FNewCellText);
      break;
    case VK_HOME:
      if (!ctrl && !Shift.Contains(ssShift)) setSelStart(0);
      break;
    case VK_END:
      if (!ctrl && !Shift.Contains(ssShift)) setSelStart(static_cast<int>(text().size()));
      break;
    default:
      break;
  }
  if (Key == VK_RETURN && !FGrid->Navigation.AllowCtrlEnter) FGrid->FEditing = false;
  FGrid->EditKeyDown(Key, Shift);
  const bool vertical = Key == VK_UP || Key == VK_DOWN;
  TInplaceEdit::KeyDown(Key, Shift);
  if (vertical && FGrid->MouseActions.DisjunctRowSelect) {
    // The disjunct row selection follows the current row only.
    for (int r = 0; r < FGrid->RowCount(); ++r) FGrid->setRowSelect(r, false);
    FGrid->setRowSelect(FGrid->Row(), true);
  }
}

bool TExtInplaceEdit::filterChar(char& Key) {
  const auto k = static_cast<unsigned char>(Key);
  if (keypadDot_ && Key == '.' && FGrid->ExcelStyleDecimalSeparator) Key = DecimalSeparator;
  keypadDot_ = false;
  const bool control = k == 8 || k == 9 || k == 13 || k == 27;
  const std::string t = Text();
  const int caret = SelStart();
  const std::string sel = fromQ(selectedText());
  const bool hasMinus = t.find('-') != std::string::npos;
  switch (FGrid->FEditControl) {
    case edNormal:
    case edPassword:
      return true;
    case edNumeric:
      if (control || isDigit(Key)) return true;
      if (Key == '-' && caret == 0 && !hasMinus) return true;
      messageBeep();
      return false;
    case edPositiveNumeric:
      if (control || isDigit(Key)) return true;
      messageBeep();
      return false;
    case edFloat:
    case edFloatSpinEdit: {
      if (control || isDigit(Key)) return true;
      if (Key == DecimalSeparator) {
        const bool twice = t.find(DecimalSeparator) != std::string::npos &&
                           sel.find(DecimalSeparator) == std::string::npos;
        return !twice;
      }
      if (Key == ThousandSeparator) return false;
      if (Key == '-') {
        if ((caret == 0 && !hasMinus) || sel.find('-') != std::string::npos) return true;
        messageBeep();
        return false;
      }
      if (Key == ',' || Key == '.') return true;
      return KeyboardShiftState().Contains(ssCtrl);
    }
    case edCapital:
    case edUpperCase:
      Key = UpperCase(std::string(1, Key))[0];
      return true;
    case edLowerCase:
      Key = LowerCase(std::string(1, Key))[0];
      return true;
    case edMixedCase:
    case edTimeSpinEdit:
    case edDateSpinEdit:
      return true;
    default:
      return false;
  }
}

void TExtInplaceEdit::KeyPress(char& Key) {
  if (dropChar_ != 0 && Key == dropChar_) {
    dropChar_ = 0;
    Key = 0;
    return;
  }
  dropChar_ = 0;
  if (!filterChar(Key)) {
    Key = 0;
    return;
  }
  if (Key == '\r' && !FGrid->Navigation.LineFeedOnEnter && !FGrid->ValidateCell(Text())) {
    SetText(FGrid->GetCurrentCell());
    Key = 0;
    return;
  }
  const bool mixed = FGrid->FEditControl == edMixedCase && static_cast<unsigned char>(Key) >= 32;
  TInplaceEdit::KeyPress(Key);
  if (mixed && Key != 0 && isVisible()) {
    // Typed here so that the whole text can take proper case after the insertion.
    const int caret = SelStart();
    insert(toQ(std::string(1, Key)));
    SetText(ShiftCase(Text()));
    setSelStart(caret + 1);
    Key = 0;
  }
}

void TExtInplaceEdit::WMPaste() {
  const std::string s = fromQ(QGuiApplication::clipboard()->text());
  if (s.empty()) return;
  std::string v = s;
  const int limit = FGrid->MaxEditLength();
  if (limit > 0 && static_cast<int>(v.size()) > limit) return;
  // The text with the pasted part in place of the selection.
  std::string t = Text();
  const int start = SelStart();
  const int len = SelLength();
  t.replace(static_cast<size_t>(start), static_cast<size_t>(len), v);
  if (limit > 0 && static_cast<int>(t.size()) > limit) return;
  switch (FGrid->FEditControl) {
    case edNumeric:
    case edPositiveNumeric:
      if (IsType(t) != atNumeric) return;
      break;
    case edFloat:
      if (IsType(t) != atNumeric && IsType(t) != atFloat) return;
      break;
    case edMixedCase:
      t = ShiftCase(t);
      break;
    case edLowerCase:
      t = LowerCase(t);
      break;
    case edUpperCase:
      t = UpperCase(t);
      break;
    default:
      break;
  }
  SetText(t);
  if (len > 0)
    setSelection(start, static_cast<int>(v.size()));
  else
    setSelStart(start + static_cast<int>(v.size()));
}

void TExtInplaceEdit::keyPressEvent(QKeyEvent* e) {
  keypadDot_ = (e->modifiers() & Qt::KeypadModifier) &&
               (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma);
  TInplaceEdit::keyPressEvent(e);
}

void TExtInplaceEdit::focusOutEvent(QFocusEvent* e) {
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
    TInplaceEdit::focusOutEvent(e);
    return;
  }
  FGrid->FStartEditChar = 0;
  QWidget* now = QApplication::focusWidget();
  const bool toGrid = now == FGrid || now == FGrid->viewport();
  if (!toGrid && FGrid->FEditMode) {
    struct Close {
      TExtStringGrid* g;
      ~Close() {
        g->HideInplaceEdit();
        g->FEditing = false;
        g->FEditMode = false;
      }
    };
    {
      Close close{FGrid};
      FGrid->ValidateCell(Text());
      SetText(FGrid->GetCurrentCell());
    }
    FGrid->SelectCell(FColE, FRowE);
  }
  if (!isVisible()) {
    FGrid->FNoEditChange = true;
    SetText(FGrid->GetCurrentCell());
    FGrid->FNoEditChange = false;
  }
  FGrid->DoneEditing(FColE, FRowE);
  TInplaceEdit::focusOutEvent(e);
}
