#include "platform/filereplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>

#include "platform/fileset.h"
#include "platform/loadaccount.h"
#include "platform/ownfile.h"
#include "platform/written852.h"

std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return {};
  return std::string(buf) + "/" + path;
}

std::string FinalTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n <= 0) return path;
    to.resize(static_cast<size_t>(n));
    path = to[0] == '/' ? to : DirOf(path) + "/" + to;
  }
  return path;
}

namespace {
int (*g_modeCall)(int, mode_t) = ::fchmod;

// The new file takes the mode the old one had. A file system that keeps no modes (FAT, also
// through FUSE) refuses the call for a file of its owner: the file is written as it gives it.
bool KeepMode(int fd, mode_t mode) {
  if (g_modeCall(fd, mode) == 0) return true;
  return errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EINVAL ||
         errno == ENOSYS;
}
}  // namespace

void SetModeCallForTests(int (*call)(int fd, mode_t mode)) {
  g_modeCall = call ? call : ::fchmod;
}

bool SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a directory; the rename is then as durable as they make it.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  ::close(fd);
  return ok;
}

TFileReplacement::TFileReplacement(const std::string& path, unsigned flags)
    : TFileReplacement(path, flags, std::string()) {}

TFileReplacement::TFileReplacement(const std::string& path, unsigned flags, const std::string& temp)
    : target_(flags & ReplaceLink ? path : FinalTarget(path)),
      ownerOnly_(flags & OwnerOnly),
      digest_(flags & Data852 ? std::make_unique<QCryptographicHash>(kContentDigest) : nullptr) {
  if (!temp.empty() && DirOf(temp) != DirOf(target_)) return;
  // The new file keeps the permissions of the one it replaces; a new one gets the umask's. A file
  // for secrets is owner-only before its first byte.
  struct stat old;
  // A link at a name the program makes for itself is looked at, not followed: it is replaced
  // whatever it points to, and the new file owes nothing to the file it pointed to.
  const bool found =
      (flags & ReplaceLink ? ::lstat(target_.c_str(), &old) : ::stat(target_.c_str(), &old)) == 0;
  const bool existed = found && !S_ISLNK(old.st_mode);
  // A directory or a device under the name is not replaced by a file.
  if (existed && !S_ISREG(old.st_mode)) return;
  const mode_t createMode = flags & OwnerOnly ? S_IRUSR | S_IWUSR
                            : existed         ? S_IRUSR | S_IWUSR
                                              : 0666;
  // What killed writes of this file left beside it goes first.
  RemoveStaleOwnFiles(DirOf(target_), BaseOf(target_));
  for (int attempt = 0; attempt < (temp.empty() ? 100 : 1) && fd_ < 0; ++attempt) {
    temp_ = temp.empty() ? OwnFileName(target_, "tmp") : temp;
    OwnFileStep();
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
    if (fd_ < 0 && errno != EEXIST) break;
    // Held from the start; a clean-up that took the name first has it removed.
    if (fd_ >= 0 && !HoldOwnFile(fd_, temp_)) {
      ::close(fd_);
      fd_ = -1;
      errno = EEXIST;
    }
  }
  if (fd_ < 0) {
    temp_.clear();
    return;
  }
  mode_t keep = old.st_mode & 07777;
  // A file its owner could not read was replaced on purpose (the user agreed): what is written
  // now must be the owner's to read and write again.
  if (!(keep & S_IRUSR)) keep |= S_IRUSR | S_IWUSR;
  if (!(flags & OwnerOnly) && existed && keep != (S_IRUSR | S_IWUSR) && !KeepMode(fd_, keep))
    Discard();
}

bool TFileReplacement::SetMode(unsigned mode) {
  if (fd_ < 0) return false;
  if (ownerOnly_ || KeepMode(fd_, static_cast<mode_t>(mode & 07777))) return true;
  Discard();
  return false;
}

TFileReplacement::~TFileReplacement() {
  Discard();
}

void TFileReplacement::Discard() {
  // The caller is told why the write failed, not how the clean-up went.
  const int why = errno;
  // Unlinked while still held, so no clean-up meets it unheld.
  if (!temp_.empty()) {
    OwnFileStep();
    ::unlink(temp_.c_str());
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  finished_ = false;
  temp_.clear();
  errno = why;
}

bool TFileReplacement::Write(std::string_view bytes) {
  if (finished_) return false;
  if (digest_ && fd_ >= 0) {
    const bool letters = std::any_of(bytes.begin(), bytes.end(), [](char c) {
      return c == 0 || static_cast<unsigned char>(c) >= 0x80;
    });
    // Plain ASCII, which needs no memory, is digested only once a letter comes: what was written
    // before it is read back from the new file then.
    if (letters && !letters_ && size_ > 0 && !DigestWritten()) digest_.reset();
    if (digest_ && (letters || letters_))
      digest_->addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    letters_ = letters_ || letters;
    size_ += bytes.size();
    if (head_.size() < kSampleBytes) head_.append(bytes.substr(0, kSampleBytes - head_.size()));
    if (bytes.size() >= kSampleBytes) {
      tail_.assign(bytes.substr(bytes.size() - kSampleBytes));
    } else {
      tail_.append(bytes);
      if (tail_.size() > kSampleBytes) tail_.erase(0, tail_.size() - kSampleBytes);
    }
  }
  while (fd_ >= 0 && !bytes.empty()) {
    OwnFileStep();
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Discard();
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return fd_ >= 0;
}

bool TFileReplacement::DigestWritten() {
  const int fd = ::open(temp_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[65536];
  unsigned long long left = size_;
  while (left > 0) {
    const ssize_t n = ::read(fd, buf, left < sizeof buf ? left : sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    digest_->addData(QByteArrayView(buf, static_cast<qsizetype>(n)));
    left -= static_cast<unsigned long long>(n);
  }
  ::close(fd);
  return left == 0;
}

bool TFileReplacement::Commit() {
  return Finish() && Install() && SyncDirectory(DirOf(target_));
}

bool TFileReplacement::Finish() {
  if (fd_ < 0 || finished_) return false;
  // The descriptor stays open until the rename: it holds the new file.
  if (::fsync(fd_) != 0) {
    Discard();
    return false;
  }
  finished_ = true;
  // Remembered before it takes the name: a kill after the rename finds it known. Bytes every
  // reading takes alike (plain ASCII) need no memory.
  if (digest_ && letters_)
    RememberContentBeforeInstall(digest_->resultView(), size_, ContentSample(head_, tail_, size_));
  return true;
}

bool TFileReplacement::Install() {
  // A file put aside from this name has its note name the file that takes it now.
  if (finished_) NoteRunsFile(target_, temp_);
  if (!finished_ || (OwnFileStep(), ::rename(temp_.c_str(), target_.c_str()) != 0)) {
    Discard();
    return false;
  }
  // The file as it stands at the name now (a rename changes its change time).
  struct stat st {};
  if (::fstat(fd_, &st) == 0) {
    NoteReplacedByProgram(target_, st);
    if (digest_ && letters_) RememberInstalledIn852(st);
  }
  // Synced already: closing it can lose nothing.
  ::close(fd_);
  fd_ = -1;
  finished_ = false;
  temp_.clear();
  return true;
}

bool ReplaceNativeFile(const std::string& path, std::string_view bytes, unsigned flags) {
  TFileReplacement f(path, flags);
  return f.Write(bytes) && f.Commit();
}
