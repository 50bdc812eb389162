// The spin editor of the grid's number, time and date cells: stepping keys, the keys that end
// the edit and the grid's spin-click events.
#include <QKeyEvent>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"
#include "extgrid/interaction/inplace_editor.h"
#include "gridbase/ExtUtil.h"
#include "platform/datetimefmt.h"
#include "platform/sysutils.h"

// The spin starts hidden on the grid's viewport with a range of 0 to 100 and a step of 1. The
// text-change connection reports typing to OnEditChange only while the grid is in edit mode and
// FNoEditChange is off, so values loaded by code raise no event.
TGridSpin::TGridSpin(TExtStringGrid* grid) : TEsgSpinEdit(grid->viewport()), FGrid(grid) {
  setMinValue(0);
  setMaxValue(100);
  setIncrement(1);
  setVisible(false);
  QObject::connect(this, &QLineEdit::textChanged, [this](const QString&) {
    if (!FGrid->FNoEditChange && FGrid->FEditMode && FGrid->OnEditChange)
      FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
  });
}

namespace {
// The text is read first as it stands. If that fails, RemoveSeps strips it and every '.' becomes
// DecimalSeparator before a second try, so "1.5" can still be read where the separator is ','.
bool numberOf(const std::string& s, double& v) {
  if (TryStrToFloat(s, v)) return true;
  std::string t = RemoveSeps(s);
  for (char& c : t)
    if (c == '.') c = DecimalSeparator;
  return TryStrToFloat(t, v);
}
}  // namespace

// Number cells that do not parse show 0, because v starts at 0 and the parse result is ignored.
// Date cells that are empty or hold no date show the current date.
void TGridSpin::Fill(const std::string& cellText) {
  switch (SpinType()) {
    case sptNormal: {
      int v = 0;
      TryStrToInt(Trim(cellText), v);
      setValue(v);
      break;
    }
    case sptFloat: {
      double v = 0;
      numberOf(Trim(cellText), v);
      setFloatValue(v);
      break;
    }
    case sptTime:
      setTextProp(cellText);
      break;
    case sptDate: {
      TDateTime d = 0;
      setDateValue(!cellText.empty() && IsDate(Trim(cellText), d) ? d : Now());
      break;
    }
  }
  // FOpenText is the spin's own rendering of the cell, not the raw cell text, so UserChanged is
  // false until the user alters what the spin shows.
  FOpenText = Text();
}

// The base class steps the value first, so DoClick reports the value after the step.
void TGridSpin::UpClick(TObject* Sender) {
  TEsgSpinEdit::UpClick(Sender);
  DoClick(true);
}

void TGridSpin::DownClick(TObject* Sender) {
  TEsgSpinEdit::DownClick(Sender);
  DoClick(false);
}

void TGridSpin::WMPaste() {
  std::string s = ClipboardText();
  // An empty clipboard, or a refusal by the grid's paste events, ends the paste with no change.
  if (s.empty() || !AllowCellPaste(FGrid, this, s)) return;
  PasteText(OneLinePaste(s));
}

// Each spin type raises its own grid event with the current cell and the stepped value; UpDown is
// true for a step up.
void TGridSpin::DoClick(bool UpDown) {
  const int c = FGrid->Col();
  const int r = FGrid->Row();
  switch (SpinType()) {
    case sptNormal:
      if (FGrid->OnSpinClick) FGrid->OnSpinClick(FGrid, c, r, Value(), UpDown);
      break;
    case sptFloat:
      if (FGrid->OnFloatSpinClick) FGrid->OnFloatSpinClick(FGrid, c, r, FloatValue(), UpDown);
      break;
    case sptDate:
      if (FGrid->OnDateSpinClick) FGrid->OnDateSpinClick(FGrid, c, r, DateValue(), UpDown);
      break;
    case sptTime:
      if (FGrid->OnTimeSpinClick) FGrid->OnTimeSpinClick(FGrid, c, r, TimeValue(), UpDown);
      break;
  }
}

// keyDown gets the key by reference and sets it to 0 when it has used it. A zero key is accepted
// here and never reaches the spin edit.
void TGridSpin::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  if (key != 0) RunGridHandler(FGrid, [&] { keyDown(key, shift); });
  // Tab and Enter never reach the edit as characters.
  if (key == 0 || key == VK_RETURN || key == VK_TAB) {
    e->accept();
    return;
  }
  TEsgSpinEdit::keyPressEvent(e);
}

void TGridSpin::keyDown(Word& Key, TShiftState Shift) {
  const bool number = SpinType() == sptNormal || SpinType() == sptFloat;
  // PageUp and PageDown step only when the result stays in range: with value 98, step 5 and
  // maximum 100, PageUp leaves 98. End sets the minimum, and the default case, which is Home, sets
  // the maximum.
  const bool stepping = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME;
  if (number && stepping) {
    const bool isFloat = SpinType() == sptFloat;
    switch (Key) {
      case VK_PRIOR:
        if (isFloat) {
          if (FloatValue() + IncrementFloat() <= MaxFloatValue())
            setFloatValue(FloatValue() + IncrementFloat());
        } else if (Value() + Increment() <= MaxValue()) {
          setValue(Value() + Increment());
        }
        break;
      case VK_NEXT:
        if (isFloat) {
          if (FloatValue() - IncrementFloat() >= MinFloatValue())
            setFloatValue(FloatValue() - IncrementFloat());
        } else if (Value() - Increment() >= MinValue()) {
          setValue(Value() - Increment());
        }
        break;
      case VK_END:
        if (isFloat)
          setFloatValue(MinFloatValue());
        else
          setValue(MinValue());
        break;
      default:
        if (isFloat)
          setFloatValue(MaxFloatValue());
        else
          setValue(MaxValue());
        break;
    }
  }
  // OnSpinClick fires for stepping keys in every spin type, date and time included, with the
  // integer Value; up means PageUp or Home.
  if (stepping && FGrid->OnSpinClick)
    FGrid->OnSpinClick(FGrid, FGrid->Col(), FGrid->Row(), Value(),
                       Key == VK_PRIOR || Key == VK_HOME);
  // Stepping keys are used up only by number spins; date and time spins pass them on to the edit
  // below.
  if (number && stepping) {
    Key = 0;
    return;
  }
  // Only Tab, Enter, Escape, Up and Down end the edit; any other key goes on to normal editing.
  if (Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_UP && Key != VK_DOWN)
    return;
  if (Key == VK_ESCAPE) {
    // Back to what the edit showed when it opened: nothing is written over the cell.
    setTextProp(FOpenText);
  } else {
    // An untouched editor stands for the cell's own text, whatever the spin made of it.
    const std::string t = UserChanged() ? Text() : FGrid->GetCurrentCell();
    FGrid->SetCurrentCell(t);
    // The cell is written before validation. On a refusal the editor shows what the cell holds
    // now, and the key is used up so the edit stays open.
    if (!FGrid->ValidateCell(t)) {
      if (isVisible()) {
        Fill(FGrid->GetCurrentCell());
        setCursorPosition(static_cast<int>(text().size()));
        update();
      }
      Key = 0;
      return;
    }
    // A changed editor takes the cell's text after acceptance, which may be the validation
    // handler's correction.
    if (UserChanged() && isVisible()) setTextProp(FGrid->GetCurrentCell());
  }
  LeaveEditByKey(FGrid, Key, Shift);
  Key = 0;
}

void TGridSpin::focusOutEvent(QFocusEvent* e) {
  // Only a focus loss to another window during editing commits the edit. An untouched editor hands
  // back the cell's own text, so the spin's formatting does not overwrite the cell.
  if (FocusLeftFor(this, e) && FGrid->EditMode() && isVisible())
    FGrid->EditorFocusLeft(UserChanged() ? Text() : FGrid->GetCurrentCell());
  TEsgSpinEdit::focusOutEvent(e);
}
