#pragma once
// While it lives, the program's clock stands at one moment, so no test depends on today's date.
#include "platform/datetimefmt.h"

class PrzypietyZegar {
 public:
  explicit PrzypietyZegar(TDateTime chwila) {
    chwila_ = chwila;
    SetClockForTests([] { return chwila_; });
  }
  ~PrzypietyZegar() { SetClockForTests(nullptr); }
  PrzypietyZegar(const PrzypietyZegar&) = delete;
  PrzypietyZegar& operator=(const PrzypietyZegar&) = delete;

 private:
  static inline TDateTime chwila_ = 0;
};
