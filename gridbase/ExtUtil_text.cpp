// Text kinds, wide text, URLs and cell names, line breaks, characters, case and tokens.
#include <array>
#include <cstring>

#include "gridbase/ExtUtil.h"
#include "platform/codepage.h"
#include "platform/sysutils.h"

namespace {
// Scans left to right and resumes after each replacement, so matches never overlap: "aa" in "aaa"
// is replaced once and the last "a" is copied as is.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out.push_back(s[i++]);
    }
  }
  s.swap(out);
}

void replaceChar(std::string& s, char from, const std::string& to) {
  replaceAll(s, std::string(1, from), to);
}

// Gives the 1-based position of the first occurrence, or 0 when it is absent or when sub is empty.
int posOf(const std::string& sub, const std::string& s) {
  if (sub.empty()) return 0;
  const size_t p = s.find(sub);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// Whole number without blanks or base prefixes; Val's notion of "parses completely".
bool parseWhole(const std::string& s, int& value) {
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t j = i; j < s.size(); ++j)
    if (s[j] < '0' || s[j] > '9') return false;
  return TryStrToInt(s, value);
}
}  // namespace

TCharSet CharSetOf(const std::string& chars) {
  TCharSet set;
  for (char c : chars) set.set(static_cast<unsigned char>(c));
  return set;
}

const TCharSet Terminators = CharSetOf(" ',-.");

// The first character decides in this order: "=" is a formula, "|\" wide text, "{\" RTF. Only
// after that, and only if allowed, does any "</", "<B" or "<I" anywhere mark HTML.
TTextType TextType(const std::string& s, bool htmlAllowed) {
  // Read as if a blank followed the text, without copying it.
  auto at = [&s](size_t i) { return i < s.size() ? s[i] : ' '; };
  if (s.empty()) return ttText;
  if (s[0] == '=') return ttFormula;
  if (s[0] == '|' && at(1) == '\\') {
    // an encoded wide formula: "|\", #0 "=", #0 ...
    if (s.size() + 1 > 4 && at(3) == '=' && at(4) == '\0') return ttFormula;
    return ttUnicode;
  }
  if (s[0] == '{' && at(1) == '\\') return ttRTF;
  if (htmlAllowed && (s.find("</") != std::string::npos || s.find("<B") != std::string::npos ||
                      s.find("<I") != std::string::npos))
    return ttHTML;
  return ttText;
}

// Each UTF-16 unit becomes two bytes, high byte first, after the "|\" marker: u'A' gives 0x00,
// 0x41.
std::string EncodeWideStr(const std::u16string& s) {
  std::string out = "|\\";
  out.reserve(2 + 2 * s.size());
  for (char16_t u : s) {
    out.push_back(static_cast<char>(u >> 8));
    out.push_back(static_cast<char>(u & 0xFF));
  }
  return out;
}

std::u16string DecodeWideStr(const std::string& s) {
  // Only texts with the marker are read as byte pairs; an odd last byte is dropped.
  if (s.size() >= 2 && s[0] == '|' && s[1] == '\\') {
    std::u16string out;
    for (size_t i = 2; i + 1 < s.size(); i += 2)
      out.push_back(static_cast<char16_t>((static_cast<unsigned char>(s[i]) << 8) |
                                          static_cast<unsigned char>(s[i + 1])));
    return out;
  }
  return toQ(s).toStdU16String();
}

const char16_t* StrPosW(const char16_t* str, const char16_t* sub) {
  // Null or empty arguments find nothing; otherwise each start is tried in turn and the first full
  // match is returned.
  if (str == nullptr || sub == nullptr || *str == 0 || *sub == 0) return nullptr;
  for (const char16_t* p = str; *p != 0; ++p) {
    const char16_t* a = p;
    const char16_t* b = sub;
    while (*a != 0 && *a == *b) {
      ++a;
      ++b;
    }
    if (*b == 0) return p;
  }
  return nullptr;
}

int StrPosWide(const std::u16string& sub, const std::u16string& s) {
  if (sub.empty() || sub.size() > s.size()) return 0;
  const char16_t* p = StrPosW(s.c_str(), sub.c_str());
  return p == nullptr ? 0 : static_cast<int>(p - s.c_str()) + 1;
}

bool IsURL(const std::string& s) {
  return s.find("://") != std::string::npos || s.find("mailto:") != std::string::npos;
}

void StripURLProtocol(std::string& s) {
  size_t p = s.find("://");
  if (p != std::string::npos) {
    s.erase(0, p + 3);
    return;
  }
  p = s.find("mailto:");
  if (p != std::string::npos) s.erase(0, p + 7);
}

// Expects R<row>C<col> after upper-casing, longer than three characters; the first "C" after the
// "R" splits it. So "r12c3" gives Y=12 and X=3, while "RC12" fails on the empty row.
bool NameToCell(std::string name, TPoint& cell) {
  name = UpperCase(name);
  if (name.size() <= 3 || name[0] != 'R') return false;
  const size_t c = name.find('C', 1);
  if (c == std::string::npos) return false;
  int row = 0;
  int col = 0;
  if (!parseWhole(name.substr(1, c - 1), row) || !parseWhole(name.substr(c + 1), col)) return false;
  cell.X = col;
  cell.Y = row;
  return true;
}

// ---- line breaks ----

void LineFeedsToCSV(std::string& s) {
  // Each CR LF becomes a vertical tab (0x0B) and the whole text is then quoted; CSVToLineFeeds
  // restores the pairs but not the quotes.
  replaceAll(s, "\r\n", "\x0B");
  s = '"' + s + '"';
}

void CSVToLineFeeds(std::string& s) {
  if (s.find('\x0B') != std::string::npos) replaceChar(s, '\x0B', "\r\n");
}

// Only text holding a CR is changed: CR becomes a tab and LF a backspace. FileToLf turns them back
// only when a backspace is present.
std::string LfToFile(std::string s) {
  if (s.find('\r') == std::string::npos) return s;
  for (char& c : s) {
    if (c == '\r')
      c = '\t';
    else if (c == '\n')
      c = '\b';
  }
  return s;
}

std::string FileToLf(std::string s, bool multiLine) {
  if (s.find('\b') != std::string::npos) {
    for (char& c : s) {
      if (c == '\t')
        c = '\r';
      else if (c == '\b')
        c = '\n';
    }
  }
  if (!multiLine) return GetNextLine(s, false);
  return s;
}

void JavaToLineFeeds(std::string& s) {
  replaceChar(s, '~', "\r\n");
  if (s == "^") s.clear();
}

std::string CLFToLF(const std::string& s) {
  std::string out = s;
  // The two characters backslash and n become one CR, not an LF.
  replaceAll(out, "\\n", "\r");
  return out;
}

std::string CRToLF(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\r') out.push_back(c);
  return out;
}

// Returns the text before the first CR and removes it, the CR and one following LF from s:
// "a\r\nb" gives "a" and leaves "b". Without multiLine the rest is dropped too, and text with no
// CR moves out whole, leaving s empty.
std::string GetNextLine(std::string& s, bool multiLine) {
  const size_t p = s.find('\r');
  if (p == std::string::npos) {
    std::string line;
    line.swap(s);
    return line;
  }
  std::string line = s.substr(0, p);
  size_t cut = p + 1;
  if (cut < s.size() && s[cut] == '\n') ++cut;
  s.erase(0, cut);
  if (!multiLine) s.clear();
  return line;
}

int LinesInText(const std::string& s, bool multiLine) {
  return multiLine ? 1 + NumChar('\r', s) : 1;
}

// ---- characters ----

std::string DoubleToSingleChar(char c, const std::string& s) {
  if (s.find(c) == std::string::npos) return s;
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != c) {
      out.push_back(s[i]);
    } else if (i + 1 < s.size() && s[i + 1] == c) {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

// Finds the first c that is not part of a doubled pair and returns the 1-based position of its
// run's last character, also stored in pos. With c as '"', a""b"c gives 5; when none is found,
// both are 0.
int SinglePos(char c, const std::string& s, int& pos) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    if (s[i] != c) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end + 1 < n && s[end + 1] == c) ++end;
    // an odd run leaves its last character unpaired; the text's last character is always single
    if ((end - i + 1) % 2 == 1 || end + 1 == n) {
      pos = static_cast<int>(end) + 1;
      return pos;
    }
    i = end + 1;
  }
  pos = 0;
  return 0;
}

int NumSingleChar(char c, std::string s) {
  int count = 0;
  int pos = 0;
  // Each find erases the text through that character, so the next search starts after it.
  while (SinglePos(c, s, pos) > 0) {
    ++count;
    s.erase(0, static_cast<size_t>(pos));
  }
  return count;
}

int NumChar(char c, const std::string& s) {
  int n = 0;
  for (char x : s)
    if (x == c) ++n;
  return n;
}

void StringToPassword(std::string& s, char passwordChar) {
  for (char& c : s) c = passwordChar;
}

void OemToString(std::string& s) {
  // Code page 852 (the OEM page of Polish systems) to 1250; the box-drawing characters, which
  // 1250 lacks, become their nearest plain characters.
  static constexpr std::array<unsigned char, 128> kOemToAnsi = {
      199, 252, 233, 226, 228, 249, 230, 231, 179, 235, 213, 245, 238, 143, 196, 198, 201, 197, 229,
      244, 246, 188, 190, 140, 156, 214, 220, 141, 157, 163, 215, 232, 225, 237, 243, 250, 165, 185,
      142, 158, 202, 234, 172, 159, 200, 186, 171, 187, '#', '#', '#', '|', '+', 193, 194, 204, 170,
      '+', '|', '+', '+', 175, 191, '+', '+', '+', '+', '+', '-', '+', 195, 227, '+', '+', '+', '+',
      '+', '-', '+', 164, 240, 208, 207, 203, 239, 210, 205, 206, 236, '+', '+', '#', '_', 222, 217,
      '#', 211, 223, 212, 209, 241, 242, 138, 154, 192, 218, 224, 219, 253, 221, 254, 180, 173, 189,
      178, 161, 162, 167, 247, 184, 176, 168, 255, 251, 216, 248, '#', 160,
  };
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 128 up are looked up at b - 128; lower bytes stay as they are.
    if (b >= 128) c = static_cast<char>(kOemToAnsi[b - 128]);
  }
}

char LowCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first letter at the start and after each terminator (blank, apostrophe, comma, hyphen,
// period) is upper-cased, and the rest are lower-cased: "o'neil-SMITH" gives "O'Neil-Smith".
std::string ShiftCase(const std::string& name) {
  std::string result;
  result.reserve(name.size());
  const int len = static_cast<int>(name.size());
  bool first = true;
  for (int i = 1; i <= len; ++i) {
    char c = name[static_cast<size_t>(i - 1)];
    if (InSet(Terminators, c)) {
      first = true;
    } else if (first) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      first = false;
    } else {
      c = LowCase(c);
    }
    result.push_back(c);
    // "McDonald", and roman numerals at the end ("III") keep their capitals
    const size_t mc = result.find(" Mc");
    if (result == "Mc" || (mc != std::string::npos && static_cast<int>(mc) + 3 == i && i > 2))
      first = true;
    // Only the last three positions look for a trailing " I" or " II".
    if (i > len - 3) {
      const size_t n = result.size();
      if ((n >= 2 && result.compare(n - 2, 2, " I") == 0) ||
          (n >= 3 && result.compare(n - 3, 3, " II") == 0))
        first = true;
    }
  }
  return result;
}

// ---- searching and tokens ----

int CharPos(char c, const std::string& s) {
  const size_t p = s.find(c);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int VarCharPos(char c, const std::string& s, int& pos) {
  const int p = CharPos(c, s);
  if (p > 0) pos = p;
  return p;
}

int VarPos(const std::string& sub, const std::string& s, int& pos) {
  pos = posOf(sub, s);
  return pos;
}

int FIPos(const std::string& sub, const std::string& s) {
  return posOf(sub, UpperCase(s));
}

// Returns the text before the first separator and removes it together with the separator: "a,b"
// with "," returns "a" and leaves "b". A missing or empty separator returns "" and leaves s
// unchanged.
std::string GetToken(std::string& s, const std::string& separator) {
  const int p = posOf(separator, s);
  if (p == 0) return "";
  std::string token = s.substr(0, static_cast<size_t>(p - 1));
  s.erase(0, static_cast<size_t>(p));
  return token;
}

// A quote is counted before its own test, so characters inside double quotes are skipped, and a
// quote in the set is found only where it closes a quoted run. When nothing is found, pos is -1
// and null is returned.
char FirstChar(const TCharSet& set, const std::string& s, int& pos) {
  int quotes = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') ++quotes;
    if (InSet(set, s[i]) && quotes % 2 == 0) {
      pos = static_cast<int>(i) + 1;
      return s[i];
    }
  }
  pos = -1;
  return null;
}

// Returns the 1-based position of the first ")" at which closings equal the openings so far, or 0:
// "(a(b))c" gives 6.
int ClosingParenthesis(const std::string& s) {
  int open = 0;
  int close = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') ++open;
    if (s[i] == ')') {
      ++close;
      if (close == open) return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

std::string StripLogicSpaces(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  bool quoted = false;
  for (char c : s) {
    if (c == '"') quoted = !quoted;
    if (c == ' ' && !quoted) continue;
    out.push_back(c);
  }
  return out;
}
