#include "platform/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/fileutils.h"

namespace {

// wholeOnly: a file longer than maxBytes is refused; otherwise its first maxBytes are read.
TRegularFileRead ReadFile(const std::string& path, std::size_t maxBytes, bool wholeOnly,
                          std::string& out) {
  // Non-blocking, so that opening a FIFO without a writer returns at once; the type is taken
  // from the opened descriptor, so the name cannot be swapped between the check and the read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? TRegularFileRead::Missing
                                               : TRegularFileRead::Refused;
  struct TCloser {
    int fd;
    ~TCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return TRegularFileRead::Refused;
  const bool longer = static_cast<std::uintmax_t>(st.st_size) > maxBytes;
  if (longer && wholeOnly) return TRegularFileRead::Refused;
  // The file may grow while it is read: one byte past the limit tells.
  std::string data(longer ? maxBytes + 1 : static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t have = 0;
  while (true) {
    if (have == data.size()) {
      if (have > maxBytes) break;
      data.resize(std::min(maxBytes + 1, have + 65536));
    }
    const ssize_t n = ::read(fd, data.data() + have, data.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return TRegularFileRead::Refused;
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes) {
    if (wholeOnly) return TRegularFileRead::Refused;
    have = maxBytes;
  }
  data.resize(have);
  out = std::move(data);
  return TRegularFileRead::Read;
}

}  // namespace

TRegularFileRead ReadRegularFile(const std::string& name, std::size_t maxBytes, std::string& out) {
  return ReadFile(NativePath(name), maxBytes, true, out);
}

TRegularFileRead ReadNativeRegularFile(const std::string& path, std::size_t maxBytes,
                                       std::string& out) {
  return ReadFile(path, maxBytes, true, out);
}

bool ReadRegularFileBytes(const std::string& name, std::size_t maxBytes, std::string& out) {
  return ReadRegularFile(name, maxBytes, out) == TRegularFileRead::Read;
}

bool ReadRegularFileHead(const std::string& name, std::size_t maxBytes, std::string& out) {
  return ReadFile(NativePath(name), maxBytes, false, out) == TRegularFileRead::Read;
}
