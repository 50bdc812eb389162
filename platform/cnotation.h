#pragma once
// Numbers of files and formulas in the C notation, whatever locale the C library holds.
#include <string_view>

// Optional sign, digits with "." as the decimal point, an optional exponent, nothing else: the
// value the C library gives in its C locale (beyond a double's range infinity, below it zero).
bool CTextToDouble(std::string_view s, double& out);
