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

namespace {
// Case of each Windows-1250 byte as Qt maps it. A byte whose other case is not one byte of the code
// page (ß becomes "SS", µ a Greek letter) sends the whole string through Qt.
struct CaseTable {
  char upper[256], lower[256];
  bool simple[256];
};

const CaseTable& Cases() {
  static const CaseTable table = [] {
    CaseTable t{};
    for (int c = 0; c < 256; ++c) {
      const std::string one(1, static_cast<char>(c));
      const QString u = toQ(one).toUpper(), l = toQ(one).toLower();
      const std::string bu = fromQ(u), bl = fromQ(l);
      t.simple[c] = bu.size() == 1 && bl.size() == 1 && toQ(bu) == u && toQ(bl) == l;
      t.upper[c] = t.simple[c] ? bu[0] : one[0];
      t.lower[c] = t.simple[c] ? bl[0] : one[0];
    }
    return t;
  }();
  return table;
}

bool Simple(const CaseTable& t, const std::string& s) {
  for (const char c : s)
    if (!t.simple[static_cast<unsigned char>(c)]) return false;
  return true;
}
}  // namespace

// Byte by byte through a table: keys, tags and names are compared often, and a round trip through
// Qt for each cost more than the parsing around it.
std::string UpperCase(const std::string& s) {
  const CaseTable& t = Cases();
  if (!Simple(t, s)) return fromQ(toQ(s).toUpper());
  std::string r(s);
  for (char& c : r) c = t.upper[static_cast<unsigned char>(c)];
  return r;
}
std::string LowerCase(const std::string& s) {
  const CaseTable& t = Cases();
  if (!Simple(t, s)) return fromQ(toQ(s).toLower());
  std::string r(s);
  for (char& c : r) c = t.lower[static_cast<unsigned char>(c)];
  return r;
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
  const CaseTable& t = Cases();
  if (!Simple(t, a) || !Simple(t, b)) return UpperCase(a) == UpperCase(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (t.upper[static_cast<unsigned char>(a[i])] != t.upper[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}
