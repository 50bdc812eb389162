/*
 * Holds one directory descriptor, fd_, whose flock is the lock; -1 means none. Lock opens a fresh
 * descriptor and flocks it without waiting, retrying when a signal interrupts. Moves hand the
 * descriptor over and leave -1 behind, so only one object ever closes it. Holds compares device
 * and inode numbers.
 */
#include "platform/dirlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

DirectoryLock::~DirectoryLock() {
  Unlock();
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    Unlock();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DirectoryLock::Result DirectoryLock::Lock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A missing path, a non-directory or a refused open all land here.
  if (fd < 0) return Result::Unsupported;
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    // errno is read before close, which may overwrite it. Only EWOULDBLOCK means another holder;
    // any other error is Unsupported.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Result::Busy : Result::Unsupported;
  }
  // Locking the directory already held returns Busy, because the new descriptor conflicts with the
  // old one.
  Unlock();
  fd_ = fd;
  return Result::Locked;
}

void DirectoryLock::Unlock() {
  // Closing the only descriptor of its open file description releases the flock.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

bool DirectoryLock::Holds(const std::string& path) const {
  struct stat held, named;
  // stat follows links, so another path or a link to the held directory also counts.
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
