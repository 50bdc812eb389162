#include "platform/localeformat.h"

#include <QDateTime>
#include <QLocale>

#include "platform/codepage.h"

std::string NowShortDateLongTime() {
  const QLocale loc = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  // Qt's long time format ends in the time zone, which the platform's long time never shows.
  QString timeFormat = loc.timeFormat(QLocale::LongFormat);
  timeFormat.remove('t');
  return fromQ(loc.toString(now.date(), QLocale::ShortFormat) + ' ' +
               now.time().toString(timeFormat.trimmed()));
}
