/*
 * Names, recognises, holds and removes the program's own side files next to a target file. Each
 * such name is the target's base behind a leading dot, then a fixed tag, the process id, a
 * counter, a clock reading in hex and a kind. A reader holds one of these files with a shared
 * flock on an open descriptor. Removal takes an exclusive flock and checks that the path still
 * names the same inode before unlinking, so a held file is left in place. OwnFileStep counts down
 * a kill point set by KillAtOwnFileStep and kills the process at that step.
 */
#include "platform/ownfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

const char kTag[] = ".~marbolinex~.";

// True only when the range is non-empty and every character is in chars, so an empty field fails
// the parse.
bool AllOf(const std::string& s, size_t from, size_t to, const char* chars) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (!std::char_traits<char>::find(chars, std::char_traits<char>::length(chars), s[i]))
      return false;
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether path still names the file open at fd.
bool StillNames(int fd, const std::string& path) {
  struct stat byFd, byName;
  return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byName) == 0 && SameFile(byFd, byName);
}

}  // namespace

// For "/d/f.txt" and kind "tmp", this gives "/d/.f.txt", the tag, then pid.counter.clock.tmp; the
// counter keeps one process's names apart even when the clock repeats.
std::string OwnFileName(const std::string& of, const char* kind) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = of.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : of.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? of : of.substr(slash + 1);
  char tail[64];
  std::snprintf(
      tail, sizeof tail, "%d.%u.%llx.%s", static_cast<int>(::getpid()), counter++,
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()),
      kind);
  return dir + "." + base + kTag + tail;
}

std::string OwnFileOfKind(const std::string& own, const char* kind) {
  // Replaces what follows the last dot; with no dot, npos + 1 wraps to 0 and the kind alone is
  // returned.
  return own.substr(0, own.rfind('.') + 1) + kind;
}

std::string OwnFileLike(const std::string& of, const std::string& own, const char* kind) {
  const size_t slash = of.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : of.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? of : of.substr(slash + 1);
  const size_t ownSlash = own.rfind('/');
  // The new name shares own's pid, counter and clock but is placed beside of and carries the given
  // kind.
  return dir + "." + base + kTag +
         OwnFileStem(ownSlash == std::string::npos ? own : own.substr(ownSlash + 1)) + "." + kind;
}

std::string OwnFileStem(const std::string& base) {
  if (!ParseOwnFileName(base, nullptr, nullptr)) return {};
  // sizeof kTag counts the terminating NUL, hence the minus one.
  const size_t from = base.rfind(kTag) + sizeof kTag - 1;
  return base.substr(from, base.rfind('.') - from);
}

bool ParseOwnFileName(const std::string& base, std::string* of, std::string* kind) {
  const size_t tag = base.rfind(kTag);
  // tag < 2 requires the leading dot plus at least one character of the target's name.
  if (base.size() < 2 || base[0] != '.' || tag == std::string::npos || tag < 2) return false;
  // Then the process, a counter, the clock and the kind.
  const size_t pid = tag + sizeof kTag - 1;
  const size_t counter = base.find('.', pid);
  const size_t clock = counter == std::string::npos ? counter : base.find('.', counter + 1);
  const size_t dot = clock == std::string::npos ? clock : base.find('.', clock + 1);
  if (dot == std::string::npos || !AllOf(base, pid, counter, "0123456789") ||
      !AllOf(base, counter + 1, clock, "0123456789") ||
      !AllOf(base, clock + 1, dot, "0123456789abcdef"))
    return false;
  const std::string k = base.substr(dot + 1);
  // Only tmp, new, old and the note kinds count as own files.
  if (k != "tmp" && k != "new" && k != "old" && !IsSetNoteKind(k)) return false;
  if (of) *of = base.substr(1, tag - 1);
  if (kind) *kind = k;
  return true;
}

bool HoldOwnFile(int fd, const std::string& path) {
  // Only a lock refused because another holder has it exclusively fails here; other flock errors
  // fall through to the name check.
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  // A file system without flock holds nothing: the name alone then marks the file.
  return StillNames(fd, path);
}

int OpenAndHoldOwnFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // -2 means the file could not be opened; -1 means it is held exclusively or the path no longer
  // names it.
  if (fd < 0) return -2;
  if (HoldOwnFile(fd, path)) return fd;
  ::close(fd);
  return -1;
}

void TOwnFileHold::Reset(int fd) {
  // Takes over fd and closes the descriptor held before.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool RemoveUnheldOwnFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Held exclusively while it goes, so a writer taking the name just now sees it is gone.
  const bool gone = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNames(fd, path) &&
                    (OwnFileStep(), ::unlink(path.c_str()) == 0);
  ::close(fd);
  return gone;
}

void RemoveStaleOwnFiles(const std::string& dir, const std::string& of) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> own;
  while (const dirent* e = ::readdir(d)) {
    std::string belongs, kind;
    if (!ParseOwnFileName(e->d_name, &belongs, &kind) || kind != "tmp" ||
        (!of.empty() && belongs != of))
      continue;
    // Paths are collected first and removed only after closedir, so this code does not change the
    // directory while reading it.
    own.push_back(dir + "/" + e->d_name);
  }
  ::closedir(d);
  for (const std::string& path : own) {
    // Another user's file under such a name is that user's.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && st.st_uid == ::geteuid()) RemoveUnheldOwnFile(path);
  }
}

bool IsSetNoteKind(const std::string& kind) {
  return kind == "set" || kind == "back" || kind == "wait";
}

namespace {
std::atomic<unsigned long> g_killAt{0};
}  // namespace

void OwnFileStep() {
  unsigned long n = g_killAt.load();
  // Decrements atomically unless the counter is already zero, and zero means no kill point is set.
  while (n > 0 && !g_killAt.compare_exchange_weak(n, n - 1)) {
  }
  // The call that takes the counter from 1 to 0 kills the process, so KillAtOwnFileStep(3) kills
  // on the third step.
  if (n == 1) ::raise(SIGKILL);
}

void KillAtOwnFileStep(unsigned long n) {
  g_killAt = n;
}
