#include "platform/sysutils.h"

#include <QLocale>
#include <cctype>
#include <charconv>

#include "platform/codepage.h"

char DecimalSeparator = ',';
char ThousandSeparator = '\xA0';
char DateSeparator = '.';
std::string ShortDateFormat = "dd.MM.yyyy";

void InitDecimalSeparatorFromLocale() {
  const QLocale locale = QLocale::system();
  const std::string s = fromQ(locale.decimalPoint());
  DecimalSeparator = s.empty() ? ',' : s[0];
  // Polish groups digits with a (narrow) no-break space, which Windows-1250 has as $A0 only.
  const QString g = locale.groupSeparator();
  if (g.isEmpty() || (g[0].isSpace() && g[0] != u' '))
    ThousandSeparator = '\xA0';
  else
    ThousandSeparator = fromQ(g)[0];
  // The windows speak Polish, so dates keep the Polish short format ("dd.MM.yyyy", the default)
  // whatever the desktop's language.
}

std::string UpperCase(const std::string& s) {
  return fromQ(toQ(s).toUpper());
}
std::string LowerCase(const std::string& s) {
  return fromQ(toQ(s).toLower());
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string IntToStr(long long v) {
  return std::to_string(v);
}

bool TryStrToInt(const std::string& s, int& out) {
  std::string t = Trim(s);
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  int base = 10;
  bool neg = false;
  if (*b == '-' || *b == '+') {
    neg = *b == '-';
    ++b;
  }
  if (b < e && *b == '$') {
    base = 16;
    ++b;
  } else if (e - b > 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
    base = 16;
    b += 2;
  }
  if (b == e) return false;
  long long v = 0;
  auto [p, ec] = std::from_chars(b, e, v, base);
  if (ec != std::errc() || p != e) return false;
  if (neg) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

int StrToInt(const std::string& s) {
  int v = 0;
  if (!TryStrToInt(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
  return v;
}

int StrToIntDef(const std::string& s, int def) {
  int v = 0;
  return TryStrToInt(s, v) ? v : def;
}

bool SameText(const std::string& a, const std::string& b) {
  return UpperCase(a) == UpperCase(b);
}
