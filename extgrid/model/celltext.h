#pragma once
// Number formatting of cell display text.
#include <string>

// Formats one number with a printf-style format holding exactly one numeric conversion ("%.2f",
// "%d", "%n" ...); the decimal point becomes the locale's DecimalSeparator. A format with no
// conversion or with other conversions raises EConvertError.
std::string FormatOneNumber(const std::string& fmt, double value);
std::string FormatOneInteger(const std::string& fmt, long long value);
