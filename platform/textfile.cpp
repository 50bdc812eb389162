#include "platform/textfile.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/fileutils.h"

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1A') break;
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      pending = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      cur.push_back(c);
      pending = true;
    }
  }
  if (pending) lines.push_back(cur);
  return lines;
}

bool ReadTextLines(const std::string& name, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadFileBytes(name, bytes)) return false;
  lines = SplitTextLines(bytes);
  return true;
}

bool WriteTextLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string out;
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return ReplaceFileBytes(name, out);
}

bool TextFileReader::Open(const std::string& name) {
  pos_ = 0;
  lines_.clear();
  return ReadTextLines(name, lines_);
}

bool TextFileReader::ReadLn(std::string& line) {
  if (pos_ >= lines_.size()) return false;
  line = lines_[pos_++];
  return true;
}

int FindTabs(std::string_view line, std::size_t* at, int max) {
  // Eight bytes are tested at a time: on data-file lines, whose fields are short, a search call
  // per field costs more than the field.
  constexpr uint64_t k7F = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kTabs = 0x0909090909090909ull;
  int n = 0;
  std::size_t i = 0;
  if (max <= 0) return 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= line.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, line.data() + i, 8);
      w ^= kTabs;  // a TAB is now a zero byte
      // 0x80 in exactly the zero bytes.
      for (uint64_t zeros = ~(((w & k7F) + k7F) | w | k7F); zeros != 0; zeros &= zeros - 1) {
        at[n++] = i + static_cast<std::size_t>(std::countr_zero(zeros) / 8);
        if (n == max) return n;
      }
    }
  }
  for (; i < line.size(); ++i)
    if (line[i] == '\t') {
      at[n++] = i;
      if (n == max) break;
    }
  return n;
}
