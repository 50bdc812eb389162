// The date and time editor, the edit with a button, the unit edit and the push button of the
// grid's cells: the keys that end their edit and what their buttons do.
#include "extgrid/interaction/date_button_editors.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <cmath>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"
#include "extgrid/interaction/inplace_editor.h"
#include "gridbase/EsgSpin.h"
#include "gridbase/ExtUtil.h"
#include "platform/datetimefmt.h"

namespace {
// The keys that make the edit with a button and the unit edit hand the key to their keyDown
// instead of the control: Tab, Enter, Escape, PgUp, PgDn, Up and Down.
bool endsEdit(Word k) {
  return k == VK_TAB || k == VK_RETURN || k == VK_ESCAPE || k == VK_PRIOR || k == VK_NEXT ||
         k == VK_UP || k == VK_DOWN;
}

// Puts a refused or accepted text back into an edit, the caret at its end.
void showCellText(TEdit* edit, const std::string& t) {
  edit->setTextProp(t);
  edit->setCursorPosition(static_cast<int>(edit->text().size()));
  edit->update();
}

// The text of an edit with a button put to validation on a key that leaves it. A refused text
// gives way to the cell's and the key goes no further; an accepted one shows what the cell took.
bool validateLeaving(TExtStringGrid* g, TEsgEditBtn* ed, Word& Key) {
  // Only Tab, Enter, Up and Down are validated; Escape, PgUp and PgDn leave without it. The text
  // is stored in the cell before validation, and whatever the cell holds afterwards is what the
  // edit shows.
  if (Key != VK_TAB && Key != VK_RETURN && Key != VK_UP && Key != VK_DOWN) return true;
  g->SetCurrentCell(ed->Text());
  if (!g->ValidateCell(ed->Text())) {
    if (ed->isVisible()) showCellText(ed, g->GetCurrentCell());
    Key = 0;
    return false;
  }
  if (ed->isVisible()) ed->setTextProp(g->GetCurrentCell());
  return true;
}
}  // namespace

// ---- date and time ----

bool DateTimeOfText(const std::string& s, TDateTime& out) {
  // Without a blank, the whole trimmed text must be a date. With one, the part before the first
  // blank is the date and the rest the time, and any fraction of the date value is dropped: a date
  // of 100.5 and a time of 0.25 give 100.25.
  const std::string t = Trim(s);
  const size_t blank = t.find(' ');
  TDateTime d = 0;
  TDateTime time = 0;
  if (blank == std::string::npos) {
    if (!IsDate(t, d)) return false;
    out = d;
    return true;
  }
  if (!IsDate(t.substr(0, blank), d) || !TryStrToTime(t.substr(blank + 1), time)) return false;
  out = std::floor(d) + time;
  return true;
}

// Parented to the grid's viewport and kept hidden and disabled until the grid uses it. The
// calendar pop-up is filtered so the picker knows when it is dropped down.
TGridDatePicker::TGridDatePicker(TExtStringGrid* grid)
    : TExtDateTimePicker(grid->viewport()), FGrid(grid) {
  setKind(dkDate);
  setVisible(false);
  setEnabled(false);
  if (calendarWidget()) calendarWidget()->installEventFilter(this);
}

std::string TGridDatePicker::CellText() const {
  // The date-and-time kind reads its value through GetDateTimeEx; the other kinds read
  // PickerDateTime.
  if (Kind() == dkDateTime) {
    const TDateTime v = GetDateTimeEx();
    return PickerDateText(v) + " " + PickerTimeText(v);
  }
  const TDateTime v = PickerDateTime();
  return Kind() == dkTime ? PickerTimeText(v) : PickerDateText(v);
}

// FOldDropped is true while the calendar is shown. The event still goes on to the base filter.
bool TGridDatePicker::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Show) FOldDropped = true;
  if (e->type() == QEvent::Hide) FOldDropped = false;
  return TExtDateTimePicker::eventFilter(o, e);
}

void TGridDatePicker::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  // Unlike endsEdit, Up and Down stay with the picker and End ends the edit.
  const bool ends = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_PRIOR ||
                    key == VK_NEXT || key == VK_END;
  if (!ends) {
    TExtDateTimePicker::keyPressEvent(e);
    return;
  }
  RunGridHandler(FGrid, [&] { keyDown(key, shift); });
  e->accept();
}

void TGridDatePicker::keyDown(Word& Key, TShiftState Shift) {
  // Escape resets the picker to the cell's stored text, read according to the picker's kind, and
  // to the current time when that text does not parse.
  if (Key == VK_ESCAPE) {
    const std::string t = Trim(FGrid->GetCurrentCell());
    TDateTime v = Now();
    TDateTime d = 0;
    if (Kind() == dkTime) {
      if (TryStrToTime(t, d)) v = d;
    } else if (Kind() == dkDateTime) {
      if (DateTimeOfText(t, d)) v = d;
    } else if (IsDate(t, d)) {
      v = d;
    }
    SetDateTimeEx(v);
  }
  // Enter with AdvanceOnEnter closes the picker, gives focus back to the grid and moves on as an
  // advance that came from an edit.
  if (Key == VK_RETURN && FGrid->Navigation.AdvanceOnEnter) {
    FGrid->HideInplaceEdit();
    FGrid->SetFocus();
    FGrid->AdvanceEdit(FGrid->Col(), FGrid->Row(), false, true, true, false, true);
  } else if (Key == VK_TAB && FGrid->Options().Contains(goTabs)) {
    // The picker's text is read before it is hidden, then written to the cell. Shift makes TabEdit
    // go backward.
    const std::string t = CellText();
    FGrid->HideInplaceEdit();
    FGrid->SetFocus();
    FGrid->SetCurrentCell(t);
    FGrid->TabEdit(Shift.Contains(ssShift));
  } else if (!FOldDropped) {
    FGrid->DoneInplaceEdit(Key, Shift);
  }
  Key = 0;
}

void TGridDatePicker::focusOutEvent(QFocusEvent* e) {
  TExtDateTimePicker::focusOutEvent(e);
  // While the calendar is dropped, a focus loss is not taken as leaving the edit.
  if (FocusLeftFor(this, e) && !FOldDropped && FGrid->FEditMode && isVisible()) {
    // An untouched picker stands for the cell's own text, also one that is no date.
    const std::string t = CellText();
    FGrid->EditorFocusLeft(t != FGrid->FDateOpenText ? t : FGrid->GetCurrentCell());
  }
}

// ---- edit with button ----

TGridEditBtn::TGridEditBtn(TExtStringGrid* grid) : TEsgEditBtn(grid->viewport()), FGrid(grid) {
  setVisible(false);
  // The button routes to ExtClick. Text changes reach OnEditChange only while the grid is in edit
  // mode, the editor is visible and FNoEditChange is off.
  OnClickBtn = [this](TObject* s) { ExtClick(s); };
  QObject::connect(this, &QLineEdit::textChanged, [this](const QString&) {
    if (!FGrid->FNoEditChange && FGrid->FEditMode && isVisible() && FGrid->OnEditChange)
      FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
  });
}

void TGridEditBtn::ExtClick(TObject*) {
  // The grid's ellipsis handler gets the current text, and its result replaces it, fully selected.
  setTextProp(FGrid->EllipsClick(Text()));
  selectAll();
  update();
}

void TGridEditBtn::WMPaste() {
  std::string s = ClipboardText();
  // Nothing is pasted when the clipboard is empty, AllowCellPaste refuses, or the editor is
  // disabled or read-only.
  if (s.empty() || !AllowCellPaste(FGrid, this, s)) return;
  s = OneLinePaste(s);
  if (!EditorEnabled() || isReadOnly()) return;
  insert(toQ(s));
}

bool TGridEditBtn::filterChar(char& Key) {
  // A return value of false rejects the character. A carriage return is always rejected. Other
  // editor kinds take every character, while the numeric and float kinds check it with
  // NumberCharOk at the selection start or the caret.
  if (Key == '\r') return false;
  const TEditorType k = FGrid->FEditControl;
  if (k != edNumericEditBtn && k != edFloatEditBtn) return true;
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  return NumberCharOk(Key, k == edNumericEditBtn ? edNumeric : edFloat, Text(), caret,
                      fromQ(selectedText()));
}

void TGridEditBtn::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  // The caret position before the key is handled. keyReleaseEvent uses it so that a Left that only
  // brought the caret to 0 does not also leave the cell.
  FSelKeyDown = cursorPosition();
  // With Ctrl held, even the leaving keys stay with the control.
  if (key != 0 && !shift.Contains(ssCtrl) && endsEdit(key)) {
    RunGridHandler(FGrid, [&] { keyDown(key, shift); });
    e->accept();
    return;
  }
  char ch = CharOf(e);
  if (ch != 0 && !shift.Contains(ssCtrl) && !filterChar(ch)) {
    e->accept();
    return;
  }
  TEsgEditBtn::keyPressEvent(e);
}

void TGridEditBtn::keyDown(Word& Key, TShiftState Shift) {
  if (!validateLeaving(FGrid, this, Key)) return;
  // Escape puts the cached cell text back before leaving.
  if (Key == VK_ESCAPE) setTextProp(FGrid->CellCache());
  LeaveEditByKey(FGrid, Key, Shift);
  Key = 0;
}

void TGridEditBtn::keyReleaseEvent(QKeyEvent* e) {
  const Word key = VirtualKeyOf(e);
  const bool plain =
      (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
      Qt::NoModifier;
  const bool atEnd = cursorPosition() == static_cast<int>(text().size());
  // Walking to the neighbour cell needs CursorWalkEditor, no modifiers and no selection: Right
  // with the caret at the end, or Left with the caret at 0 both before and after the key.
  const bool walk =
      FGrid->Navigation.CursorWalkEditor && plain && !hasSelectedText() &&
      ((key == VK_RIGHT && atEnd) || (key == VK_LEFT && FSelKeyDown == 0 && cursorPosition() == 0));
  if (!walk) {
    // The release of Enter is swallowed; other releases go on to the control.
    if (key != VK_RETURN) TEsgEditBtn::keyReleaseEvent(e);
    return;
  }
  e->accept();
  RunGridHandler(FGrid, [&] {
    TExtStringGrid* g = FGrid;
    const bool right = key == VK_RIGHT;
    const TPoint span = g->CellSpan(g->RemapCol(g->Col()), g->Row());
    // Right skips the cell's span, so column 3 spanning two extra columns leads to 6. Left goes to
    // the column just before.
    const int next = right ? g->Col() + span.X + 1 : g->Col() - 1;
    const bool inside = right ? next < g->ColCount() - g->FixedRightCols() : next >= g->FixedCols();
    // A neighbour with a static edit is entered directly once the text validates. When it is
    // refused, nothing moves.
    if (inside && g->HasStaticEdit(g->RemapCol(next), g->Row())) {
      if (g->ValidateCell(Text())) {
        g->HideInplaceEdit();
        g->setCol(next);
      }
      return;
    }
    g->SetFocus();
    const TAdvanceDirection dir = g->Navigation.AdvanceDirection;
    // The direction is forced to left-right for this one advance and then restored, so the walk
    // also works in a top-bottom grid. Advance is passed true, so AdvanceOnEnter is not needed.
    g->Navigation.AdvanceDirection = adLeftRight;
    g->AdvanceEdit(g->Col(), g->Row(), true, true, right, false, true);
    g->Navigation.AdvanceDirection = dir;
    if (g->Navigation.CursorWalkAlwaysEdit) g->ShowEditor();
  });
}

void TGridEditBtn::focusOutEvent(QFocusEvent* e) {
  TEsgEditBtn::focusOutEvent(e);
  if (FocusLeftFor(this, e) && FGrid->EditMode() && isVisible()) FGrid->EditorFocusLeft(Text());
}

// ---- unit edit ----

TGridUnitEditBtn::TGridUnitEditBtn(TExtStringGrid* grid)
    : TEsgUnitEditBtn(grid->viewport()), FGrid(grid) {
  setVisible(false);
}

void TGridUnitEditBtn::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  if (key != 0 && endsEdit(key)) {
    RunGridHandler(FGrid, [&] { keyDown(key, shift); });
    e->accept();
    return;
  }
  // A carriage return typed in the unit edit is dropped.
  if (CharOf(e) == '\r') {
    e->accept();
    return;
  }
  TEsgUnitEditBtn::keyPressEvent(e);
}

void TGridUnitEditBtn::keyDown(Word& Key, TShiftState Shift) {
  if (!validateLeaving(FGrid, this, Key)) return;
  // Escape clears the unit and shows the cell's stored text.
  if (Key == VK_ESCAPE) {
    setUnitID(std::string());
    setTextProp(FGrid->GetCurrentCell());
  }
  LeaveEditByKey(FGrid, Key, Shift);
  Key = 0;
}

void TGridUnitEditBtn::Fill(const std::string& cellText) {
  std::string number;
  std::string unit;
  // Each character goes to the number or the unit, keeping its order in each. "12.5 kg" gives
  // "12.5" and " kg", and "1-2a3" gives "1-23" and "a".
  for (char c : cellText) {
    const bool numeric = (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.';
    (numeric ? number : unit) += c;
  }
  setTextProp(number);
  setUnitID(unit);
  // The values are taken as the control reports them after being set, so UserChanged compares like
  // with like.
  FOpenNumber = Text();
  FOpenUnit = UnitID();
}

void TGridUnitEditBtn::focusOutEvent(QFocusEvent* e) {
  TEsgUnitEditBtn::focusOutEvent(e);
  if (!FocusLeftFor(this, e) || !FGrid->EditMode() || !isVisible()) return;
  if (UserChanged()) {
    FGrid->EditorFocusLeft(Text());
    return;
  }
  // An untouched editor stands for the cell's own text: nothing to ask, the cell keeps it.
  setUnitID(std::string());
  FGrid->EditorFocusLeft(FGrid->GetCurrentCell());
}

// ---- push button ----

TGridButton::TGridButton(TExtStringGrid* grid) : TButton(grid->viewport()), FGrid(grid) {
  setVisible(false);
}

// The ellipsis handler's result becomes both the caption and the cell's text.
void TGridButton::press() {
  setCaption(FGrid->EllipsClick(Caption()));
  FGrid->SetCurrentCell(Caption());
}

void TGridButton::mouseReleaseEvent(QMouseEvent* e) {
  RunGridHandler(FGrid, [this] { press(); });
  TButton::mouseReleaseEvent(e);
}

void TGridButton::keyReleaseEvent(QKeyEvent* e) {
  // Space acts on release, and auto-repeat is ignored. Every key release is accepted.
  if (VirtualKeyOf(e) == VK_SPACE && !e->isAutoRepeat()) {
    RunGridHandler(FGrid, [this] { press(); });
    setFocus(Qt::OtherFocusReason);
    update();
  }
  e->accept();
}

void TGridButton::keyPressEvent(QKeyEvent* e) {
  const Word key = VirtualKeyOf(e);
  const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
  if (!arrow && key != VK_ESCAPE) {
    // Space is not passed to the button on press, so press() runs once, from the release.
    if (key != VK_SPACE) TButton::keyPressEvent(e);
    e->accept();
    return;
  }
  e->accept();
  RunGridHandler(FGrid, [&] {
    auto close = [this] {
      FGrid->HideInplaceEdit();
      FGrid->SetFocus();
    };
    if (arrow) {
      // The grid takes the key as if it had been pressed there, so the current cell moves.
      close();
      // The arrow is sent to the grid's own key handler after the editor is closed.
      TWMKey m{WM_KEYDOWN, key, 0, 0};
      FGrid->WMKeyDown(m);
    } else {
      // Closing may reopen the grid's edit on the cell as it is now; the old text is the one
      // the button's edit started from.
      const std::string cache = FGrid->FCellCache;
      close();
      FGrid->FCellCache = cache;
      FGrid->RestoreCache();
      TWMKey m{WM_KEYDOWN, key, 0, 0};
      FGrid->WMKeyDown(m);
    }
  });
}

void TGridButton::focusOutEvent(QFocusEvent* e) {
  TButton::focusOutEvent(e);
  CloseOnFocusLeft(FGrid, this, e);
}
