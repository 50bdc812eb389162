#include "zorpi/calllog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "zorpi/datafile.h"
#include "zorpi/simcontrol.h"

namespace zorpi {
namespace {

constexpr size_t kMaxLoggedLines = 256;
constexpr size_t kMaxLoggedBytes = 64 << 10;
constexpr off_t kRotateAt = 8 << 20;

// Only the beginning of a file goes into the log: a goods file may hold megabytes.
bool ReadDataPrefix(const std::string& name, std::string& bytes) {
  std::FILE* f = std::fopen(DataPath(name).c_str(), "rb");
  if (!f) return false;
  bytes.resize(kMaxLoggedBytes);
  bytes.resize(std::fread(bytes.data(), 1, kMaxLoggedBytes, f));
  std::fclose(f);
  return true;
}

std::string BaseName(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Request files of the modem password change carry the new password in their data line.
bool CarriesPassword(std::string_view name) {
  return SameName(BaseName(name), "modhaslo.in");
}

bool IsKonfig(std::string_view name) {
  const std::string base = BaseName(name);
  return base.size() >= 7 && SameName(std::string_view(base).substr(0, 7), "KONFIG.");
}

}  // namespace

std::string MaskKonfigLine(std::string_view line) {
  std::string_view port;
  if (!FieldOf(line, 2, port)) return std::string(line);
  const size_t mux = port.find(":MUX");
  if (mux == std::string_view::npos || mux + 4 >= port.size()) return std::string(line);
  const char kind = port[mux + 4];
  const int piece = kind == '2' ? 1 : kind == '5' ? 4 : -1;
  std::string_view modem;
  if (piece < 0 || !FieldOf(line, 5, modem)) return std::string(line);
  const size_t fieldStart = static_cast<size_t>(modem.data() - line.data());
  size_t start = 0;
  for (int i = 0; i < piece; ++i) {
    const size_t colon = modem.find(':', start);
    if (colon == std::string_view::npos) return std::string(line);
    start = colon + 1;
  }
  size_t end = modem.find(':', start);
  if (end == std::string_view::npos) end = modem.size();
  std::string out(line);
  out.replace(fieldStart + start, end - start, "********");
  return out;
}

CallLogEntry::CallLogEntry(std::string_view function) {
  text_ = "@call ";
  text_ += function;
  text_ += '\n';
}

void CallLogEntry::Arg(std::string_view text) {
  text_ += "arg=";
  text_ += text;
  text_ += '\n';
}

void CallLogEntry::File(const std::string& name) {
  text_ += "@file " + name + "\n";
  std::string bytes;
  if (name.empty() || !ReadDataPrefix(name, bytes)) {
    text_ += "@missing\n";
    return;
  }
  const bool konfig = IsKonfig(name);
  const bool secret = CarriesPassword(name);
  const auto lines = SplitLines(bytes);
  size_t n = 0;
  for (std::string_view l : lines) {
    if (n++ == kMaxLoggedLines || (bytes.size() == kMaxLoggedBytes && n == lines.size())) {
      text_ += "@more\n";
      break;
    }
    text_ += "  ";
    if (konfig)
      text_ += MaskKonfigLine(l);
    else if (secret && !l.empty() && l[0] == '$')
      text_ += "$********";
    else
      text_ += l;
    text_ += '\n';
  }
}

void CallLogEntry::Append(int result) {
  text_ += "result=" + std::to_string(result) + "\n@end\n";
  const std::string dir = zorpisim::StateDir();
  if (!zorpisim::EnsureDir(dir)) return;
  const std::string path = dir + "/" + zorpisim::kCallLog;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && st.st_size > kRotateAt)
    std::rename(path.c_str(), (path + ".1").c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, text_.data(), text_.size());
  (void)written;
  ::close(fd);
}

}  // namespace zorpi
