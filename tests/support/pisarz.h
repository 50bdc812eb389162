#pragma once
// One writer of a user's file in a table of failure cases (a disk that fills, a link planted).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

struct Pisarz {
  const char* nazwa;             // the case's name in the test's name
  const char* plik;              // the file it writes
  std::function<bool()> zapisz;  // false or an exception: the failure the program shows
};

inline void PrintTo(const Pisarz& p, std::ostream* os) {
  *os << p.nazwa;
}

inline std::string NazwaPisarza(const ::testing::TestParamInfo<Pisarz>& i) {
  return i.param.nazwa;
}
