// The grid's filter expressions. Input: expression, NUL, value. On small inputs the results are
// compared with the straightforward recursive evaluator.
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "gridbase/ExtUtil.h"
#include "platform/sysutils.h"
#include "tests/fuzz/filter_reference.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
[[noreturn]] void Differs(const char* what, const std::string& a, const std::string& b) {
  std::cerr << what << " differs on «" << a << "» and «" << b << "»\n";
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecimalSeparator = ',';
  ThousandSeparator = '.';
  DateSeparator = '.';
  ShortDateFormat = "dd.MM.yyyy";
  const std::string_view in = fuzz::Bytes(data, size);
  const size_t cut = in.find('\0');
  const std::string expression(in.substr(0, cut));
  const std::string value(cut == std::string_view::npos ? "" : in.substr(cut + 1));
  const bool exact = MatchStrEx(expression, value, true);
  const bool anyCase = MatchStrEx(expression, value, false);
  // the backtracking reference needs time exponential in the stars
  if (std::count(in.begin(), in.end(), '*') <= 3 && size <= 64) {
    if (exact != reference::MatchStrEx(expression, value, true))
      Differs("MatchStrEx", expression, value);
    if (anyCase != reference::MatchStrEx(expression, value, false))
      Differs("MatchStrEx (any case)", expression, value);
    const std::string p = expression.c_str();  // up to a NUL, as the operand matcher reads it
    if (MatchWildcards(p.c_str(), value.c_str()) !=
        reference::WildcardStage(p.c_str(), value.c_str()))
      Differs("the wildcard stage", p, value);
  }
  return 0;
}
