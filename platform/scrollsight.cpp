#include "platform/scrollsight.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>
#include <utility>

namespace {
constexpr int kMargin = 8;

// The scroll position on one axis that shows [lo, hi) in a view of the given length, moved as
// little as it can from pos; a range the view cannot hold shows its start.
int Shown(int pos, int view, int lo, int hi) {
  if (hi - lo + 2 * kMargin <= view) {
    lo -= kMargin;
    hi += kMargin;
  }
  if (hi - lo > view || lo < pos) return lo;
  if (hi > pos + view) return hi - view;
  return pos;
}

// Watches the focused control of one scroll area: a key can move its part in use (a grid's
// current cell) without a change of focus.
class FocusInSight : public QObject {
 public:
  explicit FocusInSight(QScrollArea* area) : QObject(area), area_(area) {
    QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget*, QWidget* now) { focusMoved(now); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The key has done its work by its release: the current cell has moved.
    if (e->type() == QEvent::KeyRelease && watched == watched_) BringIntoSight(area_, watched_);
    return QObject::eventFilter(watched, e);
  }

 private:
  void focusMoved(QWidget* now) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = nullptr;
    if (!now || !area_->widget() || !area_->widget()->isAncestorOf(now)) return;
    watched_ = now;
    now->installEventFilter(this);
    BringIntoSight(area_, now);
  }

  QScrollArea* area_;
  QPointer<QWidget> watched_;
};
}  // namespace

QRect PartInUse(QWidget* w) {
  if (auto* tabs = qobject_cast<QTabBar*>(w); tabs && tabs->currentIndex() >= 0)
    return tabs->tabRect(tabs->currentIndex());
  const QRect own = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // QWidget's own answer is a line down the middle, no part of anything.
  const QRect plain = w->QWidget::inputMethodQuery(Qt::ImCursorRectangle).toRect();
  if (own.isValid() && own != plain) return own.intersected(w->rect());
  return w->rect();
}

namespace {
// The control whose edges count: a cell editor is the part in use of its grid, whose first
// columns stay in sight with it.
QWidget* ControlOf(QWidget* content, QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && p != content; p = p->parentWidget())
    if (qobject_cast<QAbstractScrollArea*>(p)) return p;
  return w;
}
}  // namespace

void BringIntoSight(QScrollArea* area, QWidget* w) {
  QWidget* content = area->widget();
  if (!content || !content->isAncestorOf(w)) return;
  QWidget* control = ControlOf(content, w);
  const QRect whole(control->mapTo(content, QPoint(0, 0)), control->size());
  QRect part = PartInUse(w).translated(w->mapTo(content, QPoint(0, 0)));
  if (part.isEmpty()) part = whole;
  const QSize view = area->viewport()->size();
  QScrollBar* h = area->horizontalScrollBar();
  QScrollBar* v = area->verticalScrollBar();
  // The control from its left (top) edge to the end of the part when the view holds that much.
  const auto range = [](int view, int wholeLo, int wholeHi, int partLo, int partHi) {
    if (wholeHi - wholeLo + 2 * kMargin <= view) return std::pair(wholeLo, wholeHi);
    if (partHi - wholeLo + 2 * kMargin <= view) return std::pair(wholeLo, partHi);
    return std::pair(partLo, partHi);
  };
  const auto [x0, x1] = range(view.width(), whole.left(), whole.left() + whole.width(), part.left(),
                              part.left() + part.width());
  const auto [y0, y1] = range(view.height(), whole.top(), whole.top() + whole.height(), part.top(),
                              part.top() + part.height());
  h->setValue(Shown(h->value(), view.width(), x0, x1));
  v->setValue(Shown(v->value(), view.height(), y0, y1));
}

void KeepFocusInSight(QScrollArea* area) {
  new FocusInSight(area);
}
