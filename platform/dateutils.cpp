/*
 * Proleptic Gregorian date arithmetic for years 1 to 9999, done by hand. Dates are counted in days
 * from 1 January of year 1 and shifted by kDeltaDays to the 1899 epoch. Encoding adds the days
 * before the year, then those before the month, then the day. Decoding first estimates the year,
 * steps it up, and then peels off whole months.
 */
#include "platform/dateutils.h"

#include <cmath>

#include "platform/sysutils.h"

namespace {
// Day number of 30 December 1899, counting 1 January of year 1 as day 1.
constexpr long long kDeltaDays = 693594;

// Days before 1 January of year y: y = 1 gives 0, and y = 2 gives 365.
long long daysBeforeYear(long long y) {
  --y;
  return y * 365 + y / 4 - y / 100 + y / 400;
}
}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  // Example: 1899-12-30 gives 693230 days before 1899, plus 334 for January to November, plus 30,
  // which is 693594; minus kDeltaDays, that is 0.
  long long days = daysBeforeYear(year);
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  days += day;
  date = static_cast<TDateTime>(days - kDeltaDays);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime d = 0;
  if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Invalid argument to date encode");
  return d;
}

void DecodeDate(TDateTime date, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
  // Zero-based day index. trunc moves -0.5 up to 0, the epoch itself, where the picker's floor
  // gives day -1.
  long long days = static_cast<long long>(std::trunc(date)) + kDeltaDays - 1;
  if (days < 0 || days >= daysBeforeYear(10000)) {
    year = month = day = 0;
    return;
  }
  // A year holds at most 366 days, so this guess is never past the true year, and the loop only
  // has to step up.
  long long y = days / 366 + 1;
  while (daysBeforeYear(y + 1) <= days) ++y;
  days -= daysBeforeYear(y);
  int m = 1;
  while (days >= DaysInMonth(static_cast<int>(y), m)) days -= DaysInMonth(static_cast<int>(y), m++);
  year = static_cast<std::uint16_t>(y);
  month = static_cast<std::uint16_t>(m);
  day = static_cast<std::uint16_t>(days + 1);
}
