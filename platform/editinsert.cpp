#include "platform/editinsert.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <utility>

#include "platform/datatext.h"
#include "platform/editmenu.h"
#include "platform/inputcommit.h"
#include "platform/inputlimit.h"

TEditInsert::TEditInsert(QLineEdit* edit, std::function<void(const QString&)> Insert,
                         std::function<bool()> CanChange, std::function<void()> Paste,
                         std::function<void(const QString&)> CommitRule)
    : QObject(edit),
      FEdit(edit),
      FInsert([Insert = std::move(Insert)](const QString& S) { Insert(OneLineText(S)); }),
      FCanChange(std::move(CanChange)),
      FPaste(std::move(Paste)),
      FCommitRule(CommitRule ? [CommitRule = std::move(CommitRule)](
                                   const QString& S) { CommitRule(OneLineText(S)); }
                             : std::function<void(const QString&)>()) {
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
    case QEvent::DragMove: {
      // Refused while it moves, or the source, shown a move, gives its text away for nothing.
      auto* drag = static_cast<QDragMoveEvent*>(e);
      if (canChangeNow() && Takes(*drag)) return false;  // the edit shows where it would go
      drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(e);
      if (!canChangeNow() || !Takes(*drop)) {
        drop->ignore();
        return true;
      }
      FEdit->setCursorPosition(FEdit->cursorPositionAt(drop->position().toPoint()));
      const QString before = FEdit->text();
      FInsert(drop->mimeData()->text());
      // Accepted as a move, the text would leave its source: only a text the edit took goes.
      if (FEdit->text() != before)
        drop->acceptProposedAction();
      else
        drop->ignore();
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

bool TEditInsert::Takes(const QDropEvent& drop) const {
  const QMimeData* data = drop.mimeData();
  if (!data || !data->hasText()) return false;
  const QString line = OneLineText(data->text());
  if (line.isEmpty() || LacksDataInput(FEdit, line)) return false;
  // A mask of free text takes the text in at the drop, its padding room for it.
  if (FreeTextMask(FEdit)) return !PassesLimit(FEdit, line, drop.source());
  // The text as the drop would leave it, judged as the edit judges a paste: whole or not at all.
  QString would = FEdit->text();
  int at = FEdit->cursorPositionAt(drop.position().toPoint());
  if (drop.source() == FEdit && drop.dropAction() == Qt::MoveAction && FEdit->hasSelectedText()) {
    const int from = static_cast<int>(FEdit->selectionStart());
    const int length = static_cast<int>(FEdit->selectedText().size());
    if (at >= from && at <= from + length) return false;  // onto itself
    would.remove(from, length);
    if (at > from) at -= length;
  }
  would.insert(at, line);
  if (would.size() > FEdit->maxLength()) return false;
  int caret = at + static_cast<int>(line.size());
  const QValidator* v = FEdit->validator();
  return !v || v->validate(would, caret) != QValidator::Invalid;
}

void TEditInsert::Commit(const QString& text, int from, int length) {
  CommitInputText(FEdit, text, from, length, FCommitRule ? FCommitRule : FInsert);
}
