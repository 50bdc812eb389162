#pragma once
// The C library's locale of a Polish desktop (pl_PL.UTF-8, "," as decimal point), as Qt sets it
// from the environment, for the length of a test; the locale before it comes back after.
#include <clocale>
#include <string>

class PolishCLocale {
 public:
  PolishCLocale() {
    const char* before = std::setlocale(LC_ALL, nullptr);
    before_ = before ? before : "C";
    made_ = std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr;
  }
  ~PolishCLocale() { std::setlocale(LC_ALL, before_.c_str()); }
  PolishCLocale(const PolishCLocale&) = delete;
  PolishCLocale& operator=(const PolishCLocale&) = delete;

  // False when the system has no such locale; a test then skips with Missing.
  bool Made() const { return made_; }
  static constexpr const char* Missing =
      "the locale pl_PL.UTF-8 is not available (scripts/setup compiles it; without root, "
      "LOCPATH names its folder)";

 private:
  std::string before_;
  bool made_ = false;
};
