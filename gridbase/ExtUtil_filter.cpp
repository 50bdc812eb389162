// Filter expressions: operands joined by "&", "|", ";" and "^" strictly from the left, groups in
// parentheses, comparisons with ">", "<", "!" and wildcard patterns.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "gridbase/ExtUtil.h"
#include "platform/cnotation.h"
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
  // The C notation, whatever locale the user's desktop gives the C library.
  return CTextToDouble(s, value);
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

// The wildcard stage works on the operand read once into tokens: "*" runs split it into segments of
// fixed length; "!" marks negation, which counts only once the matcher has reached it.
struct Token {
  enum Kind : char { Literal, Any, Negation } kind;
  char c;
};
struct Segment {
  std::vector<Token> tokens;
  size_t length = 0;         // characters of the value it takes
  size_t negationAt = npos;  // characters taken before its first "!", if it has one
  static constexpr size_t npos = std::string::npos;
};

std::vector<Segment> segmentsOf(const char* p) {
  std::vector<Segment> out(1);
  for (; *p != 0; ++p) {
    Segment& seg = out.back();
    switch (*p) {
      case '*':
        while (p[1] == '*') ++p;
        out.emplace_back();
        continue;
      case '"':
        continue;
      case '!':
        if (seg.negationAt == Segment::npos) seg.negationAt = seg.length;
        seg.tokens.push_back({Token::Negation, 0});
        continue;
      case '?':
        seg.tokens.push_back({Token::Any, 0});
        break;
      case '\\':
        if (p[1] != 0) ++p;
        [[fallthrough]];
      default:
        seg.tokens.push_back({Token::Literal, *p});
    }
    ++seg.length;
  }
  return out;
}

// Whether the first `count` characters of the segment match the value at `at`.
bool matchesAt(const Segment& seg, size_t count, std::string_view v, size_t at) {
  if (at + count > v.size()) return false;
  size_t i = at;
  for (const Token& t : seg.tokens) {
    if (i == at + count) break;
    if (t.kind == Token::Negation) continue;
    if (t.kind == Token::Literal && t.c != v[i]) return false;
    ++i;
  }
  return true;
}

// The first place at or after `from` where the segment's first `count` characters match.
size_t findFrom(const Segment& seg, size_t count, std::string_view v, size_t from) {
  for (size_t at = from; at + count <= v.size(); ++at)
    if (matchesAt(seg, count, v, at)) return at;
  return std::string::npos;
}
}  // namespace

// A star tries every tail of the value, so whether the operand matches is the usual wildcard
// question: the first segment at the start, each middle one at its earliest place, the last one at
// the end. A failed match has tried every place, so "!" negates when any try got as far as it. The
// time is the value's length times the operand's, whatever the number of stars.
bool MatchWildcards(const char* pattern, const char* value) {
  const std::vector<Segment> segs = segmentsOf(pattern);
  const std::string_view v(value);
  bool hasNegation = false;
  for (const Segment& seg : segs) hasNegation = hasNegation || seg.negationAt != Segment::npos;

  bool matched = false;
  bool negate = false;
  size_t at = 0;
  for (size_t j = 0; j < segs.size(); ++j) {
    const Segment& seg = segs[j];
    const bool first = j == 0;
    const bool last = j + 1 == segs.size();
    if (seg.negationAt != Segment::npos &&
        (first ? matchesAt(seg, seg.negationAt, v, 0)
               : findFrom(seg, seg.negationAt, v, at) != std::string::npos))
      negate = true;
    if (first && last) {
      matched = seg.length == v.size() && matchesAt(seg, seg.length, v, 0);
    } else if (first) {
      if (!matchesAt(seg, seg.length, v, 0)) break;
      at = seg.length;
    } else if (last) {
      matched = v.size() >= at + seg.length && matchesAt(seg, seg.length, v, v.size() - seg.length);
    } else {
      const size_t found = findFrom(seg, seg.length, v, at);
      if (found == std::string::npos) break;
      at = found + seg.length;
    }
  }
  if (matched) negate = hasNegation;
  return negate ? !matched : matched;
}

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

  return MatchWildcards(pat.c_str(), val.c_str());
}

bool MatchStr(const std::string& pattern, const std::string& value, bool caseSensitive) {
  if (caseSensitive) return Matches(pattern.c_str(), value.c_str());
  return Matches(UpperCase(pattern).c_str(), UpperCase(value).c_str());
}

namespace {
// An expression's text, read once: quote counts, the ")" closing each "(" and the next blank of
// each quote parity, so that a group is a range of it and needs no copy.
struct Text {
  explicit Text(std::string bytes) : s(std::move(bytes)) {
    const size_t n = s.size();
    quotesBefore.resize(n + 1);
    for (size_t i = 0; i < n; ++i) quotesBefore[i + 1] = quotesBefore[i] + (s[i] == '"' ? 1 : 0);
    closing.assign(n, std::string::npos);
    std::vector<size_t> open;
    for (size_t i = 0; i < n; ++i) {
      if (s[i] == '(') open.push_back(i);
      if (s[i] == ')' && !open.empty()) {
        closing[open.back()] = i;
        open.pop_back();
      }
    }
    for (auto& b : nextBlank) b.assign(n + 1, n);
    for (size_t i = n; i-- > 0;)
      for (size_t parity = 0; parity < 2; ++parity)
        nextBlank[parity][i] =
            s[i] == ' ' && quotesBefore[i] % 2 == parity ? i : nextBlank[parity][i + 1];
  }
  std::string s;
  std::vector<size_t> quotesBefore;
  std::vector<size_t> closing;
  std::vector<size_t> nextBlank[2];
};

// One expression being read: the text's range still to read, the running result and the last
// operator.
struct Level {
  const Text* text;
  bool ownsText;
  size_t start;
  size_t end;
  bool result = false;
  char previous = null;
};

void combine(Level& l, bool r) {
  switch (l.previous) {
    case '&':
      l.result = l.result && r;
      break;
    case ';':
    case '^':
    case '|':
      l.result = l.result || r;
      break;
    case '(':
      break;  // the empty operand after a group
    default:
      l.result = r;
  }
}

bool isOperator(char c) {
  return c == '&' || c == '(' || c == ';' || c == '^' || c == '|';
}
}  // namespace

// Groups are read with a stack of levels instead of recursion, so any depth of "(" is safe. Each
// group is read as a whole expression of its own: trimmed, blanks outside its own quotes dropped
// (a copy is made only when that drops something), a leading "=" deleted.
bool MatchStrEx(const std::string& expression, const std::string& value, bool caseSensitive) {
  const std::string val = caseSensitive ? value : UpperCase(value);
  auto operand = [&](const Level& l, size_t from, size_t to) {
    const std::string pat = l.text->s.substr(from, to - from);
    return Matches((caseSensitive ? pat : UpperCase(pat)).c_str(), val.c_str());
  };
  std::vector<std::unique_ptr<Text>> texts;
  std::vector<Level> levels;
  auto open = [&](const Text* t, size_t b, size_t e) {
    while (b < e && static_cast<unsigned char>(t->s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(t->s[e - 1]) <= ' ') --e;
    bool owns = false;
    if (t->nextBlank[t->quotesBefore[b] % 2][b] < e) {
      texts.push_back(std::make_unique<Text>(StripLogicSpaces(t->s.substr(b, e - b))));
      t = texts.back().get();
      b = 0;
      e = t->s.size();
      owns = true;
    }
    if (b < e && t->s[b] == '=') ++b;
    levels.push_back(Level{t, owns, b, e});
  };
  texts.push_back(std::make_unique<Text>(StripLogicSpaces(Trim(expression))));
  levels.push_back(Level{texts.back().get(), true, 0, texts.back()->s.size()});
  if (!levels.back().text->s.empty() && levels.back().text->s[0] == '=') levels.back().start = 1;

  for (;;) {
    Level& l = levels.back();
    const std::string& s = l.text->s;
    size_t i = l.start;
    bool quoted = false;
    for (; i < l.end; ++i) {
      if (s[i] == '"') quoted = !quoted;
      if (!quoted && isOperator(s[i])) break;
    }
    if (i < l.end && s[l.start] == '(') {
      const size_t close = l.text->closing[l.start];
      // an unclosed group runs to the end of the expression
      const size_t innerEnd = close < l.end ? close : l.end;
      const size_t innerStart = l.start + 1;
      l.start = close < l.end ? close + 1 : l.end;
      open(l.text, innerStart, innerEnd);
      continue;
    }
    if (i < l.end) {
      combine(l, operand(l, l.start, i));
      l.previous = s[i];
      l.start = i + 1;
      continue;
    }
    combine(l, operand(l, l.start, l.end));
    const bool r = l.result;
    if (l.ownsText) texts.pop_back();
    levels.pop_back();
    if (levels.empty()) return r;
    combine(levels.back(), r);
    levels.back().previous = '(';
  }
}
