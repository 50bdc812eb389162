#pragma once
// What every reader of BIFF records needs: little-endian fields and the version a BOF record
// opens.
#include <QtGlobal>
#include <cstdint>

inline std::uint32_t BiffLe16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return u[0] | u[1] << 8;
}
inline std::uint32_t BiffLe32(const char* p) {
  return BiffLe16(p) | BiffLe16(p + 2) << 16;
}

// BIFF versions as bits, so that a record's layout can name the versions that share it.
enum TBiff : unsigned { kBiff2 = 1, kBiff3 = 2, kBiff4 = 4, kBiff5 = 8, kBiff8 = 16, kAny = 31 };

// The version a BOF record of that type opens; 0 for any other record.
inline unsigned BiffBofVersion(std::uint16_t type, const char* data, qint64 length) {
  switch (type) {
    case 0x0009:
      return kBiff2;
    case 0x0209:
      return kBiff3;
    case 0x0409:
      return kBiff4;
    case 0x0809:
      return length >= 2 && BiffLe16(data) == 0x0600 ? kBiff8 : kBiff5;
    default:
      return 0;
  }
}
