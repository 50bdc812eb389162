// The Unicode editors, the rich-text editor, the header-cell editor and the custom-editor link
// of the advanced grid.
#include "extgrid/interaction/other_editors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"
#include "extgrid/interaction/inplace_editor.h"
#include "gridbase/ExtUtil.h"

namespace {
// The end of a wide edit on a key: validated keys, the walk with Tab, the close on the others.
// Escape puts back the text the cell had when the edit opened.
template <class Editor>
void uniEndKey(TExtStringGrid* g, Editor* ed, Word& Key, TShiftState Shift) {
  // The remapped column is where the cell's text is read back from.
  const int rcol = g->RemapCol(g->Col());
  // A refused text restores the cell's stored text and swallows the key, so the edit stays open on
  // the same cell.
  if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
    if (!g->ValidateCellWide(ed->GetText())) {
      if (ed->isVisible()) {
        ed->SetText(g->GetWideCells(rcol, g->Row()));
        ed->update();
      }
      Key = 0;
      return;
    }
    // What the cell took (perhaps corrected) is what the edit writes back.
    if (ed->isVisible()) ed->SetText(g->GetWideCells(rcol, g->Row()));
  }
  // CellCache holds the cell's text from when the edit opened.
  if (Key == VK_ESCAPE) ed->SetText(DecodeWideStr(g->CellCache()));
  LeaveEditByKey(g, Key, Shift);
  // Zeroing the key keeps the editor's own key handling from acting on it as well.
  Key = 0;
}

// These are the keys that end a one-line wide edit; the memo ends only on Tab and Escape.
bool endsOneLine(Word k) {
  return k == VK_TAB || k == VK_RETURN || k == VK_ESCAPE || k == VK_UP || k == VK_DOWN;
}

void caretToEnd(TExtStringGrid* g, QLineEdit* e) {
  // Setting the caret position leaves it after the last character with nothing selected.
  if (!g->Navigation.EditSelectAll) e->setCursorPosition(static_cast<int>(e->text().size()));
}

// Paste into a wide editor: the clipboard events see the text in the program's code page; a
// refused paste puts nothing in, a text a handler changed goes in as changed, any other keeps
// every wide character. Control characters become blanks (line breaks stay in a memo).
// False when the key is no paste.
bool uniPaste(TExtStringGrid* g, TObject* sender, QKeyEvent* e, bool lines,
              const std::function<void(const QString&)>& put) {
  if (!e->matches(QKeySequence::Paste)) return false;
  // The event is accepted even for an empty or refused paste, and true is returned, so the
  // editor's own paste never runs.
  e->accept();
  QString q = QGuiApplication::clipboard()->text();
  if (q.isEmpty()) return true;
  std::string s = fromQ(q);
  const std::string asCopied = s;
  bool allowed = true;
  RunGridHandler(g, [&] { allowed = AllowCellPaste(g, sender, s); });
  if (!allowed) return true;
  if (s != asCopied) q = toQ(s);
  // CR LF is replaced before lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
  if (lines) {
    q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  }
  // Tabs fall below 32 too, so "a\tb" pastes as "a b".
  for (QChar& c : q)
    if (c.unicode() < 32 && !(lines && c == QLatin1Char('\n'))) c = QLatin1Char(' ');
  put(q);
  return true;
}
}  // namespace

// ---- Unicode edit ----

void TGridUniEdit::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  // VirtualKeyOf gives 0 for keys it does not map, and those go to the editor.
  if (key != 0 && endsOneLine(key)) {
    const TShiftState shift = ShiftStateOf(e->modifiers());
    RunGridHandler(FGrid, [&] { uniEndKey(FGrid, this, key, shift); });
    e->accept();
    return;
  }
  // The pasted text goes in at the caret, replacing any selection.
  if (uniPaste(FGrid, this, e, false, [this](const QString& q) { insert(q); })) return;
  TEsgUniEdit::keyPressEvent(e);
}

void TGridUniEdit::focusInEvent(QFocusEvent* e) {
  TEsgUniEdit::focusInEvent(e);
  caretToEnd(FGrid, this);
}

// ---- Unicode memo ----

void TGridUniMemo::keyPressEvent(QKeyEvent* e) {
  // Enter and the arrows stay in the memo; only Tab and Escape leave it.
  Word key = VirtualKeyOf(e);
  if (key == VK_TAB || key == VK_ESCAPE) {
    const TShiftState shift = ShiftStateOf(e->modifiers());
    RunGridHandler(FGrid, [&] { uniEndKey(FGrid, this, key, shift); });
    e->accept();
    return;
  }
  // Passing true keeps line breaks in the memo's paste.
  if (uniPaste(FGrid, this, e, true, [this](const QString& q) { insertPlainText(q); })) return;
  TEsgUniMemo::keyPressEvent(e);
}

void TGridUniMemo::focusInEvent(QFocusEvent* e) {
  TEsgUniMemo::focusInEvent(e);
  if (!FGrid->Navigation.EditSelectAll) moveCursor(QTextCursor::End);
}

// ---- Unicode edit with button ----

void TGridUniEditBtn::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  if (key != 0 && endsOneLine(key)) {
    const TShiftState shift = ShiftStateOf(e->modifiers());
    // Escape puts back the old text without validating, so only the other keys reread the cell.
    const bool validated = key != VK_ESCAPE;
    RunGridHandler(FGrid, [&] {
      uniEndKey(FGrid, this, key, shift);
      // The cell's text after validation, which a handler may have corrected.
      if (validated && isVisible())
        SetText(FGrid->GetWideCells(FGrid->RemapCol(FGrid->Col()), FGrid->Row()));
    });
    e->accept();
    return;
  }
  if (uniPaste(FGrid, this, e, false, [this](const QString& q) { insert(q); })) return;
  TEsgUniEditBtn::keyPressEvent(e);
}

void TGridUniEditBtn::focusInEvent(QFocusEvent* e) {
  TEsgUniEditBtn::focusInEvent(e);
  caretToEnd(FGrid, this);
}

// ---- Unicode combo ----

TGridUniCombo::TGridUniCombo(TExtStringGrid* grid)
    : TESGUniComboBox(grid->viewport()), FGrid(grid) {
  setButtonWidth(16);
  setVisible(false);
  // Only a user choice emits activated; the index changes below run under signal blockers instead.
  QObject::connect(this, &QComboBox::activated, [this](int) { fireChange(FGrid); });
}

void TGridUniCombo::fireChange(TObject* Sender) {
  const int i = currentIndex();
  // With no current item, no change event fires.
  if (i < 0) return;
  const std::string s = fromQ(itemText(i));
  const int c = FGrid->RealColIndex(FGrid->Col());
  if (FGrid->OnComboChange) FGrid->OnComboChange(Sender, c, FGrid->Row(), i, s);
  if (FGrid->OnComboObjectChange)
    FGrid->OnComboObjectChange(Sender, c, FGrid->Row(), i, s, WideItems().GetObject(i));
}

void TGridUniCombo::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  // In a list style or with the list open, Left and Right end the edit. In a typed field they move
  // the caret, and the paging, End and arrow keys end it instead. Alt+Down never ends the edit.
  const bool listLike = Style() == csDropDownList || view()->isVisible();
  bool ends;
  if (shift.Contains(ssAlt) && key == VK_DOWN)
    ends = false;
  else if (listLike)
    ends =
        key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_LEFT || key == VK_RIGHT;
  else
    ends = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_PRIOR ||
           key == VK_NEXT || key == VK_END || key == VK_UP || key == VK_DOWN;
  WorkMode = key != VK_BACK && key != VK_DELETE;
  // The combo passes its keys on to its edit field, which would paste the clipboard as it is.
  if (lineEdit() &&
      uniPaste(FGrid, this, e, false, [this](const QString& q) { lineEdit()->insert(q); }))
    return;
  if (ends) {
    RunGridHandler(FGrid, [&] {
      if (key == VK_RETURN && FOnReturnKey) FOnReturnKey(this);
      // Escape selects the item matching the text from when the edit opened, without emitting
      // signals. If that text is not in the list, the index stays.
      if (key == VK_ESCAPE) {
        const std::u16string t = DecodeWideStr(FGrid->CellCache());
        const int idx = WideItems().IndexOf(t);
        if (idx >= 0) {
          QSignalBlocker b(this);
          setCurrentIndex(idx);
        }
      }
      uniEndKey(FGrid, this, key, shift);
    });
    e->accept();
    return;
  }
  TESGUniComboBox::keyPressEvent(e);
}

void TGridUniCombo::wheelEvent(QWheelEvent* e) {
  e->accept();
  const int delta = e->angleDelta().y();
  const int i = currentIndex();
  int next = i;
  // A negative delta, the wheel turned down, moves to the next item. The move is clamped, so index
  // 0 with a delta of 120 stays at 0.
  if (delta < 0 && i < count() - 1) next = i + 1;
  if (delta > 0 && i > 0) next = i - 1;
  if (next != i) {
    QSignalBlocker b(this);
    setCurrentIndex(next);
  }
  // The change events fire even when the index did not move.
  RunGridHandler(FGrid, [this] { fireChange(FGrid); });
}

void TGridUniCombo::focusOutEvent(QFocusEvent* e) {
  TESGUniComboBox::focusOutEvent(e);
  if (!FocusLeftFor(this, e) || !FGrid->EditMode() || !isVisible()) return;
  // With LookupHistory, a typed non-empty text not already in the list is added to it before the
  // cell gets it.
  if (FGrid->LookupHistory) {
    const std::u16string t = GetText();
    if (!t.empty() && WideItems().IndexOf(t) < 0) WideItems().Add(t);
  }
  FGrid->EditorFocusLeftWide(GetText());
}

// ---- rich text ----

namespace {
// The text of RTF without its control words and groups of destinations.
std::string rtfPlainText(const std::string& rtf) {
  std::string out;
  // skipDepth is the depth of the group being skipped, or -1. Groups opened with {\* and the
  // listed destinations are dropped whole. For example, "{\rtf1\ansi Hello\par World}" yields
  // "Hello\nWorld".
  int skipDepth = -1;
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      if (i + 2 < rtf.size() && rtf[i + 1] == '\\' && rtf[i + 2] == '*' && skipDepth < 0)
        skipDepth = depth;
      continue;
    }
    if (c == '}') {
      // Only the brace that closes the skipped group ends skipping; deeper groups inside it keep
      // it.
      if (depth == skipDepth) skipDepth = -1;
      --depth;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (c != '\\') {
      if (skipDepth < 0) out += c;
      continue;
    }
    if (i + 1 >= rtf.size()) break;
    const char n = rtf[i + 1];
    if (n == '\\' || n == '{' || n == '}') {
      if (skipDepth < 0) out += n;
      ++i;
      continue;
    }
    // \'hh is one byte in hex, so \'41 gives 'A'.
    if (n == '\'' && i + 3 < rtf.size()) {
      if (skipDepth < 0) out += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
      i += 3;
      continue;
    }
    // A control word is its letters, then an optional signed number, then one optional space that
    // belongs to the word.
    size_t j = i + 1;
    while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
    const std::string word = rtf.substr(i + 1, j - i - 1);
    while (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j]))))
      ++j;
    if (j < rtf.size() && rtf[j] == ' ') ++j;
    // Destinations whose text is not shown.
    if ((word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info") &&
        skipDepth < 0)
      skipDepth = depth;
    if ((word == "par" || word == "line") && skipDepth < 0) out += '\n';
    if (word == "tab" && skipDepth < 0) out += '\t';
    // The loop's increment steps past the last character the control word used.
    i = j - 1;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
}  // namespace

void CellToRich(const std::string& cell, QTextEdit* edit) {
  // Only text starting with "{\" is read as RTF, and its formatting is lost.
  const bool rtf = cell.rfind("{\\", 0) == 0;
  edit->setPlainText(toQ(rtf ? rtfPlainText(cell) : cell));
}

std::string RichToString(const QTextEdit* edit) {
  const std::string text = fromQ(edit->toPlainText());
  // Writes only what rtfPlainText reads back. For example, "a{b}\n" becomes "{\rtf1\ansi
  // a\{b\}\par }", which reads back as "a{b}".
  std::string out = "{\\rtf1\\ansi ";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\par ";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (u >= 128) {
      static const char* hex = "0123456789abcdef";
      out += "\\'";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  out += "}";
  return out;
}

TExtRichEdit::TExtRichEdit(TExtStringGrid* grid)
    : TControlT<QTextEdit>(grid->viewport()), FGrid(grid) {
  setVisible(false);
  setAcceptRichText(false);
  QObject::connect(document(), &QTextDocument::contentsChanged, [this] { RequestResize(); });
}

// The requested size is always stored. The row only grows, and only if the new height fits below
// the cell's top. For example, row height 20, document height 34 and cell top 100 in a 300-pixel
// viewport make the editor 38 and the row 39.
void TExtRichEdit::RequestResize() {
  const QSizeF size = document()->size();
  FReqWidth = static_cast<int>(size.width());
  FReqHeight = static_cast<int>(size.height());
  if (!isVisible() || FLocked || !FGrid->SizeWhileTyping.Height) return;
  const int H = FReqHeight;
  const int row = FGrid->Row();
  const TRect r = FGrid->CellRect(FGrid->Col(), row);
  if (FGrid->RowHeights(row) < H && r.Top + H < FGrid->viewport()->height()) {
    resize(width(), H + 4);
    FGrid->setRowHeights(row, H + 5);
    if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, row);
  }
}

void TExtRichEdit::keyPressEvent(QKeyEvent* e) {
  const Word key = VirtualKeyOf(e);
  if (key == VK_ESCAPE) {
    // Back to the cell's text: nothing typed reaches the cell.
    RunGridHandler(FGrid, [this] {
      CellToRich(FGrid->CellCache(), this);
      FGrid->HideInplaceEdit();
      FGrid->SetFocus();
    });
    e->accept();
    return;
  }
  TControlT<QTextEdit>::keyPressEvent(e);
  // The memo handles Up and Down first. Without word wrap or multiline cells, the grid then gets
  // the same key and moves to another row.
  if ((key == VK_UP || key == VK_DOWN) && !FGrid->GetWordWrapEx() && !FGrid->Multilinecells) {
    RunGridHandler(FGrid, [&] {
      FGrid->SetFocus();
      TWMKey m{WM_KEYDOWN, key, 0, 0};
      FGrid->WMKeyDown(m);
    });
  }
}

void TExtRichEdit::focusOutEvent(QFocusEvent* e) {
  TControlT<QTextEdit>::focusOutEvent(e);
  QWidget* now = QApplication::focusWidget();
  // The editor closes only when focus went to the grid; focus anywhere else leaves it open.
  if (isVisible() && FGrid->EditMode() && (now == FGrid || now == FGrid->viewport()))
    FGrid->HideInplaceEdit();
}

// ---- header editor ----

TGridTransEdit::TGridTransEdit(TExtStringGrid* grid) : TEdit(grid->viewport()), FGrid(grid) {
  setVisible(false);
}

bool TGridTransEdit::StopEdit() {
  if (!FGrid) {
    hide();
    return true;
  }
  // A second call during validation or writing, for example from a focus loss, returns true
  // without acting.
  if (FStopping) return true;
  FStopping = true;
  std::string S = Text();
  bool Valid = true;
  if (FGrid->OnCellValidate) FGrid->OnCellValidate(FGrid, FCol, FRow, S, Valid);
  if (Valid) {
    if (FGrid->OnEditingDone) FGrid->OnEditingDone(FGrid);
    FGrid->setCells(FCol, FRow, S);
    hide();
  } else {
    // An invalid text keeps the editor open on its cell, with focus back in it.
    FGrid->MoveColRow(FCol, FRow, false, false);
    setFocus(Qt::OtherFocusReason);
  }
  FStopping = false;
  return Valid;
}

void TGridTransEdit::keyPressEvent(QKeyEvent* e) {
  const Word key = VirtualKeyOf(e);
  if (key == VK_RETURN) {
    bool stopped = false;
    RunGridHandler(FGrid, [&] { stopped = StopEdit(); });
    if (stopped) FGrid->SetFocus();
    e->accept();
    return;
  }
  if (key == VK_ESCAPE) {
    // Leaves the header as it was.
    hide();
    // The editor is hidden before focus moves, so focusOutEvent finds it invisible and never calls
    // StopEdit. The header is therefore not written.
    FGrid->SetFocus();
    e->accept();
    return;
  }
  TEdit::keyPressEvent(e);
}

void TGridTransEdit::focusOutEvent(QFocusEvent* e) {
  TEdit::focusOutEvent(e);
  if (isVisible() && FocusLeftFor(this, e)) RunGridHandler(FGrid, [this] { StopEdit(); });
}

// ---- custom editor link ----

namespace {
// Ends a custom editor's edit on the keys its link does not want, and when it loses the focus.
class TEditLinkFilter : public QObject {
 public:
  explicit TEditLinkFilter(TExtStringGrid* grid) : QObject(grid), FGrid(grid) {}

 protected:
  // Nothing happens without a link in edit mode. Focus loss calls EditExit and is never consumed.
  // EditKeyDown sees each key first and may change it. A key it zeroes is consumed. Tab always
  // ends the edit, and the other keys end it only when the link does not want them. Any other key
  // passes on to the control.
  bool eventFilter(QObject* o, QEvent* e) override {
    TEditLink* link = FGrid->EditLink();
    if (!link || !FGrid->EditMode()) return false;
    if (e->type() == QEvent::FocusOut) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && FocusLeftFor(w, static_cast<QFocusEvent*>(e)))
        RunGridHandler(FGrid, [link] { link->EditExit(link); });
      return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    Word key = VirtualKeyOf(ke);
    const TShiftState shift = ShiftStateOf(ke->modifiers());
    bool handled = false;
    RunGridHandler(FGrid, [&] {
      link->EditKeyDown(dynamic_cast<TObject*>(o), key, shift);
      const bool ends = (key == VK_RETURN && !link->WantKeyReturn) ||
                        (key == VK_ESCAPE && !link->WantKeyEscape) || key == VK_TAB ||
                        ((key == VK_UP || key == VK_DOWN) && !link->WantKeyUpDown) ||
                        ((key == VK_PRIOR || key == VK_NEXT) && !link->WantKeyPriorNext);
      if (key == 0 || !ends) {
        handled = key == 0;
        return;
      }
      // Escape puts the text from when the edit opened back into the editor before the edit ends.
      if (key == VK_ESCAPE) link->SetEditorValue(FGrid->CellCache());
      FGrid->DoneInplaceEdit(key, shift);
      handled = true;
    });
    return handled;
  }

 private:
  TExtStringGrid* FGrid;
};
}  // namespace

QObject* TExtStringGrid::EditLinkFilter() {
  // Made once per grid and owned by it, so one filter serves every custom editor.
  if (!FEditLinkFilter) FEditLinkFilter = new TEditLinkFilter(this);
  return FEditLinkFilter;
}

// By default the key is left unchanged, so the link's Want flags alone decide.
void TEditLink::EditKeyDown(TObject*, Word&, TShiftState) {}

QWidget* TEditLink::GetParent() {
  return FOwner;
}

std::string TEditLink::GetCellValue() {
  return FOwner ? FOwner->Cells(FOwner->RemapCol(FOwner->Col()), FOwner->Row()) : std::string();
}

void TEditLink::SetCellValue(const std::string& S) {
  if (FOwner) FOwner->UpdateEditingCell(FOwner->RemapCol(FOwner->Col()), FOwner->Row(), S);
}

void TEditLink::HideEditor() {
  // The editor's value reaches the cell before the editor is hidden and unhooked.
  SetCellValue(GetEditorValue());
  if (FOwner) FOwner->HideInplaceEdit();
  RestoreWinProc();
}

void TEditLink::RestoreWinProc() {
  // The filter is removed only from in-place controls.
  if (EditStyle != esInplace) return;
  QWidget* c = GetEditControl();
  if (!c) return;
  c->removeEventFilter(FOwner ? FOwner->EditLinkFilter() : nullptr);
  c->hide();
}

void TEditLink::EditExit(TObject*) {
  HideEditor();
  // A popup editor is destroyed and its form hidden only after the value was written.
  if (EditStyle == esPopup && PopupForm) {
    DestroyEditor();
    PopupForm->hide();
  }
}

void TEditLink::FormExit(TObject* Sender) {
  if (FOwner && FOwner->InplaceEditor()) FOwner->InplaceEditor()->SetText(GetEditorValue());
  // A forced exit writes the value but leaves the editor in place.
  if (ForcedExit) {
    SetCellValue(GetEditorValue());
    return;
  }
  EditExit(Sender);
  if (FOwner) FOwner->FInvokedFocusChange = true;
}
