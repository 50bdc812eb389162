/*
 * Converts the machine's clock to TDateTime day counts and formats such counts by format letters.
 * Now asks a test's clock when one is set, else Qt's local time; Date and Time split that value
 * into whole days and the fraction. FormatDateTime turns the value into a Qt date counted from the
 * epoch and a time from the fraction's milliseconds. It then walks the format in runs of one
 * letter, compared case-insensitively, and each run's length picks two-digit padding or none. An h
 * run turns the next m run into minutes.
 */
#include "platform/datetimefmt.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <atomic>
#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
// Read and written atomically, so SetClockForTests and Now need no lock between them.
std::atomic<TDateTime (*)()> g_clock{nullptr};

// Example: 31 December 1899 at noon is one day from the epoch plus 43200000 / 86400000, giving
// 1.5.
TDateTime FromQt(const QDateTime& dt) {
  const double days = static_cast<double>(kEpoch.daysTo(dt.date()));
  return days + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

std::string Pad(int v, int width) {
  std::string s = std::to_string(v);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}
}  // namespace

TDateTime Now() {
  if (TDateTime(*clock)() = g_clock.load()) return clock();
  return FromQt(QDateTime::currentDateTime());
}
void SetClockForTests(TDateTime (*clock)()) {
  g_clock = clock;
}
TDateTime Date() {
  return std::floor(Now());
}
TDateTime Time() {
  const TDateTime n = Now();
  return n - std::floor(n);
}

std::string FormatDateTime(const std::string& Format, TDateTime DateTime) {
  const double whole = std::floor(DateTime);
  const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
  // The modulo keeps the time valid: a fraction so near 1 that it rounds to 86400000 ms wraps to
  // 0, midnight.
  const int ms = static_cast<int>(std::lround((DateTime - whole) * 86400000.0)) % 86400000;
  const QTime time = QTime::fromMSecsSinceStartOfDay(ms);
  std::string out;
  bool afterHour = false;
  for (size_t i = 0; i < Format.size();) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(Format[i])));
    size_t n = 1;
    // A run counts repeats of the same letter in either case, so "Dd" or "dd" both give n = 2.
    while (i + n < Format.size() && std::tolower(static_cast<unsigned char>(Format[i + n])) == c)
      ++n;
    switch (c) {
      case 'y':
        // One or two y's give the year modulo 100, more give four digits: 2024 is "24" for "yy"
        // and "2024" for "yyy".
        out += n <= 2 ? Pad(date.year() % 100, 2) : Pad(date.year(), 4);
        break;
      case 'm':
        // After an h run, such as the mm of "hh:mm", this run is minutes, and the flag is cleared
        // so a later m means the month again.
        if (afterHour) {
          out += n >= 2 ? Pad(time.minute(), 2) : std::to_string(time.minute());
          afterHour = false;
        } else {
          out += n >= 2 ? Pad(date.month(), 2) : std::to_string(date.month());
        }
        break;
      case 'd':
        out += n >= 2 ? Pad(date.day(), 2) : std::to_string(date.day());
        break;
      case 'h':
        out += n >= 2 ? Pad(time.hour(), 2) : std::to_string(time.hour());
        afterHour = true;
        break;
      case 'n':
        out += n >= 2 ? Pad(time.minute(), 2) : std::to_string(time.minute());
        break;
      case 's':
        out += n >= 2 ? Pad(time.second(), 2) : std::to_string(time.second());
        break;
      default:
        // Characters that are not letters, or letters with no meaning here, are copied as the
        // whole run, e.g. "--".
        out.append(Format, i, n);
        break;
    }
    i += n;
  }
  return out;
}
