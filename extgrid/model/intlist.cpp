// The integer list's text form.
#include "extgrid/intlist.h"

#include "platform/sysutils.h"

namespace {
// Comma text: pieces end at a comma or a blank (or any control character); a piece in double
// quotes may hold both, a doubled quote standing for one.
std::vector<std::string> commaPieces(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (i < s.size() && blank(s[i])) ++i;
  while (i < s.size()) {
    std::string piece;
    if (s[i] == '"') {
      ++i;
      while (i < s.size()) {
        if (s[i] == '"') {
          if (i + 1 < s.size() && s[i + 1] == '"') {
            piece += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        piece += s[i++];
      }
    } else {
      while (i < s.size() && s[i] != ',' && !blank(s[i])) piece += s[i++];
    }
    out.push_back(piece);
    while (i < s.size() && blank(s[i])) ++i;
    if (i < s.size() && s[i] == ',') {
      ++i;
      while (i < s.size() && blank(s[i])) ++i;
      if (i == s.size()) out.emplace_back();
    }
  }
  return out;
}
}  // namespace

std::string TIntList::StrValue() const {
  std::string s;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(items_[i]);
  }
  return s;
}

void TIntList::setStrValue(const std::string& Value) {
  const std::vector<std::string> pieces = commaPieces(Value);
  items_.clear();
  for (const std::string& p : pieces) Add(StrToInt(p));
}
