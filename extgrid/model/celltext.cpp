/*
 * Formats one number as display text with a printf-style format, after checking that the format
 * has exactly one conversion of an allowed kind. checkedFormat copies the format, keeping %%
 * escapes, flags, width and precision, and maps n and m to the caller's letter. It throws
 * EConvertError otherwise. The floating path replaces the C locale's decimal point with
 * DecimalSeparator; the integer path adds the ll length modifier.
 */
#include "extgrid/model/celltext.h"

#include <clocale>
#include <cstdio>

#include "platform/sysutils.h"

namespace {
// Finds the one conversion of fmt; the conversion letter must be one of allowed.
std::string checkedFormat(const std::string& fmt, const std::string& allowed, char replaceWith) {
  std::string out;
  int conversions = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    out += fmt[i];
    if (fmt[i] != '%') continue;
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      out += fmt[++i];
      continue;
    }
    size_t j = i + 1;
    // Only flags, digits and '.' may come between % and the letter; '*' or a length modifier makes
    // the letter check below fail and throw.
    while (j < fmt.size() && std::string("-+ #0123456789.").find(fmt[j]) != std::string::npos) {
      out += fmt[j];
      ++j;
    }
    if (j >= fmt.size() || allowed.find(fmt[j]) == std::string::npos)
      throw EConvertError("Format '" + fmt + "' invalid or incompatible with argument");
    const char conv = fmt[j];
    out += (conv == 'n' || conv == 'm') ? replaceWith : conv;
    ++conversions;
    i = j;
  }
  if (conversions != 1)
    throw EConvertError("Format '" + fmt + "' invalid or incompatible with argument");
  return out;
}

std::string localeDecimal(std::string s) {
  const char* dp = std::localeconv()->decimal_point;
  // Falls back to '.' when the locale reports no decimal point.
  const char from = (dp && *dp) ? *dp : '.';
  for (char& c : s)
    if (c == from) c = DecimalSeparator;
  return s;
}
}  // namespace

std::string FormatOneNumber(const std::string& fmt, double value) {
  const std::string f = checkedFormat(fmt, "eEfFgGnm", 'f');
  char buf[512];
  std::snprintf(buf, sizeof buf, f.c_str(), value);
  return localeDecimal(buf);
}

std::string FormatOneInteger(const std::string& fmt, long long value) {
  std::string f = checkedFormat(fmt, "dui", 'd');
  // The value is passed as long long, so the conversion gets the matching length modifier.
  const size_t pos = f.find_last_of("dui");
  f.insert(pos, "ll");
  char buf[512];
  std::snprintf(buf, sizeof buf, f.c_str(), value);
  return buf;
}
