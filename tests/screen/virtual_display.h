#pragma once
// A virtual X display (Xvfb) of its own for the tests that look at real pixels.
#include <sys/types.h>

#include <string>

class VirtualDisplay {
 public:
  // Starts Xvfb on a free display number; Started() tells whether it came up.
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Started() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }  // ":<n>"

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// True when the tests run on the virtual display; false when none could be started.
bool HaveDisplay();
