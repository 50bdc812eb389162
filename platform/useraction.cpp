/*
 * An application-wide event filter, installed on the first call to UserActions, counts the user's
 * spontaneous mouse-button and key presses on widgets in an atomic global.
 */
#include "platform/useraction.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <atomic>

namespace {

std::atomic<unsigned long> g_actions{0};

class TUserActionCount : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    const auto* w = qobject_cast<const QWidget*>(watched);
    // Any other event, and a synthetic press, clears last_ so that the next real press counts even
    // if it reuses the same address.
    if ((t != QEvent::MouseButtonPress && t != QEvent::KeyPress) || !w || !event->spontaneous()) {
      last_ = nullptr;
      return false;
    }
    // A press a widget leaves goes on to its parents, the same event: it is counted once.
    if (event != last_ && !qobject_cast<const QMessageBox*>(w->window())) ++g_actions;
    last_ = event;
    return false;
  }

 private:
  // Compared only, never dereferenced.
  const QEvent* last_ = nullptr;
};

}  // namespace

unsigned long UserActions() {
  // Installs the filter only once; before the application object exists it returns the count
  // without watching.
  static bool watching = false;
  if (!watching && qApp) {
    watching = true;
    qApp->installEventFilter(new TUserActionCount(qApp));
  }
  return g_actions;
}
