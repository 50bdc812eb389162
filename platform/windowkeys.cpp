#include "platform/windowkeys.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

#include "platform/comctrls.h"
#include "platform/grids.h"

namespace {
// A control that takes Tab for itself: a grid (its cell editors lie inside it) or a memo.
bool TakesTab(QWidget* w) {
  return dynamic_cast<TCustomGrid*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
         qobject_cast<QTextEdit*>(w);
}

// The outermost control holding w that takes Tab; nullptr when none does.
QWidget* TabTakerOf(QWidget* w) {
  QWidget* found = nullptr;
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    if (TakesTab(p)) found = p;
  return found;
}

bool InPageControl(QWidget* w) {
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<QTabWidget*>(p) || qobject_cast<QTabBar*>(p)) return true;
  return false;
}

// The nearest page control holding w; nullptr when none does.
TPageControl* PageControlOf(QWidget* w) {
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    if (auto* pc = dynamic_cast<TPageControl*>(p)) return pc;
  return nullptr;
}

// The focus goes to the page turned to, at its first control, unless it was on the tabs; false
// when the control shows no other page.
bool TurnPage(TPageControl* pc, QWidget* focused, bool next) {
  QTabBar* tabs = pc->TabBar();
  const int n = tabs->isVisible() ? tabs->count() : 0;
  if (n < 2) return false;
  // As a click on the tab: the control's own change follows.
  tabs->setCurrentIndex((std::max(0, tabs->currentIndex()) + (next ? 1 : n - 1)) % n);
  QWidget* page = pc->ActivePage();
  if (focused == tabs || !page) return true;
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (!page->isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()) continue;
    if (w->isVisibleTo(page) && w->isEnabled()) {
      w->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  tabs->setFocus(Qt::TabFocusReason);
  return true;
}

bool IsCtrlTab(const QKeyEvent* k) {
  const auto m = k->modifiers() & ~Qt::KeypadModifier;
  if (k->key() == Qt::Key_Tab) return m == Qt::ControlModifier;
  return k->key() == Qt::Key_Backtab &&
         (m == (Qt::ControlModifier | Qt::ShiftModifier) || m == Qt::ControlModifier);
}

// Alt with a character and without Ctrl: what an accelerator would have taken as a shortcut
// before the key reached any control (AltGr on the Polish keyboard is no Alt here).
bool IsAltChord(const QKeyEvent* k) {
  const auto m = k->modifiers();
  if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier) || (m & Qt::MetaModifier)) return false;
  const QString t = k->text();
  return !t.isEmpty() && t.at(0).isPrint();
}

class WindowKeys : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // Every receiver on the way sees the same event; act at the focused control only.
    if (w != QApplication::focusWidget()) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (IsAltChord(k)) return true;
    if (!IsCtrlTab(k)) return false;
    const bool next = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
    // Inside a page control, a grid's cell editor included, Ctrl+Tab turns its pages.
    if (TPageControl* pc = PageControlOf(w); pc && TurnPage(pc, w, next)) return true;
    QWidget* taker = TabTakerOf(w);
    // Elsewhere Ctrl+Tab is Tab, but on a tab widget, where it turns the pages.
    if (!taker && InPageControl(w)) return false;
    if (!taker) taker = w;
    if (QWidget* to = NextControlPast(taker, next))
      to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
};
}  // namespace

QWidget* NextControlPast(QWidget* from, bool next) {
  QWidget* window = from->window();
  QWidget* w = from;
  for (;;) {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == from) return nullptr;
    if (w->window() != window || from->isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()) continue;
    if (w->isVisibleTo(window) && w->isEnabled()) return w;
  }
}

void UseWindowKeys() {
  static WindowKeys* keys = nullptr;
  if (keys || !qApp) return;
  keys = new WindowKeys;
  keys->setParent(qApp);
  qApp->installEventFilter(keys);
}
