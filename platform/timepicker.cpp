/*
 * A QTimeEdit shown as HH:mm that reads and writes the day fraction of a TDateTime and fires
 * OnChange on each change of its time.
 */
#include "platform/timepicker.h"

#include <cmath>

#include "platform/editmenu.h"

TTimePicker::TTimePicker(QWidget* parent) : TControlT<QTimeEdit>(parent) {
  setDisplayFormat("HH:mm");
  UseEditMenus();
  QObject::connect(this, &QTimeEdit::timeChanged, [this](const QTime&) { Fire(OnChange, this); });
}

TDateTime TTimePicker::Time() const {
  return time().msecsSinceStartOfDay() / 86400000.0;
}

void TTimePicker::setTime(TDateTime t) {
  const double frac = t - std::floor(t);
  // For example, 0.5 gives 43200000 ms (12:00), and a fraction that rounds up to a whole day is
  // held at 23:59:59.999.
  int ms = static_cast<int>(std::llround(frac * 86400000.0));
  if (ms >= 86400000) ms = 86400000 - 1;
  QTimeEdit::setTime(QTime::fromMSecsSinceStartOfDay(ms));
}
