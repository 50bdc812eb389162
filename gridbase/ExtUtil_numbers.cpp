// Classification and normalisation of number text.
#include "gridbase/ExtUtil.h"
#include "platform/sysutils.h"

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isExp(char c) {
  return c == 'E' || c == 'e';
}
}  // namespace

// Three verdicts (whole number, float with separators, scientific) are kept side by side, and the
// first one that survives, in that order, wins. Two decimal separators or two minuses still give
// atString, except for a scientific text's pair of minuses. With "," for thousands, "1,234.5"
// loses the whole-number verdict at the comma but stays atFloat.
TAutoType IsType(const std::string& s) {
  if (s.empty()) return atString;
  const char dec = DecimalSeparator;
  const char ths = ThousandSeparator;
  bool isInt = true;
  bool isFloat = true;
  bool sciValid = true;
  bool hasExp = false;
  int lastThs = -1;
  int decs = 0;
  int minuses = 0;
  const int n = static_cast<int>(s.size());
  for (int p = 1; p <= n; ++p) {
    const char c = s[static_cast<size_t>(p - 1)];
    if (c != '-' && !isDigit(c)) isInt = false;
    if (isExp(c)) {
      if (hasExp) sciValid = false;
      hasExp = true;
    }
    if (c == '-' && p > 1) {
      isInt = false;
      isFloat = false;
    }
    if (isExp(c) && p == 1) sciValid = false;
    if (p == n && (c == '+' || c == '-' || isExp(c))) sciValid = false;
    if (c != '-' && !isDigit(c) && c != ths && c != dec) isFloat = false;
    if (c != '+' && c != '-' && !isDigit(c) && !isExp(c) && c != dec) sciValid = false;
    if (c == ths) {
      if (p - lastThs < 3) isFloat = false;
      lastThs = p;
    }
    if (c == dec) ++decs;
    if (c == '-') ++minuses;
  }
  TAutoType result = atString;
  if (isInt) {
    result = atNumeric;
  } else if (isFloat && !hasExp) {
    result = atFloat;
  } else if (sciValid && hasExp) {
    result = atScientific;
    if (minuses == 2) minuses = 1;  // one minus of the mantissa, one of the exponent
  }
  if (minuses > 1 || decs > 1) result = atString;
  return result;
}

// Leading characters are dropped until a digit, exponent letter or separator, keeping at least
// one; a "-" among them, or parentheses around the whole text, makes the result negative. Copying
// stops at the first other character, so "(1,234)" with "," for thousands gives "-1234".
std::string RemoveSeps(std::string s) {
  if (s.empty()) return "";
  const char dec = DecimalSeparator;
  const char ths = ThousandSeparator;
  s = Trim(s);
  bool negative = s.size() >= 2 && s.front() == '(' && s.back() == ')';
  while (s.size() >= 2) {
    const char c = s[0];
    if (isDigit(c) || isExp(c) || c == ths || c == dec) break;
    if (c == '-') negative = true;
    s.erase(0, 1);
  }
  std::string out;
  for (char c : s) {
    if (c == ths) continue;
    if (c == dec) {
      out.push_back('.');
    } else if (c == '+' || c == '-' || c == '.' || isDigit(c) || isExp(c)) {
      out.push_back(c);
    } else {
      break;
    }
  }
  if (negative) out.insert(out.begin(), '-');
  return out;
}

// The decimal separator becomes ".", so the result is C notation; null gives an empty text.
std::string StripThousandSep(const char* s) {
  std::string out;
  if (s == nullptr) return out;
  for (; *s != 0; ++s) {
    if (*s == DecimalSeparator)
      out.push_back('.');
    else if (*s != ThousandSeparator)
      out.push_back(*s);
  }
  return out;
}

// A limit clamps only when it is positive, and equal limits mean none: (15, 1, 10) gives 10, while
// (-5, 0, 10) stays -5.
int CheckLimits(int value, int lowLimit, int highLimit) {
  if (lowLimit == highLimit) return value;
  int result = value;
  if (value < lowLimit && lowLimit > 0) result = lowLimit;
  if (value > highLimit && highLimit > 0) result = highLimit;
  return result;
}
