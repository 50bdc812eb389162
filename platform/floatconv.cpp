// Floating-point text of the window-class library, independent of the C library's locale.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/cnotation.h"
#include "platform/sysutils.h"

namespace {
// |v| = 0.digits x 10^exponent, digits without trailing zeros; empty digits for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Rounds to `precision` significant digits: to_chars in scientific form with precision-1 digits
// after the point, e.g. 123.456 at precision 4 gives "1.235e+02", digits "1235".
Decimal toDecimal(double v, int precision) {
  Decimal d;
  if (v == 0) return d;
  d.negative = v < 0;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                               precision - 1);
  const std::string s(buf, r.ptr);
  const auto e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.digits += s[i];
  // Plus one moves from d.ddd x 10^e to 0.dddd x 10^(e+1), so the example gets exponent 3.
  d.exponent = std::atoi(s.c_str() + e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Called only for a value that is not finite.
std::string special(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

std::string general(const Decimal& d, int precision) {
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  // Exponent form beyond the precision or below 0.001: digits "12" with exponent -4 (0.000012)
  // print as "1.2E-5", while exponent -3 prints "0.00012".
  if (d.exponent > precision || d.exponent < -3) {
    out += d.digits[0];
    if (n > 1) out += DecimalSeparator + d.digits.substr(1);
    const int e = d.exponent - 1;
    out += 'E';
    if (e < 0) out += '-';
    out += std::to_string(std::abs(e));
  } else if (d.exponent <= 0) {
    out += "0";
    out += DecimalSeparator;
    out += std::string(-d.exponent, '0') + d.digits;
  } else if (n <= d.exponent) {
    // A whole number: digits "12" with exponent 4 give "1200".
    out += d.digits + std::string(d.exponent - n, '0');
  } else {
    out += d.digits.substr(0, d.exponent) + DecimalSeparator + d.digits.substr(d.exponent);
  }
  return out;
}

// Rounds half away from zero to `keep` digits after the decimal point.
Decimal roundTo(Decimal d, int keep) {
  // cut is the index of the first dropped digit. For 9.95 (digits "995", exponent 1) and keep 1,
  // cut is 2; '5' rounds up, the carry turns "99" into "100" with exponent 2, stripped to "1",
  // i.e. 10.
  const int cut = d.exponent + keep;
  // The first significant digit lies more than one place past the kept ones, so the value rounds
  // to zero; 0.0004 with keep 2 gives cut -1.
  if (cut < 0) return {};
  if (cut >= static_cast<int>(d.digits.size())) return d;
  const bool up = d.digits[cut] >= '5';
  d.digits.resize(cut);
  if (up) {
    int i = cut - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Zero loses its sign here.
  if (d.digits.empty()) d = {};
  return d;
}

std::string fixed(const Decimal& d, int keep) {
  // A value rounded to zero prints without a minus.
  std::string out = d.negative && !d.digits.empty() ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  auto digitAt = [&](int i) { return i >= 0 && i < n ? d.digits[i] : '0'; };
  if (d.exponent <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < d.exponent; ++i) out += digitAt(i);
  }
  if (keep > 0) {
    out += DecimalSeparator;
    for (int i = 0; i < keep; ++i) out += digitAt(d.exponent + i);
  }
  return out;
}
}  // namespace

std::string FloatToStr(double v) {
  return FloatToStrF(v, ffGeneral, 15, 0);
}

std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits) {
  if (!std::isfinite(v)) return special(v);
  precision = std::clamp(precision, 1, 15);
  const Decimal d = toDecimal(v, precision);
  // Fixed form only while the integer part fits in the precision; larger values, and every other
  // format, fall back to the general form.
  if (format == ffFixed && d.exponent <= precision)
    return fixed(roundTo(d, std::clamp(digits, 0, 18)), std::clamp(digits, 0, 18));
  return general(d, precision);
}

// Copies the trimmed text into C notation, the separator becoming '.', then lets from_chars read
// it; at least one mantissa digit is needed, an exponent needs digits, and the whole text must be
// used, so "1e" and "1,2,3" give false, as does an out-of-range value.
bool TryStrToFloat(const std::string& s, double& out) {
  const std::string t = Trim(s);
  std::string c;  // the text in the C notation
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') c += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char ch = t[i];
    if (ch >= '0' && ch <= '9') {
      ++mantissaDigits;
      c += ch;
    } else if (ch == DecimalSeparator && !point) {
      point = true;
      c += '.';
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    c += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      if (t[i] == '-') c += '-';
      ++i;
    }
    int expDigits = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++expDigits) c += t[i];
    if (expDigits == 0) return false;
  }
  if (i != t.size()) return false;
  double v = 0;
  const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
  if (r.ec != std::errc() || r.ptr != c.data() + c.size()) return false;
  out = v;
  return true;
}

bool CTextToDouble(std::string_view s, double& out) {
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  // from_chars reads no sign of its own here, nor "inf", "nan" or hexadecimal digits.
  if (s.empty() || !((s[0] >= '0' && s[0] <= '9') || s[0] == '.')) return false;
  // Only digits, points, exponent letters and signs may follow.
  if (s.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // A text read only in part, such as "1.2.3", is refused.
  if (r.ptr != s.data() + s.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // The decimal exponent of the first significant digit tells too large from too small.
    const size_t e = std::min(s.find_first_of("eE"), s.size());
    const size_t point = std::min(s.find('.'), e);
    const size_t first = s.find_first_of("123456789");
    long long order = 0;
    if (first < point) {
      order = static_cast<long long>(point - first);
    } else if (first < e) {
      order = -static_cast<long long>(first - point - 1);
    }
    if (e < s.size()) {
      const std::string_view x = s.substr(e + 1);
      const bool down = !x.empty() && x[0] == '-';
      long long n = 0;
      for (const char c : x)
        if (c >= '0' && c <= '9') n = std::min(n * 10 + (c - '0'), 100000LL);
      order += down ? -n : n;
    }
    v = order > 0 ? HUGE_VAL : 0.0;
  } else if (r.ec != std::errc()) {
    return false;
  }
  out = negative ? -v : v;
  return true;
}

// The throwing form of TryStrToFloat.
double StrToFloat(const std::string& s) {
  double v = 0;
  if (!TryStrToFloat(s, v)) throw EConvertError("'" + s + "' is not a valid floating point value");
  return v;
}
