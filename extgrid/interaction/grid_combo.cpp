// The combo editor of the grid's list and editable combo cells: the keys that end the edit,
// lookup completion, the wheel and the drop-down width.
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"
#include "extgrid/interaction/inplace_editor.h"
#include "platform/sysutils.h"

// Created hidden on the viewport with a 16-pixel drop button.
TGridCombo::TGridCombo(TExtStringGrid* grid) : TESGComboBox(grid->viewport()), FGrid(grid) {
  setButtonWidth(16);
  setVisible(false);
  // A chosen item replaces any kept text or placeholder and is reported through fireChange.
  QObject::connect(this, &QComboBox::activated, [this](int i) {
    if (i >= 0) {
      FKeptText.clear();
      setPlaceholderText(QString());
      fireChange(FGrid);
    }
  });
  QObject::connect(this, &QComboBox::editTextChanged, [this](const QString&) {
    // Reports only while the editor is open and shown, and not while ShowEditControl fills it.
    if (!FGrid->FNoEditChange && FGrid->FEditMode && isVisible() && FGrid->OnEditChange)
      FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
  });
}

void TGridCombo::fireChange(TObject* Sender) {
  // A negative index reports nothing. Otherwise the item index and text are passed with the real
  // column index.
  const int i = currentIndex();
  if (i < 0) return;
  const int c = FGrid->RealColIndex(FGrid->Col());
  const std::string s = Items().Get(i);
  if (FGrid->OnComboChange) FGrid->OnComboChange(Sender, c, FGrid->Row(), i, s);
  if (FGrid->OnComboObjectChange)
    FGrid->OnComboObjectChange(Sender, c, FGrid->Row(), i, s, Items().GetObject(i));
}

// Shows a text that is no item of the list. The index goes to -1. An editable combo shows the text
// as its text, a list combo shows it as its placeholder. FKeptText remembers it for EditorText.
void TGridCombo::KeepText(const std::string& t) {
  FKeptText = t;
  setItemIndex(-1);
  if (isEditable())
    setTextProp(t);
  else
    setPlaceholderText(toQ(t));
}

std::string TGridCombo::EditorText() const {
  // A list combo with no chosen item has no text of its own, so the kept cell text stands for it.
  if (!isEditable() && currentIndex() < 0) return FKeptText;
  return Text();
}

// Widens the drop-down to fit its widest item: 25 pixels are added when a scroll bar shows,
// otherwise 8. For example, width 100 with a 110-pixel item gives 95 < 110, so W = 118; a
// following 115-pixel item gives 113 < 115, so W = 123.
void TGridCombo::SizeDropDownWidth() {
  int W = width();
  const bool scroll = Items().Count() > maxVisibleItems();
  const QFontMetrics fm(FGrid->font());
  for (int i = 0; i < Items().Count(); ++i) {
    const int T = fm.horizontalAdvance(toQ(Items().Get(i)));
    if (scroll) {
      if (W - 25 < T) W = T + 25;
    } else if (W - 5 < T) {
      W = T + 8;
    }
  }
  setDropWidth(W);
}

void TGridCombo::DoChange() {
  // Completion runs only when the last key was neither Backspace nor Delete (WorkMode), Lookup is
  // on and the combo is editable.
  if (!WorkMode || !FGrid->Lookup || !isEditable() || !lineEdit()) return;
  QLineEdit* edit = lineEdit();
  const std::string text = Text();
  // The typed part is the text before the selection or the cursor; with nothing typed there is
  // nothing to complete.
  const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  if (selStart <= 0) return;
  const bool cs = FGrid->LookupCaseSensitive;
  const std::string typed = text.substr(0, static_cast<size_t>(selStart));
  const std::string prefix = cs ? typed : UpperCase(typed);
  // Appends the rest of the matching item to the typed text, capped at 255 characters, and selects
  // the appended part so that further typing replaces it. For example, typing "ab" against "Abcd"
  // without case sensitivity gives "abcd" with "cd" selected.
  auto complete = [&](const std::string& item) {
    std::string t = typed + item.substr(typed.size());
    if (t.size() > 255) t.resize(255);
    setEditText(toQ(t));
    edit->setSelection(static_cast<int>(typed.size()),
                       static_cast<int>(t.size()) - static_cast<int>(typed.size()));
    ItemChange = true;
  };
  auto begins = [&](const std::string& item) {
    const std::string it = cs ? item : UpperCase(item);
    return it.size() >= prefix.size() && it.compare(0, prefix.size(), prefix) == 0;
  };
  // The combo's own items are searched first; the grid's lookup items are searched only when none
  // of them matches.
  for (int i = 0; i < Items().Count(); ++i) {
    if (!begins(Items().Get(i))) continue;
    {
      // The index changes without the combo's change signals.
      QSignalBlocker b(this);
      setCurrentIndex(i);
    }
    complete(Items().Get(i));
    ItemIdx = i;
    return;
  }
  const TStrings& look = FGrid->LookupItems();
  for (int i = 0; i < look.Count(); ++i) {
    if (!begins(look.Get(i))) continue;
    complete(look.Get(i));
    ItemIdx = i;
    return;
  }
}

void TGridCombo::pasteText() {
  std::string s = ClipboardText();
  // The clipboard text must pass AllowCellPaste and is reduced to one line.
  if (s.empty() || !AllowCellPaste(FGrid, this, s)) return;
  s = OneLinePaste(s);
  if (MaxLength() > 0) {
    // Room is the maximum length minus the text that stays, with the selected text counted as
    // replaced. For example, MaxLength 10 and 8 characters with 3 selected leave 5, so a
    // 7-character paste is cut to 5.
    const int kept = static_cast<int>(Text().size() - fromQ(lineEdit()->selectedText()).size());
    s.resize(static_cast<size_t>(std::clamp(MaxLength() - kept, 0, static_cast<int>(s.size()))));
  }
  lineEdit()->insert(toQ(s));
}

void TGridCombo::keyPressEvent(QKeyEvent* e) {
  // The combo passes its keys on to its edit field, which would paste the clipboard as it is.
  if (lineEdit() && e->matches(QKeySequence::Paste)) {
    e->accept();
    RunGridHandler(FGrid, [this] { pasteText(); });
    return;
  }
  // Each key first goes to keyDown inside the grid's handler; a key that keyDown sets to 0 is
  // consumed.
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  if (key != 0) RunGridHandler(FGrid, [&] { keyDown(key, shift); });
  if (key == 0) {
    e->accept();
    return;
  }
  char ch = CharOf(e);
  if (ch != 0) {
    RunGridHandler(FGrid, [&] {
      if (FGrid->OnKeyPress) FGrid->OnKeyPress(this, ch);
      if (ch == '\r' && FOnReturnKey) FOnReturnKey(this);
    });
    // A character the grid's handler cleared, as well as Enter and Tab, goes no further.
    if (ch == 0 || ch == '\r' || ch == '\t') {
      e->accept();
      return;
    }
  }
  // A changed choice reaches the grid through the combo's activation.
  TESGComboBox::keyPressEvent(e);
}

void TGridCombo::keyReleaseEvent(QKeyEvent* e) {
  // The release of Enter is not passed on. Completion is tried after every other key release.
  if (VirtualKeyOf(e) != VK_RETURN) TESGComboBox::keyReleaseEvent(e);
  RunGridHandler(FGrid, [this] { DoChange(); });
}

void TGridCombo::keyDown(Word& Key, TShiftState Shift) {
  Forced = false;
  // While the list is open, or in list style, Up, Down and the page keys move inside the list, so
  // only Tab, Enter, Escape, Left and Right end the edit. Alt+Down never ends it.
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
  // Backspace and Delete switch off completion for the following DoChange.
  WorkMode = Key != VK_BACK && Key != VK_DELETE;
  if (!ends) return;
  // The cell's own text stays shown when it is no item of the list.
  auto showCell = [this] {
    const std::string t = FGrid->GetCurrentCell();
    const int idx = Items().IndexOf(t);
    // For an editable combo, the found item must equal the cell text exactly; otherwise the text
    // is kept as it is.
    if (idx >= 0 && (!isEditable() || Items().Get(idx) == t)) {
      setItemIndex(idx);
      setPlaceholderText(QString());
      FKeptText.clear();
      if (isEditable()) setTextProp(t);
    } else {
      KeepText(t);
    }
  };
  if (Key == VK_ESCAPE) showCell();
  // Tab, Enter, Up and Down store the editor text in the cell and validate it.
  if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
    const std::string t = EditorText();
    FGrid->SetCurrentCell(t);
    if (!FGrid->ValidateCell(t)) {
      // When the text is refused, the editor stays open showing the cell's text with the cursor at
      // its end, and the key is consumed.
      if (isVisible()) {
        showCell();
        if (lineEdit()) lineEdit()->setCursorPosition(static_cast<int>(lineEdit()->text().size()));
        update();
      }
      Key = 0;
      return;
    }
    if (isVisible()) showCell();
    // With AdvanceOnEnter, Enter closes the editor and moves to the next cell instead of going
    // through LeaveEditByKey.
    if (FGrid->Navigation.AdvanceOnEnter && Key == VK_RETURN) {
      FGrid->HideInplaceEdit();
      FGrid->SetFocus();
      FGrid->AdvanceEdit(FGrid->Col(), FGrid->Row(), false, true, true, false, true);
      Key = 0;
      return;
    }
  }
  // The remaining ending keys, and Tab, Up and Down after an accepted text, close the edit through
  // LeaveEditByKey.
  LeaveEditByKey(FGrid, Key, Shift);
  Key = 0;
}

void TGridCombo::wheelEvent(QWheelEvent* e) {
  // The event is always accepted, so the grid does not scroll under the combo.
  e->accept();
  const int delta = e->angleDelta().y();
  if (delta == 0 || Items().Count() == 0) return;
  const int i = currentIndex();
  int next = i;
  // Wheeling down selects the next item and wheeling up the previous one, stopping at the ends.
  // From index -1 (a kept text), wheeling down selects item 0.
  if (delta < 0 && i < Items().Count() - 1) next = i + 1;
  if (delta > 0 && i > 0) next = i - 1;
  if (next != i) {
    setItemIndex(next);
    setPlaceholderText(QString());
    FKeptText.clear();
  }
  // The change is reported even when the index stayed the same.
  RunGridHandler(FGrid, [this] { fireChange(FGrid); });
}

void TGridCombo::focusInEvent(QFocusEvent* e) {
  TESGComboBox::focusInEvent(e);
  // Only a focus that came with the left mouse button (LButFlg) moves the cursor to the clicked
  // spot; the flag is cleared afterwards.
  if (!FGrid->LButFlg) return;
  const QPoint p = mapFromGlobal(QCursor::pos());
  if (rect().contains(p) && lineEdit()) {
    lineEdit()->setCursorPosition(lineEdit()->cursorPositionAt(lineEdit()->mapFrom(this, p)));
    lineEdit()->deselect();
  }
  FGrid->LButFlg = false;
}

void TGridCombo::focusOutEvent(QFocusEvent* e) {
  TESGComboBox::focusOutEvent(e);
  if (FocusLeftFor(this, e) && FGrid->FEditMode && isVisible()) {
    // With LookupHistory on, a new non-empty text becomes an item of the list before the edit is
    // validated and closed.
    if (FGrid->LookupHistory && isEditable()) {
      const std::string t = Text();
      if (!t.empty() && Items().IndexOf(t) < 0) Items().Add(t);
    }
    FGrid->EditorFocusLeft(EditorText());
  }
}
