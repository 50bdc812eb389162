/*
 * Converts between std::string and the fixed 4096-byte buffer, which is NUL-terminated, holds at
 * most 4,095 characters, and reads back up to the first NUL.
 */
#include "devicelink/D2BCKonw.h"

#include <cstring>

#include "platform/sysutils.h"

uint16_t MaksymalnaIloscPLUWKasie = 0;

TypBCString String2BCString(const std::string& s) {
  TypBCString b{};
  if (s.size() > b.size() - 1) throw ERangeError();
  std::memcpy(b.data(), s.data(), s.size());
  b[s.size()] = '\0';
  return b;
}

std::string StringBC2String(const TypBCString& b) {
  const void* nul = std::memchr(b.data(), '\0', b.size());
  if (!nul) throw ERangeError();
  return std::string(b.data(), static_cast<const char*>(nul));
}
