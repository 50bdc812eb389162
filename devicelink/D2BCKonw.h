#pragma once
// Binding of the device library (libZorpi.so, linked by name): its 124 functions, the text
// buffer every argument travels in, and the conversions to and from that buffer.
#include <array>
#include <cstdint>
#include <string>

#include "zorpi/exports.h"

using TypBCString = std::array<char, 4096>;

TypBCString String2BCString(const std::string& s);  // ERangeError above 4,095 characters
std::string StringBC2String(const TypBCString& b);  // ERangeError without a NUL

// PLU capacity of the connected device type; 0 until a device is identified.
extern uint16_t MaksymalnaIloscPLUWKasie;
