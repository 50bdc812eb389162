#include "platform/textfile.h"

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
