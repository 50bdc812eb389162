// The markup as text: colour and number readers of the renderer, tag stripping, search
// highlighting and the embedded controls' attributes.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "gridbase/EsgHTMLE.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"

namespace {
size_t upperFind(const std::string& upperSub, const std::string& s, size_t from = 0) {
  return UpperCase(s).find(upperSub, from);
}

// The attribute value of a tag: the text between the first two double quotes after name.
std::string quotedAfter(const std::string& tag, const std::string& upperName) {
  const size_t at = upperFind(upperName, tag);
  if (at == std::string::npos) return {};
  const size_t q1 = tag.find('"', at + upperName.size());
  if (q1 == std::string::npos) return {};
  const size_t q2 = tag.find('"', q1 + 1);
  if (q2 == std::string::npos) return {};
  return tag.substr(q1 + 1, q2 - q1 - 1);
}

struct TControlTag {
  size_t start = 0;  // the "<"
  size_t end = 0;    // the ">"
  std::string type, id, value, width, prop, maxlen;
};

// Every control tag in order; a tag without its ">" ends the walk.
template <class F>
void forEachControl(const std::string& s, F&& f) {
  const std::string up = UpperCase(s);
  size_t at = up.find("<CONTROL ");
  while (at != std::string::npos) {
    const size_t close = s.find('>', at);
    if (close == std::string::npos) return;
    TControlTag t;
    t.start = at;
    t.end = close;
    ParseControl(s.substr(at + 1, close - at - 1), t.type, t.id, t.value, t.width, t.prop,
                 t.maxlen);
    if (!f(t)) return;
    at = up.find("<CONTROL ", close);
  }
}

// One attribute of the control with that ID; empty when no control has the ID.
std::string controlAttribute(const std::string& s, const std::string& ID,
                             std::string TControlTag::*field) {
  std::string result;
  forEachControl(s, [&](const TControlTag& t) {
    if (t.id != ID) return true;
    result = t.*field;
    return false;
  });
  return result;
}

bool editableType(const std::string& type) {
  return type != "BUTTON" && type != "CHECK" && type != "RADIO";
}

// Tag removal: a "<" without a ">" after it keeps the rest of the text as it is.
std::string removeTags(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const size_t lt = s.find('<', i);
    if (lt == std::string::npos) {
      out.append(s, i, std::string::npos);
      break;
    }
    out.append(s, i, lt - i);
    const size_t gt = s.find('>', lt);
    if (gt == std::string::npos) {
      out.append(s, lt, std::string::npos);
      break;
    }
    i = gt + 1;
  }
  return out;
}

// The upper case of each byte as UpperCase gives it; a byte whose upper case is no single byte
// stays as it is, so that positions in the upper-cased text are those of the text.
const std::array<char, 256>& upperTable() {
  static const auto table = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const std::string u = UpperCase(std::string(1, static_cast<char>(b)));
      t[static_cast<size_t>(b)] = u.size() == 1 ? u[0] : static_cast<char>(b);
    }
    return t;
  }();
  return table;
}

char upperByte(char c) {
  return upperTable()[static_cast<unsigned char>(c)];
}

std::string upperBytes(const std::string& s) {
  const std::array<char, 256>& up = upperTable();
  std::string r(s);
  for (char& c : r) c = up[static_cast<unsigned char>(c)];
  return r;
}

// Every occurrence of upperPattern (compared in upper case; it ends with ">") removed as the
// leftmost one again and again would remove it, also one that a removal brings together: one
// pass over the text, looking back at each ">".
std::string removeEvery(const std::string& upperPattern, const std::string& s) {
  const std::array<char, 256>& up = upperTable();
  const size_t m = upperPattern.size();
  std::string r;
  r.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const size_t gt = s.find('>', i);
    if (gt == std::string::npos) {
      r.append(s, i, std::string::npos);
      break;
    }
    r.append(s, i, gt + 1 - i);
    i = gt + 1;
    // No earlier end was a whole pattern, so one ending here is the leftmost there is.
    if (r.size() < m) continue;
    const size_t from = r.size() - m;
    size_t j = 0;
    while (j < m && up[static_cast<unsigned char>(r[from + j])] == upperPattern[j]) ++j;
    if (j == m) r.resize(from);
  }
  return r;
}

// Walks the markup as the position mapping counts it: from a "<" to the next ">" no character is
// text, also when no ">" follows. Asked for places in order, it never walks back.
class TTextWalker {
 public:
  explicit TTextWalker(const std::string& s) : s_(s), lt_(std::min(s.find('<'), s.size())) {}
  // The markup place of plain position i (from 1): right behind the text character before it,
  // in front of any tag there; npos when the markup has too few text characters.
  size_t PlaceOf(size_t i) {
    if (i == 1) return 0;
    const size_t target = i - 1;
    while (count_ < target) {
      if (pos_ >= s_.size()) return std::string::npos;
      if (inTag_) {
        const size_t gt = s_.find('>', pos_);
        if (gt == std::string::npos) return std::string::npos;
        pos_ = gt + 1;
        inTag_ = false;
        continue;
      }
      // The next "<" is looked for once however many places lie before it.
      if (lt_ < pos_) {
        lt_ = s_.find('<', pos_);
        if (lt_ == std::string::npos) lt_ = s_.size();
      }
      const size_t lt = lt_;
      const size_t need = target - count_;
      if (lt - pos_ >= need) {
        pos_ += need;
        count_ = target;
        break;
      }
      count_ += lt - pos_;
      pos_ = lt;
      if (lt < s_.size()) {
        inTag_ = true;
        ++pos_;
      }
    }
    return count_ == target ? pos_ : std::string::npos;
  }

 private:
  const std::string& s_;
  size_t pos_ = 0;    // the markup is walked up to here
  size_t count_ = 0;  // text characters before pos_
  bool inTag_ = false;
  size_t lt_;  // the first "<" at or after pos_ (the size when none), when not below pos_
};

// Highlighting that maps every plain position through the markup as marked so far.
std::string hiLightMapped(const std::string& s, const std::string& h, const std::string& tag,
                          bool DoCase) {
  const std::string plain = HTMLStripAll(s);
  const int n = static_cast<int>(h.size());
  std::string r = s;
  int k = 0;
  PosFrom(h, plain, 0, DoCase, k);
  while (k > 0) {
    int open = StripPos2HTMLPos(r, k);
    if (open <= 0) break;
    const std::string closeTag = "</" + tag + ">";
    if (r.compare(static_cast<size_t>(open - 1), closeTag.size(), closeTag) == 0)
      open += static_cast<int>(closeTag.size());
    r.insert(static_cast<size_t>(open - 1), "<" + tag + ">");
    const int close = StripPos2HTMLPos(r, k + n);
    if (close <= 0) break;
    r.insert(static_cast<size_t>(close - 1), "</" + tag + ">");
    PosFrom(h, plain, k + n - 1, DoCase, k);
  }
  return r;
}
}  // namespace

// ---- colours and numbers ----

TColor Text2Color(const std::string& s) {
  static const std::pair<const char*, TColor> table[] = {
      {"clred", clRed},
      {"clblack", clBlack},
      {"clblue", clBlue},
      {"clgreen", clGreen},
      {"claqua", clAqua},
      {"clyellow", clYellow},
      {"clfuchsia", clFuchsia},
      {"clwhite", clWhite},
      {"cllime", clLime},
      {"clsilver", clSilver},
      {"clgray", clGray},
      {"clolive", clOlive},
      {"clnavy", clNavy},
      {"clpurple", clPurple},
      {"clteal", clTeal},
      {"clmaroon", clMaroon},
      {"clbackground", clBackground},
      {"clactivecaption", clActiveCaption},
      {"clinactivecaption", clInactiveCaption},
      {"clmenu", clMenu},
      {"clwindow", clWindow},
      {"clwindowframe", clWindowFrame},
      {"clmenutext", clMenuText},
      {"clwindowtext", clWindowText},
      {"clcaptiontext", clCaptionText},
      {"clactiveborder", clActiveBorder},
      {"clinactiveborder", clInactiveBorder},
      {"clappworkspace", clAppWorkSpace},
      {"clhighlight", clHighlight},
      {"clhighlighttext", clHighlightText},
      {"clbtnface", clBtnFace},
      {"clbtnshadow", clBtnShadow},
      {"clgraytext", clGrayText},
      {"clbtntext", clBtnText},
      {"clinactivecaptiontext", clInactiveCaptionText},
      {"clbtnhighlight", clBtnHighlight},
      {"cl3ddkshadow", cl3DDkShadow},
      {"cl3dlight", cl3DLight},
      {"clinfotext", clInfoText},
      {"clinfobk", clInfoBk},
  };
  for (const auto& [name, value] : table)
    if (s == name) return value;
  return clBlack;
}

int HexVal(const std::string& s) {
  if (s.size() < 2) return 0;
  auto digit = [](char c) {
    const int code = static_cast<unsigned char>(c);
    return code >= 'A' ? code - 55 : code - 48;
  };
  return 16 * digit(s[0]) + digit(s[1]);
}

TColor Hex2Color(const std::string& s) {
  auto pair = [&](size_t at) { return at < s.size() ? HexVal(s.substr(at, 2)) : 0; };
  const long long v =
      static_cast<long long>(pair(5)) * 65536 + static_cast<long long>(pair(3)) * 256 + pair(1);
  // Digits outside 0-9 and A-F give no RGB colour; keep the value an RGB one all the same.
  return static_cast<TColor>(v & 0xFFFFFF);
}

int IPos(const std::string& sub, const std::string& s) {
  const size_t p = UpperCase(s).find(UpperCase(sub));
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int IStrToInt(const std::string& s) {
  size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (s[i] == '-' || s[i] == '+') {
    negative = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  long long v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      break;
    v = v * base + d;
    if (v > INT_MAX) v = INT_MAX;
  }
  return static_cast<int>(negative ? -v : v);
}

int VarIPos(const std::string& sub, const std::string& s, int& pos) {
  const size_t p = UpperCase(s).find(sub);
  pos = p == std::string::npos ? 0 : static_cast<int>(p) + 1;
  return pos;
}

bool TagReplaceString(const std::string& search, const std::string& replacement, std::string& s) {
  if (search.empty()) return false;
  const size_t p = upperFind(UpperCase(search), s);
  if (p == std::string::npos) return false;
  s.replace(p, search.size(), replacement);
  return true;
}

// ---- markup text ----

std::string UnFixMarkup(const std::string& s) {
  // One pass, so that what an entity gives back is not read again ("&amp;quot;" is "&quot;").
  static const std::pair<const char*, char> entities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    bool decoded = false;
    for (const auto& [name, ch] : entities) {
      if (s.compare(i, std::strlen(name), name) == 0) {
        r += ch;
        i += std::strlen(name);
        decoded = true;
        break;
      }
    }
    if (!decoded) r += s[i++];
  }
  return r;
}

// Each "<#" loses its "<" and the first ">" after it that no earlier one took; a "<" and a "#"
// that meet where a ">" went make one more. One pass, however many there are.
std::string DBTagStrip(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  size_t open = 0;  // the ">"s still to drop
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool hashNext = i + 1 < s.size() && s[i + 1] == '#';
    if (c == '<' && hashNext) {
      ++open;
      continue;
    }
    if (c == '>' && open > 0) {
      --open;
      if (hashNext && !r.empty() && r.back() == '<') {
        r.pop_back();
        ++open;
      }
      continue;
    }
    r += c;
  }
  return r;
}

std::string CRLFStrip(const std::string& s, bool lineBreak) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    if (c == '\n') continue;
    if (c == '\r') {
      if (lineBreak) r += "<BR>";
      continue;
    }
    r += c;
  }
  return r;
}

void ParseControl(const std::string& s, std::string& ControlType, std::string& ControlID,
                  std::string& ControlValue, std::string& ControlWidth, std::string& ControlProp,
                  std::string& ControlLen) {
  ControlType = UpperCase(quotedAfter(s, "TYPE="));
  ControlWidth = quotedAfter(s, "WIDTH=");
  ControlID = quotedAfter(s, "ID=");
  ControlValue = UnFixMarkup(quotedAfter(s, "VALUE="));
  ControlProp = quotedAfter(s, "PROP=");
  ControlLen = quotedAfter(s, "MAXLEN=");
}

std::string ConvertToPassword(const std::string& s) {
  return std::string(s.size(), '*');
}

bool DirExists(const std::string& name) {
  if (name.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(ResolveFileName(name), ec);
}

// ---- helpers on the markup as text ----

std::string HTMLStrip(const std::string& s) {
  // Each "<BR>" and "<HR>" becomes a line break in one pass: a replaced tag cannot make another.
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<' && i + 3 < s.size() && s[i + 3] == '>' && upperByte(s[i + 2]) == 'R' &&
        (upperByte(s[i + 1]) == 'B' || upperByte(s[i + 1]) == 'H')) {
      r += "\r\n";
      i += 3;
    } else {
      r += s[i];
    }
  }
  return removeTags(r);
}

std::string HTMLStripAll(const std::string& s) {
  return removeTags(s);
}

int StripPos2HTMLPos(const std::string& s, int i) {
  int counter = 1;
  bool inTag = false;
  for (size_t k = 0; k < s.size(); ++k) {
    if (counter == i) return static_cast<int>(k) + 1;
    if (s[k] == '<') inTag = true;
    if (!inTag) ++counter;
    if (s[k] == '>') inTag = false;
  }
  return counter == i ? static_cast<int>(s.size()) + 1 : 0;
}

int PosFrom(const std::string& sub, const std::string& s, int start, bool DoCase, int& res) {
  res = 0;
  if (sub.empty()) return 0;
  const size_t from = start <= 0 ? 0 : static_cast<size_t>(start);
  if (from >= s.size()) return 0;
  const size_t p = DoCase ? s.find(sub, from) : UpperCase(s).find(UpperCase(sub), from);
  if (p != std::string::npos) res = static_cast<int>(p) + 1;
  return res;
}

std::string HiLight(const std::string& s, const std::string& h, const std::string& tag,
                    bool DoCase) {
  if (h.empty()) return s;
  // A tag name holding "<" or ">" changes which characters of the markup count as text once it
  // is inserted: such marks are placed one by one, mapping each through the marked markup.
  if (tag.find_first_of("<>") != std::string::npos) return hiLightMapped(s, h, tag, DoCase);
  // The plain text, upper-cased in place when case does not count.
  std::string seek = HTMLStripAll(s);
  if (!DoCase) {
    const std::array<char, 256>& up = upperTable();
    for (char& c : seek) c = up[static_cast<unsigned char>(c)];
  }
  const std::string needle = DoCase ? h : upperBytes(h);
  const std::string openTag = "<" + tag + ">";
  const std::string closeTag = "</" + tag + ">";
  const size_t n = needle.size();
  // The hits, each behind the one before; the plain text goes before the result is made, so that
  // the result takes its room.
  std::vector<size_t> hits;
  for (size_t at = seek.find(needle); at != std::string::npos;
       at = at + n < seek.size() ? seek.find(needle, at + n) : std::string::npos)
    hits.push_back(at);
  std::string().swap(seek);
  TTextWalker walker(s);
  // The marks go in at places that never move backwards, so the result is built front to back;
  // what was inserted at the place reached last is the tail of r.
  std::string r;
  r.reserve(s.size() + hits.size() * (openTag.size() + closeTag.size()));
  size_t copied = 0;           // the markup is in r up to here
  bool marksAtCopied = false;  // r ends with marks inserted at that place
  const auto copyTo = [&](size_t place) {
    if (place > copied) {
      r.append(s, copied, place - copied);
      copied = place;
      marksAtCopied = false;
    }
  };
  for (const size_t hit : hits) {
    const size_t k = hit + 1;
    size_t open = walker.PlaceOf(k);
    if (open == std::string::npos) break;
    copyTo(open);
    // A hit right behind the last one opens after that one's end tag; at a place without marks
    // the markup's own end tag there counts the same.
    if (!marksAtCopied && s.compare(open, closeTag.size(), closeTag) == 0) {
      copyTo(open + closeTag.size());
    }
    r += openTag;
    marksAtCopied = true;
    const size_t close = walker.PlaceOf(k + n);
    if (close == std::string::npos) break;
    copyTo(close);
    r += closeTag;
    marksAtCopied = true;
  }
  copyTo(s.size());
  return r;
}

std::string UnHiLight(const std::string& s, const std::string& tag) {
  const std::string t = UpperCase(tag);
  return removeEvery("</" + t + ">", removeEvery("<" + t + ">", s));
}

std::string FixMarkup(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    switch (s[i]) {
      case '&':
        // Every "&", also one that begins an entity: the value comes back as it was typed.
        r += "&amp;";
        break;
      case '"':
        r += "&quot;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      default:
        r += s[i];
    }
  }
  return r;
}

bool HasHTMLControl(const std::string& s) {
  return IPos("<CONTROL", s) > 0;
}

std::string GetNextControlID(const std::string& s, const std::string& ID) {
  bool armed = ID.empty();
  std::string result;
  forEachControl(s, [&](const TControlTag& t) {
    if (armed && editableType(t.type)) {
      result = t.id;
      return false;
    }
    if (t.id == ID) armed = true;
    return true;
  });
  return result;
}

std::string GetControlValue(const std::string& s, const std::string& ID) {
  return controlAttribute(s, ID, &TControlTag::value);
}

std::string GetControlProp(const std::string& s, const std::string& ID) {
  return controlAttribute(s, ID, &TControlTag::prop);
}

int GetControlMaxLen(const std::string& s, const std::string& ID) {
  int result = 0;
  forEachControl(s, [&](const TControlTag& t) {
    if (t.id != ID) return true;
    result = IStrToInt(t.maxlen);
    return false;
  });
  return result;
}

bool SetControlValue(std::string& s, const std::string& ID, const std::string& Value) {
  bool found = false;
  forEachControl(s, [&](const TControlTag& t) {
    if (t.id != ID) return true;
    std::string tag = "<CONTROL ID=\"" + t.id + "\" VALUE=\"" + FixMarkup(Value) + "\" WIDTH=\"" +
                      t.width + "\" TYPE=\"" + t.type + "\"";
    if (!t.prop.empty()) tag += " PROP=\"" + t.prop + "\"";
    if (!t.maxlen.empty()) tag += " MAXLEN=\"" + t.maxlen + "\"";
    tag += ">";
    s = s.substr(0, t.start) + tag + s.substr(t.end + 1);
    found = true;
    return false;
  });
  return found;
}
