/*
 * Stands in for a second running copy of the program. The constructor forks a child that tries to
 * flock the directory, reports '1' or '0' over one pipe, then blocks reading a second pipe. The
 * destructor closes the parent's end of that pipe, which ends the child and its lock, and reaps
 * it.
 */
#include "tests/support/lockholder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/dirlock.h"

LockHolderProcess::LockHolderProcess(const std::string& nativeDir) {
  int ready[2], release[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  if (::pipe2(release, O_CLOEXEC) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  const char* dir = nativeDir.c_str();
  child_ = ::fork();
  if (child_ == 0) {
    // Only async-signal-safe calls here: the test process has threads.
    // Nothing of the parent's stays open here: its own directory locks go when it lets them go.
    const unsigned a = static_cast<unsigned>(std::min(ready[1], release[0]));
    const unsigned b = static_cast<unsigned>(std::max(ready[1], release[0]));
    ::close_range(3, a - 1, 0);
    ::close_range(a + 1, b - 1, 0);
    ::close_range(b + 1, ~0U, 0);
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    char c;
    // The child's copy of release[1] was closed above, so read returns 0 only once the parent
    // closes release_; had it stayed open, the child would never end.
    while (::read(release[0], &c, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  char ok = '0';
  if (child_ > 0 && ::read(ready[0], &ok, 1) == 1) locked_ = ok == '1';
  ::close(ready[0]);
}

LockHolderProcess::~LockHolderProcess() {
  // Closing first lets the child's read end so waitpid can return; in the other order the
  // destructor would wait forever.
  if (release_ >= 0) ::close(release_);
  if (child_ > 0) ::waitpid(child_, nullptr, 0);
}

bool DirectoryLockFree(const std::string& nativeDir) {
  DirectoryLock probe;
  return probe.Lock(nativeDir) == DirectoryLock::Result::Locked;
}
