#pragma once
// Another program holding a directory's lock: a child process takes the flock on the directory
// the way a second copy of the program would and keeps it until this object goes.
#include <sys/types.h>

#include <string>

class LockHolderProcess {
 public:
  // Returns once the child holds the lock (or has failed to take it: locked() says which).
  explicit LockHolderProcess(const std::string& nativeDir);
  ~LockHolderProcess();
  LockHolderProcess(const LockHolderProcess&) = delete;
  LockHolderProcess& operator=(const LockHolderProcess&) = delete;

  bool locked() const { return locked_; }

 private:
  pid_t child_ = -1;
  int release_ = -1;  // closing it lets the child end
  bool locked_ = false;
};

// Whether a lock of the directory can be taken now (it is taken and given back at once).
bool DirectoryLockFree(const std::string& nativeDir);
