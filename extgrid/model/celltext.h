#pragma once
// Plain text of an HTML-formatted cell: "<BR>" and "<HR>" become line breaks, other tags go.
#include <string>

std::string StripCellTags(const std::string& s);

// Formats one number with a printf-style format holding exactly one numeric conversion ("%.2f",
// "%d", "%n" ...); the decimal point becomes the locale's DecimalSeparator. A format with no
// conversion or with other conversions raises EConvertError.
std::string FormatOneNumber(const std::string& fmt, double value);
std::string FormatOneInteger(const std::string& fmt, long long value);
