#pragma once
// The earlier, recursive filter evaluator: the oracle of the filter harness on small inputs.
#include <string>

namespace reference {
// The wildcard stage of an operand ("!", quotes, "*", "?", "\"), by backtracking.
bool WildcardStage(const char* pattern, const char* value);
// A whole expression, groups by recursion; operands go to the library's MatchStr.
bool MatchStrEx(const std::string& expression, const std::string& value, bool caseSensitive);
}  // namespace reference
