#pragma once
// An advisory lock on a directory, so one program at a time works in it.
//
// The lock is flock(LOCK_EX | LOCK_NB) on a descriptor of the directory itself, opened with
// O_CLOEXEC: no lock file to create, plant a link at or leave behind; the kernel drops the lock
// when the process ends however it ends; closing other descriptors of the directory (a listing,
// a scan) does not drop it, as it would a POSIX record lock; and programs the process starts do
// not inherit it. Two descriptors conflict even inside one process, so one process keeps one lock
// object per directory. Where the file system has no flock (some network mounts) the lock cannot
// be taken and Lock() says Unsupported: the caller goes on without it.
#include <string>

class DirectoryLock {
 public:
  enum class Result {
    Locked,       // this object holds the directory
    Busy,         // another holder (another program) has it
    Unsupported,  // the directory cannot be opened or its file system does not lock
  };

  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock of `path` (a native path) without waiting; the lock held so far is given up
  // only when the new one is taken.
  Result Lock(const std::string& path);
  void Unlock();
  // Whether the lock held is on the directory `path` names (the same directory by any name).
  bool Holds(const std::string& path) const;

 private:
  int fd_ = -1;
};
