// Date text: locale-ordered dates, short US and EU dates and date series.
#include <cmath>

#include "gridbase/ExtUtil.h"
#include "platform/sysutils.h"

namespace {
// Accepts an optional sign followed by digits only, so empty text, a bare sign or spaces are
// rejected before TryStrToInt runs.
bool parseWhole(const std::string& s, int& value) {
  if (s.empty()) return false;
  const size_t start = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (start == s.size()) return false;
  for (size_t i = start; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return TryStrToInt(s, value);
}

// The three parts of a date text split at two equal separators; false when one is missing.
bool splitDate(const std::string& s, char sep, std::string parts[3]) {
  const size_t a = s.find(sep);
  if (a == std::string::npos) return false;
  const size_t b = s.find(sep, a + 1);
  if (b == std::string::npos) return false;
  parts[0] = s.substr(0, a);
  parts[1] = s.substr(a + 1, b - a - 1);
  parts[2] = s.substr(b + 1);
  return true;
}

int completeYear(int year) {
  // Two-digit years only: four-digit years are taken as written.
  if (year >= 0 && year < 100) return year <= 25 ? year + 2000 : year + 1900;
  return year;
}

TDateTime shortDate(const std::string& s, bool dayFirst) {
  char sep = 0;
  // The first of '/', '.', '-' that occurs is the separator. In "1.2/2024" the separator is '/',
  // which has only one occurrence, so the result is 0.
  for (char c : {'/', '.', '-'}) {
    if (s.find(c) != std::string::npos) {
      sep = c;
      break;
    }
  }
  std::string parts[3];
  // 0 is returned for any text that cannot be split or parsed.
  if (sep == 0 || !splitDate(s, sep, parts)) return 0;
  int a = 0;
  int b = 0;
  int year = 0;
  if (!parseWhole(parts[0], a) || !parseWhole(parts[1], b) || !parseWhole(parts[2], year)) return 0;
  const int day = dayFirst ? a : b;
  const int month = dayFirst ? b : a;
  return EncodeDate(completeYear(year), month, day);
}
}  // namespace

// Each letter's rank among D, M and Y in the short date format picks its part. For "M/D/YYYY", M
// ranks 0, D ranks 1 and Y ranks 2, so the day is read from parts[1].
bool IsDate(const std::string& s, TDateTime& date) {
  const std::string fmt = UpperCase(ShortDateFormat);
  const size_t posD = fmt.find('D');
  const size_t posM = fmt.find('M');
  const size_t posY = fmt.find('Y');
  std::string parts[3];
  if (!splitDate(s, DateSeparator, parts)) return false;
  // the rank of each letter in the format chooses its part
  auto rank = [&](size_t p) {
    return static_cast<int>(p > posD) + static_cast<int>(p > posM) + static_cast<int>(p > posY);
  };
  int values[3] = {0, 0, 0};
  const size_t letters[3] = {posD, posM, posY};
  for (int k = 0; k < 3; ++k) {
    int v = 0;
    if (!parseWhole(parts[rank(letters[k])], v)) return false;
    values[k] = static_cast<std::uint16_t>(v);
  }
  const int day = values[0];
  const int month = values[1];
  const int year = values[2];
  // Day 32 or more and month 13 or more are rejected before TryEncodeDate checks the full date.
  if (day >= 32 || month > 12) return false;
  return TryEncodeDate(year, month, day, date);
}

// Only checks for two separators with text before the first and between the two; the third part is
// not tested.
bool IsDateStr(const std::string& s) {
  const size_t p = s.find(DateSeparator);
  if (p == std::string::npos || p == 0) return false;
  const std::string rest = s.substr(p + 1);
  const size_t q = rest.find(DateSeparator);
  return q != std::string::npos && q > 0;
}

TDateTime StrToShortdateUS(const std::string& s) {
  return shortDate(s, false);
}

TDateTime StrToShortDateEU(const std::string& s) {
  return shortDate(s, true);
}

TDateTime GetNextDate(TDateTime date, std::uint16_t yearStep, std::uint16_t monthStep,
                      std::uint16_t dayStep, TDateTime defaultStep) {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  DecodeDate(date, year, month, day);
  // Only one kind of step applies: days when year and month are 0, years alone, or months alone.
  // Mixed steps use defaultStep.
  if (yearStep == 0 && monthStep == 0) return date + dayStep;
  if (monthStep == 0 && dayStep == 0)
    return EncodeDate(static_cast<std::uint16_t>(year + yearStep), month, day);
  if (yearStep == 0 && dayStep == 0) {
    month = static_cast<std::uint16_t>(month + monthStep);
    if (month == 0) {
      month = 12;
      --year;
    } else if (month > 12) {
      month = static_cast<std::uint16_t>(month - 12);
      ++year;
    }
    return EncodeDate(year, month, day);
  }
  return date + defaultStep;
}
