#pragma once
// A fresh simulated register for a test: the device library keeps its state in a new temporary
// directory ($ZORPI_SIM_DIR) for as long as this object lives, and forgets it afterwards.
#include <string>

#include "zorpi/simcontrol.h"

class SimRegister {
 public:
  SimRegister();
  ~SimRegister();
  SimRegister(const SimRegister&) = delete;
  SimRegister& operator=(const SimRegister&) = delete;

  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  std::string previous_;
  bool hadPrevious_ = false;
};
