#include "extgrid/interaction/combo_closeup.h"

#include <QAbstractItemView>
#include <QEvent>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"

namespace {

constexpr int kCbnCloseUp = 8;

class CloseUpWatch : public QObject {
 public:
  CloseUpWatch(TExtStringGrid* grid, QObject* list) : QObject(grid), grid_(grid), list_(list) {
    setObjectName("ComboCloseUpWatch");
    list_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The list hides before the chosen item becomes the combo's, so the news waits until the
    // choice is made, as the close-up follows the selection change on the platform.
    if (watched == list_ && e->type() == QEvent::Hide)
      QMetaObject::invokeMethod(
          this, [this] { closedUp(); }, Qt::QueuedConnection);
    return false;
  }

 private:
  // Only the list closing under an open edit is news; a list closed by the edit's own end is
  // not.
  void closedUp() {
    TGridCombo* c = grid_->Combobox();
    if (!grid_->EditMode() || !c->isVisible()) return;
    RunGridHandler(grid_, [this, c] {
      // A choice that ends the edit is checked first, as Enter in the combo checks it.
      if (grid_->MouseActions.DirectComboClose && !grid_->ValidateCell(c->EditorText())) return;
      grid_->ComboNotification(kCbnCloseUp);
    });
  }
  TExtStringGrid* grid_;
  QObject* list_;
};

}  // namespace

void ReportComboCloseUp(TExtStringGrid* grid) {
  if (grid->findChild<CloseUpWatch*>("ComboCloseUpWatch", Qt::FindDirectChildrenOnly)) return;
  // The list lives in a pop-up window of its own, which the combo box keeps for its life.
  new CloseUpWatch(grid, grid->Combobox()->view()->window());
}
