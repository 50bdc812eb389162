#include "platform/inputcommit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

void CommitInputText(QLineEdit* edit, const QString& text, int from, int length,
                     const std::function<void(const QString&)>& Insert) {
  // As a plain line edit has it: the selection goes, the caret at its start; the range counts
  // from there and goes only when it lies within the text; the text goes in at its start.
  const QString before = edit->text();
  const bool selected = edit->hasSelectedText();
  const int cursor = edit->cursorPosition();
  const int s0 = selected ? static_cast<int>(edit->selectionStart()) : cursor;
  const int selLength = selected ? static_cast<int>(edit->selectedText().size()) : 0;
  const int rest = static_cast<int>(before.size()) - selLength;
  const int at = std::clamp(s0 + from, 0, rest);
  const int len = length > 0 && at + length <= rest ? length : 0;
  auto select = [edit](int start, int n) {
    if (n > 0)
      edit->setSelection(start, n);
    else
      edit->setCursorPosition(start);
  };
  // The rule took the text: it changed, or the stretch it was to replace is gone.
  auto taken = [edit](const QString& was, int n) {
    return edit->text() != was || (n > 0 && !edit->hasSelectedText());
  };
  auto keepSelection = [&] {
    if (selected)
      edit->setSelection(cursor == s0 ? s0 + selLength : s0, cursor == s0 ? -selLength : selLength);
    else
      edit->setCursorPosition(cursor);
  };
  if (!selected || (len == 0 && at == s0)) {
    // One stretch: the range alone, or the selection alone.
    const int n = selected ? selLength : len;
    select(at, n);
    Insert(text);
    if (!taken(before, n)) keepSelection();
    return;
  }
  // The selection goes first, then the range and the text by the rule; a text the rule refuses
  // brings the selection back.
  edit->del();
  // Before a range, a plain edit's Ctrl+Z takes the selection's removal back as a step of its
  // own: a caret move closes that step.
  if (len > 0) {
    edit->home(false);
    edit->end(false);
  }
  const QString reduced = edit->text();
  select(at, len);
  Insert(text);
  if (taken(reduced, len)) return;
  if (edit->text() != before) edit->undo();
  keepSelection();
}

namespace {
template <typename Text, typename Char>
Text OneLineOf(const Text& text, Char cr, Char lf, Char tab, Char blank) {
  auto size = text.size();
  if (size > 0 && text[size - 1] == lf) --size;
  if (size > 0 && text[size - 1] == cr) --size;
  Text out;
  out.reserve(size);
  for (decltype(size) i = 0; i < size; ++i) {
    const Char c = text[i];
    // A line break is one blank, whether it is CR LF or one of them alone.
    if (c == cr && i + 1 < size && text[i + 1] == lf) ++i;
    out.push_back(c == cr || c == lf || c == tab ? blank : c);
  }
  return out;
}
}  // namespace

QString OneLineText(const QString& text) {
  return OneLineOf(ComposedText(text), QChar('\r'), QChar('\n'), QChar('\t'), QChar(' '));
}

QString ComposedText(const QString& text) {
  return text.normalized(QString::NormalizationForm_C);
}

std::string OneLineText(const std::string& text) {
  return OneLineOf(text, '\r', '\n', '\t', ' ');
}

bool IsEditingKey(const QKeyEvent* e) {
  for (auto k : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy, QKeySequence::Cut,
                 QKeySequence::Paste, QKeySequence::SelectAll})
    if (e->matches(k)) return true;
  return e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
}

void PasteLine(QLineEdit* edit, const QString& text) {
  const QString line = OneLineText(text);
  if (line.isEmpty() && !edit->hasSelectedText()) return;
  CloseUndoStep(edit);
  edit->insert(line);
  CloseUndoStep(edit);
}

void CloseUndoStep(QLineEdit* edit) {
  if (edit->hasSelectedText()) return;  // the selection's removal is a step of its own
  const int caret = edit->cursorPosition();
  const int length = static_cast<int>(edit->text().size());
  if (length == 0) return;
  const QSignalBlocker quiet(edit);
  edit->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
  edit->setCursorPosition(caret);
}
