#include "gridbase/EditInsert.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "platform/stdctrls.h"

TEditInsert::TEditInsert(QLineEdit* edit, std::function<void(const QString&)> Insert,
                         std::function<bool()> CanChange, std::function<void()> Paste)
    : QObject(edit),
      FEdit(edit),
      FInsert(std::move(Insert)),
      FCanChange(std::move(CanChange)),
      FPaste(std::move(Paste)) {
  edit->installEventFilter(this);
}

bool TEditInsert::eventFilter(QObject* watched, QEvent* e) {
  if (watched != FEdit) return false;
  // Asked only of the events handled here: an edit being freed, no longer a line edit, still
  // gets others.
  const auto canChangeNow = [this] { return !FEdit->isReadOnly() && FCanChange(); };
  switch (e->type()) {
    case QEvent::ContextMenu: {
      // An edit's own menu handler takes the place of every menu.
      const auto* own = dynamic_cast<const TEdit*>(FEdit);
      if (own != nullptr && own->OnContextPopup) return false;
      ContextMenu(static_cast<QContextMenuEvent*>(e));
      return true;
    }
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
  if (from == 0 && length <= 0) {
    FInsert(text);
    return;
  }
  // The committed text takes the place of the part the input method names, counted from the
  // caret as it stands once a selection is gone; a selection goes with it, as Qt has it.
  const bool selected = FEdit->hasSelectedText();
  const int selStart = selected ? static_cast<int>(FEdit->selectionStart()) : -1;
  const int selLength = selected ? static_cast<int>(FEdit->selectedText().size()) : 0;
  const int caret = selected ? selStart : FEdit->cursorPosition();
  const int rest = static_cast<int>(FEdit->text().size()) - selLength;
  const int start = std::clamp(caret + from, 0, rest);
  const int end = std::clamp(start + std::max(length, 0), 0, rest);
  auto original = [&](int at) { return at > caret ? at + selLength : at; };
  const int first = selected ? std::min(start, selStart) : start;
  const int last = selected ? std::max(original(end), selStart + selLength) : end;
  const QString before = FEdit->text();
  const int cursor = FEdit->cursorPosition();
  FEdit->setSelection(first, last - first);
  FInsert(text);
  if (FEdit->text() != before) return;
  // Refused: the caret and selection stay as they were.
  if (selected)
    FEdit->setSelection(selStart, selLength);
  else
    FEdit->setCursorPosition(cursor);
}

void TEditInsert::ContextMenu(QContextMenuEvent* e) {
  // Owned by the edit and freed when it closes: the edit may be freed while it is open.
  QMenu* menu;
  if (FEdit->isReadOnly() || FCanChange()) {
    menu = FEdit->createStandardContextMenu();
  } else {
    // Built as for a read-only edit, the menu leaves out every entry that would change the text.
    FEdit->setReadOnly(true);
    menu = FEdit->createStandardContextMenu();
    FEdit->setReadOnly(false);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* a : menu->actions()) {
    // Qt wires its Paste to the edit's paste slot, by name or by pointer as its version has it.
    const bool paste = QObject::disconnect(a, &QAction::triggered, FEdit, &QLineEdit::paste) ||
                       QObject::disconnect(a, SIGNAL(triggered()), FEdit, SLOT(paste()));
    if (!paste) continue;
    QObject::connect(a, &QAction::triggered, this, [this] {
      if (FPaste)
        FPaste();
      else if (!FEdit->isReadOnly() && FCanChange())
        FInsert(QGuiApplication::clipboard()->text());
    });
  }
  menu->popup(e->globalPos());
  e->accept();
}
