// The rich-text reader: one pass over the text with a stack of group states.
#include "extgrid/model/richtext.h"

#include <QString>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/codepage.h"

namespace {
struct Group {
  bool skip = false;  // a destination whose content is no text
  int uc = 1;         // characters that stand in for one "\u" letter
};

bool isSkippedDestination(const std::string& word) {
  static const char* const kSkipped[] = {
      "fonttbl",     "colortbl",  "stylesheet", "info",      "pict",
      "object",      "header",    "footer",     "listtable", "listoverridetable",
      "rsidtbl",     "generator", "xmlnstbl",   "themedata", "datastore",
      "latentstyles"};
  for (const char* s : kSkipped)
    if (word == s) return true;
  return false;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string RichToPlain(const std::string& rtf) {
  std::string out;
  std::vector<Group> stack{Group{}};
  int pendingSkip = 0;  // fallback characters still to drop after a "\u" letter
  const size_t n = rtf.size();
  auto put = [&](char c) {
    if (stack.back().skip) return;
    if (pendingSkip > 0) {
      --pendingSkip;
      return;
    }
    out.push_back(c);
  };
  for (size_t i = 0; i < n;) {
    const char c = rtf[i];
    if (c == '{') {
      stack.push_back(stack.back());
      ++i;
      continue;
    }
    if (c == '}') {
      if (stack.size() > 1) stack.pop_back();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      put(c);
      ++i;
      continue;
    }
    // A control symbol or a control word.
    if (i + 1 >= n) break;
    const char s = rtf[i + 1];
    if (s == '\\' || s == '{' || s == '}') {
      put(s);
      i += 2;
      continue;
    }
    if (s == '\'') {
      const int h = i + 3 < n ? hexValue(rtf[i + 2]) : -1;
      const int l = i + 3 < n ? hexValue(rtf[i + 3]) : -1;
      if (h >= 0 && l >= 0) put(static_cast<char>(h * 16 + l));
      i += 4;
      continue;
    }
    if (s == '*') {
      stack.back().skip = true;
      i += 2;
      continue;
    }
    if (s == '~') {
      put(' ');
      i += 2;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(s))) {
      i += 2;  // other control symbols carry no text
      continue;
    }
    size_t j = i + 1;
    while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
    const std::string word = rtf.substr(i + 1, j - i - 1);
    bool hasParam = false;
    long param = 0;
    if (j < n && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
      size_t k = j + 1;
      while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
      param = std::strtol(rtf.substr(j, k - j).c_str(), nullptr, 10);
      hasParam = true;
      j = k;
    }
    if (j < n && rtf[j] == ' ') ++j;  // the delimiter belongs to the word
    i = j;
    if (word == "par" || word == "line" || word == "row") {
      put('\r');
      put('\n');
    } else if (word == "tab" || word == "cell") {
      put('\t');
    } else if (word == "uc" && hasParam) {
      stack.back().uc = static_cast<int>(param);
    } else if (word == "u" && hasParam) {
      const char16_t cp = static_cast<char16_t>(param < 0 ? param + 65536 : param);
      const std::string b = fromQ(QString(QChar(cp)));
      for (char ch : b) put(ch);
      if (!stack.back().skip) pendingSkip = stack.back().uc;
    } else if (isSkippedDestination(word)) {
      stack.back().skip = true;
    }
  }
  // The closing paragraph mark of the document ends no line of its own.
  while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) out.resize(out.size() - 2);
  return out;
}
