/*
 * An application-wide event filter remembers, for each top-level window, the control that lost the
 * focus because Qt disabled it, and gives the focus back when that control or a widget containing
 * it is enabled again. A spontaneous key or mouse press in the window, hiding the window, or
 * FocusChosen forgets the held control, so a later enabling takes nothing from the user's choice.
 * UseFocusKeeping must run once a QApplication exists. Entries hold QPointers and are pruned on
 * every lookup, so destroyed widgets never linger.
 */
#include "platform/focuskeep.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

class TFocusKeeping : public QObject {
 public:
  using QObject::QObject;

  void Drop(const QWidget* window) {
    const auto h = Find(window);
    if (h != held_.end()) held_.erase(h);
  }

 protected:
  // Only observes: it returns false for every event, so each event still reaches its target.
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    switch (e->type()) {
      case QEvent::FocusOut:
        // A control loses the focus while disabled only as Qt disables it.
        if (!w->isEnabled() && !w->isWindow()) Hold(w);
        break;
      case QEvent::EnabledChange:
        if (w->isEnabled()) GiveBack(w);
        break;
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
        // The user chooses where the focus goes from now on.
        if (e->spontaneous()) Drop(w->window());
        break;
      case QEvent::Hide:
        if (w->isWindow()) Drop(w);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  struct THeld {
    QPointer<QWidget> window;
    QPointer<QWidget> control;
  };

  // Dead entries go first, so the returned entry's window and control are both alive; Hold adds at
  // most one entry per window.
  std::vector<THeld>::iterator Find(const QWidget* window) {
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [](const THeld& h) { return !h.window || !h.control; }),
                held_.end());
    return std::find_if(held_.begin(), held_.end(),
                        [window](const THeld& h) { return h.window == window; });
  }

  void Hold(QWidget* control) {
    QWidget* window = control->window();
    const auto h = Find(window);
    if (h == held_.end()) {
      held_.push_back({window, control});
      return;
    }
    // The focus passed on along controls the same run disables: the first one keeps it.
    if (!h->control->isEnabled()) return;
    h->control = control;
  }

  void GiveBack(QWidget* enabled) {
    const auto h = Find(enabled->window());
    if (h == held_.end()) return;
    QWidget* control = h->control;
    // Enabling a sibling, or an ancestor whose held control is itself still disabled, leaves the
    // entry waiting.
    if ((control != enabled && !enabled->isAncestorOf(control)) || !control->isEnabled()) return;
    held_.erase(h);
    if (control->isVisible() && control->window()->focusWidget() != control)
      control->setFocus(Qt::OtherFocusReason);
  }

  std::vector<THeld> held_;
};

TFocusKeeping* g_keeping = nullptr;

}  // namespace

void UseFocusKeeping() {
  // A second call, or a call before the application exists, does nothing.
  if (g_keeping || !qApp) return;
  g_keeping = new TFocusKeeping(qApp);
  qApp->installEventFilter(g_keeping);
}

// For code that sets the focus itself: the window's held control is not restored later over that
// choice.
void FocusChosen(const QWidget* control) {
  if (g_keeping && control) g_keeping->Drop(control->window());
}
