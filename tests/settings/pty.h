#pragma once
// A pseudo-terminal that stands for the far end of a serial line: the device library opens its
// slave side as port n, the test reads and writes the master side.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "zorpi/simcontrol.h"

class Pty {
 public:
  explicit Pty(int port) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name) ok_ = zorpisim::SetPortPath(port, name);
  }
  ~Pty() {
    if (master_ >= 0) ::close(master_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  bool ok() const { return ok_; }

  // What the far end sends.
  bool send(const std::string& bytes) {
    return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // The bytes the far end received, waiting for up to n of them (a second at most each).
  std::string received(size_t n) {
    std::string out;
    while (out.size() < n) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) break;
      char buf[256];
      const ssize_t r = ::read(master_, buf, std::min(sizeof buf, n - out.size()));
      if (r <= 0) break;
      out.append(buf, static_cast<size_t>(r));
    }
    return out;
  }
  // True when nothing more arrives within a short while.
  bool quiet() {
    pollfd p{master_, POLLIN, 0};
    return ::poll(&p, 1, 50) == 0;
  }

 private:
  int master_ = -1;
  bool ok_ = false;
};
