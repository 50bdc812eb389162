#include "zorpi/calllog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/regularfile.h"
#include "zorpi/datafile.h"
#include "zorpi/simcontrol.h"

namespace zorpi {
namespace {

constexpr size_t kMaxLoggedLines = 256;
constexpr size_t kMaxLoggedBytes = 64 << 10;
constexpr off_t kRotateAt = 8 << 20;

// Only the beginning of a file goes into the log: a goods file may hold megabytes.
bool ReadDataPrefix(const std::string& name, std::string& bytes) {
  return ReadRegularFileHead(name, kMaxLoggedBytes, bytes);
}

std::string BaseName(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// How the lines of a file are masked, by the data set the file is named after (whatever its
// extension, so backups and the cash server's copies too).
enum class Secret { None, Konfig, EveryDataLine, ThirdDataLine, CashierPassword, Pin };

Secret SecretOf(std::string_view name) {
  std::string stem = BaseName(name);
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  if (SameName(stem, "KONFIG")) return Secret::Konfig;
  if (SameName(stem, "modhaslo")) return Secret::EveryDataLine;  // the new modem password
  if (SameName(stem, "ustdod")) return Secret::ThirdDataLine;    // the register's access password
  if (SameName(stem, "rkasjer")) return Secret::CashierPassword;
  if (SameName(stem, "modkonf")) return Secret::Pin;
  return Secret::None;
}

constexpr const char* kMask = "********";

// Field n (from 1) of a TAB-separated line replaced by the mask.
std::string MaskField(std::string_view line, int n) {
  std::string_view field;
  if (!FieldOf(line, n, field)) return std::string(line);
  std::string out(line);
  out.replace(static_cast<size_t>(field.data() - line.data()), field.size(), kMask);
  return out;
}

bool ContainsNoCase(std::string_view text, std::string_view what) {
  for (size_t i = 0; i + what.size() <= text.size(); ++i)
    if (SameName(text.substr(i, what.size()), what)) return true;
  return false;
}

// The connection kind digit after "MUX" in the port field, as the library reads it; 0 when
// there is none.
char KindOf(std::string_view port) {
  for (size_t i = 0; i + 4 <= port.size(); ++i)
    if (SameName(port.substr(i, 3), "MUX")) return port[i + 3];
  return 0;
}

}  // namespace

std::string MaskKonfigLine(std::string_view line) {
  std::string_view port, modem;
  if (!FieldOf(line, 5, modem)) return std::string(line);
  FieldOf(line, 2, port);
  const char kind = KindOf(port);
  const int piece = kind == '2' ? 1 : kind == '5' ? 4 : -1;
  // A field 5 of any other shape may still hold a password: it goes whole.
  if (piece < 0) return MaskField(line, 5);
  const size_t fieldStart = static_cast<size_t>(modem.data() - line.data());
  size_t start = 0;
  for (int i = 0; i < piece; ++i) {
    const size_t colon = modem.find(':', start);
    if (colon == std::string_view::npos) return MaskField(line, 5);
    start = colon + 1;
  }
  size_t end = modem.find(':', start);
  if (end == std::string_view::npos) end = modem.size();
  std::string out(line);
  out.replace(fieldStart + start, end - start, kMask);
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

void CallLogEntry::File(const std::string& name, std::string_view dataSet) {
  text_ += "@file " + name + "\n";
  std::string bytes;
  if (name.empty() || !ReadDataPrefix(name, bytes)) {
    text_ += "@missing\n";
    return;
  }
  Secret secret = SecretOf(dataSet);
  if (secret == Secret::None) secret = SecretOf(name);
  const auto lines = SplitLines(bytes);
  size_t n = 0, dataLines = 0;
  for (std::string_view l : lines) {
    if (n++ == kMaxLoggedLines || (bytes.size() == kMaxLoggedBytes && n == lines.size())) {
      text_ += "@more\n";
      break;
    }
    const bool data = !l.empty() && l[0] == '$';
    dataLines += data;
    text_ += "  ";
    if (secret == Secret::Konfig)
      text_ += MaskKonfigLine(l);
    else if (data && (secret == Secret::EveryDataLine ||
                      (secret == Secret::ThirdDataLine && dataLines == 3)))
      text_ += std::string("$") + kMask;
    else if (data && secret == Secret::CashierPassword)
      text_ += MaskField(l, 3);
    else if (secret == Secret::Pin && ContainsNoCase(l, "+CPIN") && l.rfind('=') != l.npos)
      text_ += std::string(l.substr(0, l.rfind('=') + 1)) + kMask;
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
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kRotateAt)
    std::rename(path.c_str(), (path + ".1").c_str());
  const int fd = zorpisim::OpenOwnFile(path, O_WRONLY | O_APPEND);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, text_.data(), text_.size());
  (void)written;
  ::close(fd);
}

}  // namespace zorpi
