// The straightforward recursive evaluator the filter harness compares the library's with: the
// wildcard stage backtracks over every "*" and each group recurses. Only small inputs are fed to
// it.
#include "tests/fuzz/filter_reference.h"

#include <cstring>

#include "gridbase/ExtUtil.h"
#include "platform/sysutils.h"

namespace {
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

namespace reference {

bool WildcardStage(const char* pattern, const char* value) {
  bool negate = false;
  const bool matched = wildMatch(pattern, value, negate);
  return negate ? !matched : matched;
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
      r = reference::MatchStrEx(s.substr(1, inner), value, caseSensitive);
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

}  // namespace reference
