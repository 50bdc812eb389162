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
#include <memory>
#include <utility>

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
  const bool canChange = !FEdit->isReadOnly() && FCanChange();
  switch (e->type()) {
    case QEvent::ContextMenu:
      ContextMenu(static_cast<QContextMenuEvent*>(e));
      return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
      if (canChange) return false;  // the edit shows where the text would go
      e->ignore();
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(e);
      if (!canChange || !drop->mimeData()->hasText()) {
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
      if (canChange) {
        FEdit->deselect();
        FInsert(c->text(QClipboard::Selection));
      }
      return true;
    }
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(e);
      if (im->commitString().isEmpty()) return false;
      const QString committed = im->commitString();
      // The composition itself stays Qt's; only the committed text meets the rule.
      im->setCommitString(QString());
      if (canChange) FInsert(committed);
      return false;
    }
    default:
      return false;
  }
}

void TEditInsert::ContextMenu(QContextMenuEvent* e) {
  std::unique_ptr<QMenu> menu;
  if (FEdit->isReadOnly() || FCanChange()) {
    menu.reset(FEdit->createStandardContextMenu());
  } else {
    // Built as for a read-only edit, the menu leaves out every entry that would change the text.
    FEdit->setReadOnly(true);
    menu.reset(FEdit->createStandardContextMenu());
    FEdit->setReadOnly(false);
  }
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
  menu->exec(e->globalPos());
  e->accept();
}
