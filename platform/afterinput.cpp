#include "platform/afterinput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <utility>

namespace {
// Waits, as a child of the owner, for the input to be done; gone with the owner.
class InputWait : public QObject {
 public:
  InputWait(QWidget* owner, std::function<void()> tell)
      : QObject(owner), owner_(owner), tell_(std::move(tell)) {
    Later();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease) {
      qApp->removeEventFilter(this);
      Later();  // the release itself is delivered first
    }
    return false;
  }

 private:
  void Later() {
    QMetaObject::invokeMethod(
        this, [this] { Try(); }, Qt::QueuedConnection);
  }
  void Try() {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
      qApp->installEventFilter(this);
      return;
    }
    const std::function<void()> tell = std::move(tell_);
    const bool shown = owner_ && owner_->window()->isVisible();
    deleteLater();
    if (shown) tell();
  }
  QPointer<QWidget> owner_;
  std::function<void()> tell_;
};
}  // namespace

void AfterInput(QWidget* owner, std::function<void()> Tell) {
  new InputWait(owner, std::move(Tell));
}
