/*
 * Wraps Qt's date edit so its dates are whole-day TDateTime counts from 30 December 1899. Every
 * getter and setter goes through ToQDate and FromQDate, so a time-of-day fraction is dropped on
 * the way in. The display format is the short format string or the long format of the Polish
 * locale, switched by setDateFormat. Date changes reach OnChange, and keys pass through OnKeyDown
 * before Qt sees them.
 */
#include "platform/datetimepicker.h"

#include <QKeyEvent>
#include <QLocale>
#include <cmath>

#include "platform/editmenu.h"
#include "platform/keyboard.h"
#include "platform/sysutils.h"

namespace {
const QDate kEpoch(1899, 12, 30);
QDate ToQDate(TDateTime d) {
  // floor, not truncation, so -0.5 (29 December 1899, noon) becomes day -1, not the epoch.
  return kEpoch.addDays(static_cast<qint64>(std::floor(d)));
}
TDateTime FromQDate(const QDate& d) {
  return static_cast<double>(kEpoch.daysTo(d));
}
QString DisplayFormat(TDTDateFormat f) {
  return f == dfLong ? PolishLocale().dateFormat(QLocale::LongFormat) : toQ(ShortDateFormat);
}
}  // namespace

QLocale PolishLocale() {
  return QLocale(QLocale::Polish, QLocale::Poland);
}

TDateTimePicker::TDateTimePicker(QWidget* parent) : TControlT<QDateEdit>(parent) {
  // Month and day names of the calendar and of the long format in Polish, as the window.
  setLocale(PolishLocale());
  setCalendarPopup(true);
  UseEditMenus();
  setDisplayFormat(DisplayFormat(format_));
  // Qt emits dateChanged for dates set from code as well as typed or picked ones, so setDate also
  // fires OnChange.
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
  setDisplayFormat(DisplayFormat(f));
}

void TDateTimePicker::keyPressEvent(QKeyEvent* e) {
  if (OnKeyDown) {
    uint16_t key = VirtualKeyOf(e);
    // A key with no virtual-key code (0) skips the handler.
    if (key != 0) {
      Application->Invoke(this, [&] { OnKeyDown(this, key); });
      // The handler clearing Key to 0 eats the key, and Qt's date edit never sees it.
      if (key == 0) {
        e->accept();
        return;
      }
    }
  }
  QDateEdit::keyPressEvent(e);
}
