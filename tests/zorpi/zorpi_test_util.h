#pragma once
// Calling the device library from tests: buffers in and out, and the files a call needs.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

inline uint8_t Call(uint8_t (*f)(char*), const std::string& a) {
  TypBCString b = String2BCString(a);
  return f(b.data());
}

inline uint8_t Call(uint8_t (*f)(char*, char*), const std::string& a, const std::string& b) {
  TypBCString x = String2BCString(a);
  TypBCString y = String2BCString(b);
  return f(x.data(), y.data());
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The lock of sim.ini held on a descriptor of its own, as another copy of the library stopped in a
// debugger, or any process of the user, may hold it; given back when the object goes. A child
// forked meanwhile shares the hold.
class HeldControlLock {
 public:
  HeldControlLock()
      : fd_(::open(zorpisim::StatePath("sim.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                   0600)),
        held_(fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) {}
  ~HeldControlLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldControlLock(const HeldControlLock&) = delete;
  HeldControlLock& operator=(const HeldControlLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_;
};

// A data directory set up as the program leaves it before a call: KONFIG.TXT with one direct
// line for the register and the request file "in".
class ZorpiTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    writeFile("KONFIG.TXT", Lines({"$1\tCOM1:9600:MUX0:1\t5\tNelbo"}));
    writeFile("in", Lines({"#1", "#", "#"}));
  }
  std::vector<std::string> fileLines(const std::string& name) {
    std::vector<std::string> out;
    std::string bytes = readFile(name), cur;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        out.push_back(cur);
        cur.clear();
        ++i;
      } else {
        cur += bytes[i];
      }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
  }
};

// A goods line in the long form that the goods window writes.
inline std::string GoodsLine(int plu, const std::string& name, int tax = 1, int price = 100) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "$%05d", plu);
  std::string n = name;
  n.resize(34, ' ');
  return std::string(buf) + "\t" + n + "\t" + std::to_string(tax) + "\t1\t0\t1\t0\t\t" +
         std::to_string(price) + "\t0\t0\t0\t0\t1\t0";
}
