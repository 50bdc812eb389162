/*
 * Recolours a control while the focus is inside it. One filter is made per call and owned by the
 * control. It watches the listed widgets, or the control itself when none are given, and returns
 * false so the widgets still get their focus events.
 */
#include "editors/kolor_fokusu.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <vector>

namespace {
class KolorFokusu : public QObject {
 public:
  KolorFokusu(QWidget* k, TColor c) : QObject(k), kontrolka_(k), kolor_(c) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn)
      Ustaw(kolor_);
    else if (e->type() == QEvent::FocusOut)
      Ustaw(clBtnFace);
    return false;
  }

 private:
  void Ustaw(TColor c) {
    QPalette p = kontrolka_->palette();
    p.setColor(kontrolka_->backgroundRole(), toQColor(c));
    kontrolka_->setAutoFillBackground(true);
    kontrolka_->setPalette(p);
  }
  QWidget* kontrolka_;
  TColor kolor_;
};
}  // namespace

void KolorPrzyFokusie(QWidget* Kontrolka, TColor Kolor, std::initializer_list<QWidget*> Zrodla) {
  auto* f = new KolorFokusu(Kontrolka, Kolor);
  // When sources are given, the control's own focus changes are not watched.
  if (Zrodla.size() == 0) Kontrolka->installEventFilter(f);
  for (QWidget* z : Zrodla) z->installEventFilter(f);
}
