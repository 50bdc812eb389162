// What the grid hears from around it: the date pickers' changes while a date cell is edited and
// the resize of the window it sits in.
#include <QDateTimeEdit>
#include <QEvent>
#include <QResizeEvent>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/date_button_editors.h"
#include "platform/application.h"

namespace {
bool isDateKind(TEditorType k) {
  return k == edDateEdit || k == edDateEditUpDown || k == edTimeEdit || k == edDateTimeEdit;
}

// Hands the resize of the grid's window to the grid.
class TFormResizeWatch : public QObject {
 public:
  explicit TFormResizeWatch(TExtStringGrid* grid) : QObject(grid), FGrid(grid) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize && o == FGrid->window() && o != FGrid)
      FGrid->GridResize(static_cast<QWidget*>(o));
    return false;
  }

 private:
  TExtStringGrid* FGrid;
};
}  // namespace

void TExtStringGrid::watchDatePicker() {
  if (!isDateKind(FEditControl)) return;
  TGridDatePicker* p = FEditControl == edDateTimeEdit ? FEditDateTime : FEditDate;
  if (!p || p->property("gridNotify").toBool()) return;
  p->setProperty("gridNotify", true);
  auto changed = [this, p] {
    if (FDateNotify && FEditMode && isDateKind(FEditControl)) DateTimeChange(p);
  };
  QObject::connect(p, &QDateTimeEdit::dateTimeChanged, this, changed);
  if (TCustomDateTimePicker* t = p->TimePicker())
    QObject::connect(t, &QDateTimeEdit::dateTimeChanged, this, changed);
}

void TExtStringGrid::DateTimeChange(TExtDateTimePicker* Picker) {
  if (!OnDateTimeChange) return;
  const QDate d = Picker->date();
  const TDateTime D = d.isValid() && d.year() && d.month() && d.day() ? Picker->GetDateTimeEx() : 0;
  if (Application)
    Application->Invoke(this, [&] { OnDateTimeChange(this, Col(), Row(), D); });
  else
    OnDateTimeChange(this, Col(), Row(), D);
}

void TExtStringGrid::watchFormResize() {
  QWidget* w = window();
  if (w == this || FFormWatch) return;
  FFormWatch = new TFormResizeWatch(this);
  w->installEventFilter(FFormWatch);
  PrevSizeX = w->width();
  PrevSizeY = w->height();
}

void TExtStringGrid::GridResize(QWidget* Sender) {
  if (FLoading || !Sender) return;
  if (SizeWithForm) {
    // The grid keeps its distance to the window's right and bottom edges while it has a size.
    const int w = Sender->width() + width() - PrevSizeX;
    const int h = Sender->height() + height() - PrevSizeY;
    if (w > 0 && h > 0) {
      SetBounds(Left(), Top(), w, h);
      PrevSizeX = Sender->width();
      PrevSizeY = Sender->height();
    }
  }
  StretchColumn(ColumnSize.StretchColumn);
}
