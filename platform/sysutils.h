#pragma once
// Exceptions and small text helpers the program's units use.
#include <cstdint>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& msg) : std::runtime_error(msg) {}
  std::string Message() const { return what(); }
};
// A broken assumption the code checks at run time (Assert).
class EAssertionFailed : public Exception {
 public:
  using Exception::Exception;
};

class ERangeError : public Exception {
 public:
  explicit ERangeError(const std::string& msg = "Range check error") : Exception(msg) {}
};
class EInOutError : public Exception {
 public:
  explicit EInOutError(const std::string& msg = "I/O error") : Exception(msg) {}
};
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidCast : public Exception {
 public:
  explicit EInvalidCast(const std::string& msg = "Invalid class typecast") : Exception(msg) {}
};

std::string UpperCase(const std::string& s);  // ASCII and the Windows-1250 letters
std::string LowerCase(const std::string& s);
std::string Trim(const std::string& s);
std::string IntToStr(long long v);
int StrToInt(const std::string& s);  // throws EConvertError
int StrToIntDef(const std::string& s, int def);
bool TryStrToInt(const std::string& s, int& out);
bool SameText(const std::string& a, const std::string& b);

// Decimal separator of the user's locale, read at start; tests may set it.
extern char DecimalSeparator;
void InitDecimalSeparatorFromLocale();  // also reads the thousand separator

// The thousand separator of the user's locale; the date separator and short date format of the
// Polish windows ("dd.MM.yyyy").
extern char ThousandSeparator;
extern char DateSeparator;
extern std::string ShortDateFormat;

// Floating-point text in the user's decimal separator (DecimalSeparator), as the window-class
// library writes and reads it: 15 significant digits, no thousand separators.
enum TFloatFormat { ffGeneral, ffFixed };
// General format: no trailing zeros, scientific ("1,5E-5", "1E20") for very small or large values.
std::string FloatToStr(double v);
// ffFixed: digits after the separator (at most 18); values of 16 or more integer digits fall
// back to the general format. Precision is the count of significant digits (at most 15).
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits);
// Optional sign, digits with one decimal separator and an optional exponent, blanks around.
bool TryStrToFloat(const std::string& s, double& out);
double StrToFloat(const std::string& s);  // throws EConvertError
