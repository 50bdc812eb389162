/*
 * An event filter owned by the edit handles the edit's key presses. Enter with a callback goes
 * through Application->Invoke and is consumed. A printable key first selects the one character
 * after the caret, so the edit's normal typing replaces it.
 */
#include "editors/nadpisywanie.h"

#include <QKeyEvent>
#include <QObject>

#include "platform/application.h"
#include "platform/stdctrls.h"

namespace {
class Nadpisywanie : public QObject {
 public:
  Nadpisywanie(TEdit* e, std::function<void()> enter)
      : QObject(e), edycja_(e), enter_(std::move(enter)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override {
    if (o != edycja_ || ev->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(ev);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && enter_) {
      Application->Invoke(edycja_, enter_);
      return true;
    }
    const QString t = k->text();
    // Nothing is selected at the end of the text, over an existing selection, in a read-only edit,
    // or for control characters and DEL.
    if (!t.isEmpty() && t[0].unicode() >= 32 && t[0].unicode() != 127 &&
        !edycja_->hasSelectedText() && !edycja_->isReadOnly() &&
        edycja_->cursorPosition() < edycja_->text().size())
      edycja_->setSelection(edycja_->cursorPosition(), 1);
    return false;
  }

 private:
  TEdit* edycja_;
  std::function<void()> enter_;
};
}  // namespace

void WlaczNadpisywanie(TEdit* Edycja, std::function<void()> Enter) {
  Edycja->installEventFilter(new Nadpisywanie(Edycja, std::move(Enter)));
}
