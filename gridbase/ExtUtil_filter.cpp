// Filter expressions: operands joined by "&", "|", ";" and "^" strictly from the left, groups in
// parentheses, comparisons with ">", "<", "!" and wildcard patterns.
#include <cstdlib>
#include <cstring>

#include "gridbase/ExtUtil.h"
#include "platform/sysutils.h"

namespace {
// The comparison text of an operand has room for this many characters.
constexpr size_t kMaxOperand = 255;

// A number written with "." as decimal point, nothing before or after it.
bool toNumber(const std::string& s, double& value) {
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  value = std::strtod(s.c_str(), nullptr);
  return true;
}

// The text an operator compares with: after an optional "=", blanks skipped, up to a blank, the
// end, or an "&" or "|" outside double quotes; surrounding quotes dropped.
std::string comparisonText(const std::string& pattern, size_t opPos, bool& inclusive) {
  size_t i = opPos + 1;
  inclusive = i < pattern.size() && pattern[i] == '=';
  if (inclusive) ++i;
  while (i < pattern.size() && pattern[i] == ' ') ++i;
  std::string text;
  bool quoted = false;
  for (; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '"') quoted = !quoted;
    if (c == ' ' || (!quoted && (c == '&' || c == '|'))) break;
    text.push_back(c);
  }
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  if (text.size() > kMaxOperand) text.resize(kMaxOperand);
  return text;
}

// Sign of value compared with text: as numbers, else as dates, else byte by byte.
int compareOperand(const std::string& value, const std::string& text) {
  double a = 0;
  double b = 0;
  if (toNumber(StripThousandSep(value.c_str()), a) && toNumber(StripThousandSep(text.c_str()), b))
    return a < b ? -1 : (a > b ? 1 : 0);
  TDateTime da = 0;
  TDateTime db = 0;
  if (IsDate(value, da) && IsDate(text, db)) return da < db ? -1 : (da > db ? 1 : 0);
  const std::string va = value.substr(0, kMaxOperand);
  const int r = std::strcmp(va.c_str(), text.c_str());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Wildcard match of the whole pattern against the whole value; "!" anywhere negates.
bool wildMatch(const char* p, const char* v, bool& negate) {
  while (*p != 0) {
    switch (*p) {
      case '!':
        negate = true;
        ++p;
        continue;
      case '"':
        ++p;
        continue;
      case '*': {
        while (*p == '*') ++p;
        const char* end = v + std::strlen(v);
        for (const char* t = end;; --t) {
          if (wildMatch(p, t, negate)) return true;
          if (t == v) break;
        }
        return false;
      }
      case '?':
        if (*v == 0) return false;
        ++p;
        ++v;
        continue;
      case '\\':
        if (p[1] != 0) ++p;
        [[fallthrough]];
      default:
        if (*p != *v) return false;
        ++p;
        ++v;
        continue;
    }
  }
  return *v == 0;
}
}  // namespace

bool Matches(const char* pattern, const char* value) {
  const std::string pat = pattern == nullptr ? "" : pattern;
  const std::string val = value == nullptr ? "" : value;
  bool largerResult = true;
  bool smallerResult = true;
  bool greaterSeen = false;
  bool lessSeen = false;
  const size_t gt = pat.find(larger);
  const size_t lt = pat.find(smaller);
  const size_t ng = pat.find(negation);
  bool inclusive = false;
  if (gt != std::string::npos) {
    const int c = compareOperand(val, comparisonText(pat, gt, inclusive));
    largerResult = inclusive ? c >= 0 : c > 0;
    greaterSeen = true;
  }
  if (lt != std::string::npos) {
    const int c = compareOperand(val, comparisonText(pat, lt, inclusive));
    smallerResult = inclusive ? c <= 0 : c < 0;
    lessSeen = true;
  }
  if (ng != std::string::npos) {
    if (gt == std::string::npos) greaterSeen = true;
    if (lt == std::string::npos) lessSeen = true;
  }
  const bool hasOr = pat.find(logor) != std::string::npos;
  const bool hasAnd = pat.find(logand) != std::string::npos;
  if (hasOr && (greaterSeen || lessSeen)) return largerResult || smallerResult;
  if (hasAnd && greaterSeen && lessSeen) return largerResult && smallerResult;
  if ((gt != std::string::npos && largerResult) || (lt != std::string::npos && smallerResult))
    return true;

  bool negate = false;
  const bool matched = wildMatch(pat.c_str(), val.c_str(), negate);
  return negate ? !matched : matched;
}

bool MatchStr(const std::string& pattern, const std::string& value, bool caseSensitive) {
  if (caseSensitive) return Matches(pattern.c_str(), value.c_str());
  return Matches(UpperCase(pattern).c_str(), UpperCase(value).c_str());
}

bool MatchStrEx(const std::string& expression, const std::string& value, bool caseSensitive) {
  static const TCharSet kOperators = CharSetOf("&(;^|");
  std::string s = StripLogicSpaces(Trim(expression));
  if (!s.empty() && s[0] == '=') s.erase(0, 1);

  bool result = false;
  char previous = null;
  auto combine = [&](bool r) {
    switch (previous) {
      case '&':
        result = result && r;
        break;
      case ';':
      case '^':
      case '|':
        result = result || r;
        break;
      case '(':
        break;  // the empty operand after a group
      default:
        result = r;
    }
  };

  int pos = 0;
  char op = FirstChar(kOperators, s, pos);
  while (op != null) {
    bool r = false;
    if (s[0] == '(') {
      const int close = ClosingParenthesis(s);
      // an unclosed group runs to the end of the expression
      const size_t end = close > 0 ? static_cast<size_t>(close) : s.size();
      const size_t inner = close > 0 ? end - 2 : end - 1;
      r = MatchStrEx(s.substr(1, inner), value, caseSensitive);
      s.erase(0, end);
    } else {
      r = MatchStr(s.substr(0, static_cast<size_t>(pos - 1)), value, caseSensitive);
      s.erase(0, static_cast<size_t>(pos));
    }
    combine(r);
    previous = op;
    op = FirstChar(kOperators, s, pos);
  }
  combine(MatchStr(s, value, caseSensitive));
  return result;
}
