/*
 * Maps the library's data-file names onto the platform's file helpers and splits the bytes it
 * reads into lines and TAB fields. Every write goes through TFileReplacement, which puts the new
 * content in place only on Commit. SplitLines and the field helpers return views into the caller's
 * bytes, so those bytes must outlive them.
 */
#include "zorpi/datafile.h"

#include <algorithm>
#include <cstring>

#include "platform/filereplace.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"

namespace zorpi {

std::string DataPath(const std::string& name) {
  return NativePath(name);
}

bool DataFileExists(const std::string& name) {
  return FileExists(name);
}

bool ReadDataFile(const std::string& name, std::string& bytes) {
  return ReadFileBytes(name, bytes);
}

// A replacement that fails at once is dropped here, so callers need only test for nullptr.
std::unique_ptr<TFileReplacement> CreateDataFile(const std::string& name) {
  auto f = std::make_unique<TFileReplacement>(DataPath(name), ReplaceFlags(name));
  if (f->Failed()) return nullptr;
  return f;
}

bool WriteDataFile(const std::string& name, std::string_view bytes, std::string_view more) {
  TFileReplacement f(DataPath(name), ReplaceFlags(name));
  return f.Write(bytes) && f.Write(more) && f.Commit();
}

bool DeleteDataFile(const std::string& name) {
  return DeleteFile(name);
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  // Bytes after the first Ctrl-Z are ignored.
  const size_t eof = bytes.find('\x1A');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  std::vector<std::string_view> lines;
  lines.reserve(bytes.size() / 48 + 4);
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // Files end their lines with CR LF as a rule: find the LF, then look for lone CRs before it.
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = lf ? lf : end;
    // Example: "A\r\nB\rC\nD" gives A, B, C and D. The CR before the LF is cut off, the lone CR
    // splits B from C, and D counts though nothing ends it.
    const char* lineEnd = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
    // Each lone CR before the LF closes a line of its own; the piece after the last one is the
    // line that the LF or the end of the bytes closes.
    while (const char* cr =
               static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(lineEnd - p)))) {
      lines.emplace_back(p, static_cast<size_t>(cr - p));
      p = cr + 1;
    }
    if (lf || lineEnd > p || stop != lineEnd)
      lines.emplace_back(p, static_cast<size_t>(lineEnd - p));
    p = lf ? lf + 1 : end;
  }
  return lines;
}

// Example: field 2 of "a\tb\tc" is "b". The last field runs to the end of the line; n below 1
// gives false and leaves field untouched.
bool FieldOf(std::string_view line, int n, std::string_view& field) {
  if (n < 1) return false;
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) return false;
    start = tab + 1;
  }
  const size_t tab = line.find('\t', start);
  field = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
  return true;
}

// FindTabs gets the rest of the line from base, and its offsets are added to base, at most 16 per
// round. Example: max 3 on "a\tb\tc\td" fills a, b and "c\td", then returns 4.
int SplitFields(std::string_view line, std::string_view* fields, int max) {
  if (max <= 0) return FieldCount(line);
  int k = 0;
  size_t start = 0;
  size_t tabs[16];
  while (k < max - 1) {
    const int want = std::min(max - 1 - k, 16);
    const size_t base = start;
    const int found = FindTabs(line.substr(base), tabs, want);
    for (int j = 0; j < found; ++j) {
      fields[k++] = line.substr(start, base + tabs[j] - start);
      start = base + tabs[j] + 1;
    }
    if (found < want) {
      fields[k] = line.substr(start);
      return k + 1;
    }
  }
  fields[k] = line.substr(start);
  return k + FieldCount(line.substr(start));  // the TABs of the last field count too
}

int FieldCount(std::string_view line) {
  int count = 1;
  for (char c : line) count += c == '\t';
  return count;
}

// Only ASCII letters are folded, so every other byte must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace zorpi
