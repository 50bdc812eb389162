/*
 * Decides whether bytes are valid UTF-8 that holds at least one multi-byte sequence, skipping
 * ASCII runs a word at a time. It also converts UTF-8 bytes by decoding them into a QString and
 * passing that to fromQ.
 */
#include "platform/utf8text.h"

#include <QString>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"

bool IsUtf8WithLetters(std::string_view bytes) {
  bool several = false;
  for (std::size_t i = 0; i < bytes.size();) {
    // Plain ASCII, 32 and then eight bytes at a time: most of a data file is.
    if (i + 32 <= bytes.size()) {
      uint64_t w[4];
      std::memcpy(w, bytes.data() + i, 32);
      // A zero result means no byte of the 32 has its top bit set, so all of them are ASCII.
      if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) == 0) {
        i += 32;
        continue;
      }
    }
    if (i + 8 <= bytes.size()) {
      uint64_t w;
      std::memcpy(&w, bytes.data() + i, 8);
      if ((w & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Lead bytes of two to four bytes, no overlong form, no surrogate, nothing past U+10FFFF.
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 would only start overlong forms of ASCII, so they are refused with the other bad
    // lead bytes.
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      // E0 needs A0 or more (no overlong form) and ED at most 9F (no surrogate); likewise F0 needs
      // 90 or more and F4 at most 8F.
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // A sequence cut off by the end is refused: a lone C3 as the last byte gives i + 1 == size.
    if (i + n >= bytes.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(bytes[i + k]);
      if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return false;
    }
    several = true;
    i += n + 1;
  }
  // Stays false for empty or pure-ASCII bytes, which therefore do not count as UTF-8 with letters.
  return several;
}

std::string Utf8ToCp1250(std::string_view bytes) {
  return fromQ(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
