#include "platform/localeformat.h"

#include <QDateTime>

#include "platform/codepage.h"
#include "platform/datetimepicker.h"
#include "platform/sysutils.h"

std::string NowShortDateLongTime() {
  const QDateTime now = QDateTime::currentDateTime();
  // Qt's long time format ends in the time zone, which the platform's long time never shows.
  QString timeFormat = PolishLocale().timeFormat(QLocale::LongFormat);
  timeFormat.remove('t');
  return fromQ(now.date().toString(toQ(ShortDateFormat)) + ' ' +
               now.time().toString(timeFormat.trimmed()));
}
