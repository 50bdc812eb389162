#include "platform/datetimepicker.h"

#include <QKeyEvent>
#include <QLocale>
#include <cmath>

#include "platform/keyboard.h"

namespace {
const QDate kEpoch(1899, 12, 30);
QDate ToQDate(TDateTime d) {
  return kEpoch.addDays(static_cast<qint64>(std::floor(d)));
}
TDateTime FromQDate(const QDate& d) {
  return static_cast<double>(kEpoch.daysTo(d));
}
}  // namespace

TDateTimePicker::TDateTimePicker(QWidget* parent) : TControlT<QDateEdit>(parent) {
  setCalendarPopup(true);
  setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
  QObject::connect(this, &QDateEdit::dateChanged, [this](const QDate&) { Fire(OnChange, this); });
}

TDateTime TDateTimePicker::Date() const {
  return FromQDate(date());
}
void TDateTimePicker::setDate(TDateTime d) {
  QDateEdit::setDate(ToQDate(d));
}
TDateTime TDateTimePicker::MinDate() const {
  return FromQDate(minimumDate());
}
void TDateTimePicker::setMinDate(TDateTime d) {
  setMinimumDate(ToQDate(d));
}
TDateTime TDateTimePicker::MaxDate() const {
  return FromQDate(maximumDate());
}
void TDateTimePicker::setMaxDate(TDateTime d) {
  setMaximumDate(ToQDate(d));
}
void TDateTimePicker::setDateFormat(TDTDateFormat f) {
  format_ = f;
  setDisplayFormat(QLocale().dateFormat(f == dfLong ? QLocale::LongFormat : QLocale::ShortFormat));
}

void TDateTimePicker::keyPressEvent(QKeyEvent* e) {
  if (OnKeyDown) {
    uint16_t key = VirtualKeyOf(e);
    if (key != 0) {
      Application->Invoke(this, [&] { OnKeyDown(this, key); });
      if (key == 0) {
        e->accept();
        return;
      }
    }
  }
  QDateEdit::keyPressEvent(e);
}
