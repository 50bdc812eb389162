#include "gridbase/EditInsert.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "platform/editmenu.h"

TEditInsert::TEditInsert(QLineEdit* edit, std::function<void(const QString&)> Insert,
                         std::function<bool()> CanChange, std::function<void()> Paste)
    : QObject(edit),
      FEdit(edit),
      FInsert(std::move(Insert)),
      FCanChange(std::move(CanChange)),
      FPaste(std::move(Paste)) {
  edit->installEventFilter(this);
  // The menu's Paste is the edit's paste key or, without one, the clipboard's text by the rule.
  TEditMenuRule rule;
  rule.CanChange = [this] { return FCanChange(); };
  rule.Paste = [this] {
    if (FPaste)
      FPaste();
    else
      FInsert(QGuiApplication::clipboard()->text());
  };
  SetEditMenuRule(edit, std::move(rule));
}

bool TEditInsert::eventFilter(QObject* watched, QEvent* e) {
  if (watched != FEdit) return false;
  // Asked only of the events handled here: an edit being freed, no longer a line edit, still
  // gets others.
  const auto canChangeNow = [this] { return !FEdit->isReadOnly() && FCanChange(); };
  switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      if (canChangeNow()) return false;  // the edit shows where the text would go
      e->ignore();
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(e);
      if (!canChangeNow() || !drop->mimeData()->hasText()) {
        drop->ignore();
        return true;
      }
      FEdit->setCursorPosition(FEdit->cursorPositionAt(drop->position().toPoint()));
      drop->acceptProposedAction();
      FInsert(drop->mimeData()->text());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* m = static_cast<const QMouseEvent*>(e);
      QClipboard* c = QGuiApplication::clipboard();
      if (m->button() != Qt::MiddleButton || !c->supportsSelection()) return false;
      if (canChangeNow()) {
        FEdit->deselect();
        FInsert(c->text(QClipboard::Selection));
      }
      return true;
    }
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(e);
      if (im->commitString().isEmpty()) return false;
      const QString committed = im->commitString();
      const int from = im->replacementStart();
      const int length = im->replacementLength();
      // The composition itself stays Qt's; only the committed text meets the rule.
      im->setCommitString(QString());
      if (canChangeNow()) Commit(committed, from, length);
      return false;
    }
    default:
      return false;
  }
}

void TEditInsert::Commit(const QString& text, int from, int length) {
  // As a plain line edit has it: the selection goes, the caret at its start; the range counts
  // from there and goes only when it lies within the text; the text goes in at its start.
  const QString before = FEdit->text();
  const bool selected = FEdit->hasSelectedText();
  const int cursor = FEdit->cursorPosition();
  const int s0 = selected ? static_cast<int>(FEdit->selectionStart()) : cursor;
  const int selLength = selected ? static_cast<int>(FEdit->selectedText().size()) : 0;
  const int rest = static_cast<int>(before.size()) - selLength;
  const int at = std::clamp(s0 + from, 0, rest);
  const int len = length > 0 && at + length <= rest ? length : 0;
  auto select = [this](int start, int n) {
    if (n > 0)
      FEdit->setSelection(start, n);
    else
      FEdit->setCursorPosition(start);
  };
  // The rule took the text: it changed, or the stretch it was to replace is gone.
  auto taken = [this](const QString& was, int n) {
    return FEdit->text() != was || (n > 0 && !FEdit->hasSelectedText());
  };
  auto keepSelection = [&] {
    if (selected)
      FEdit->setSelection(cursor == s0 ? s0 + selLength : s0,
                          cursor == s0 ? -selLength : selLength);
    else
      FEdit->setCursorPosition(cursor);
  };
  // The range in the text as it stands, the selection still in it.
  const int a = at <= s0 ? at : at + selLength;
  const int b = len == 0 ? a : (at + len <= s0 ? at + len : at + len + selLength);
  if (!selected || (a <= s0 && b >= s0)) {
    // One stretch: the range and the selection meet.
    const int first = selected ? std::min(a, s0) : a;
    const int last = selected ? std::max(b, s0 + selLength) : b;
    select(first, last - first);
    FInsert(text);
    if (!taken(before, last - first)) keepSelection();
    return;
  }
  // The range lies apart: the selection goes first, then the text goes in by the rule; a text
  // the rule refuses brings the selection back.
  FEdit->del();
  const QString reduced = FEdit->text();
  select(at, len);
  FInsert(text);
  if (taken(reduced, len)) return;
  if (FEdit->text() != before) FEdit->undo();
  keepSelection();
}
