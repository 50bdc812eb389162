/*
 * Tests the status module's pure record helpers with no register or files. It formats request
 * record lines, pulls answer bytes out of field seven of an answer line, and decodes the
 * electronic-copy answer bytes into a TStatusKopiiElektronicznej. A local builder lays out the
 * answer bytes so each case sets only the bytes the decoder reads and fills the rest with 0xEE.
 */
#include <gtest/gtest.h>

#include "devicelink/statusy.h"

// Code in hex, then the two lengths and the flag, tab-separated; the data bytes follow as
// colon-joined 0xNN only when given, as in the 0x34 case with three bytes.
TEST(RekordyRozkazow, RequestLinesCarryCodeLengthsFlagAndData) {
  EXPECT_EQ(RekordRozkazu(0x9B, 1, 0, 0), "$0x9B\t1\t0\t0");
  EXPECT_EQ(RekordRozkazu(0xF4, 18, 0, 0), "$0xF4\t18\t0\t0");
  EXPECT_EQ(RekordRozkazu(0x34, 1, 3, 0, {0x02, 0x0A, 0xFF}), "$0x34\t1\t3\t0\t0x02:0x0A:0xFF");
  EXPECT_EQ(RekordRozkazu(0x72, 0, 1, 1, {0x00}), "$0x72\t0\t1\t1\t0x00");
}

// Field seven yields ile bytes of two hex digits each, read at offsets 0, 4 and 8. The two
// characters between bytes are skipped, so "1Fxx00yy" gives 1F and 00. Later fields are ignored,
// and ile 0 on an empty field succeeds. Reading fails with no field seven, a non-hex digit, or a
// byte with fewer than two digits. " 12" fails because the space sits at offset 0.
TEST(RekordyRozkazow, AnswerBytesAreTakenFromFieldSevenWithAStrideOfFour) {
  struct Case {
    const char* linia;
    int ile;
    bool dobrze;
    std::vector<uint8_t> bajty;
  };
  const Case cases[] = {
      {"$0x66\t3\t0\t0\t0\t3\t1Fxx00yy", 2, true, {0x1F, 0x00}},
      {"$0x66\t3\t0\t0\t0\t3\t1F, 00, 7A", 3, true, {0x1F, 0x00, 0x7A}},
      {"a\tb\tc\td\te\tf\tab, cd", 2, true, {0xAB, 0xCD}},
      {"a\tb\tc\td\te\tf\t08, FC\textra", 2, true, {0x08, 0xFC}},
      {"a\tb\tc\td\te\tf\t", 0, true, {}},
      {"a\tb\tc\td\te\tf", 1, false, {}},          // no field 7
      {"a\tb\tc\td\te\tf\t1G, 00", 1, false, {}},  // not hexadecimal
      {"a\tb\tc\td\te\tf\t12, 3", 2, false, {}},   // the second byte is cut short
      {"a\tb\tc\td\te\tf\t 12", 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linia);
    std::vector<uint8_t> b;
    EXPECT_EQ(BajtyOdpowiedzi(c.linia, c.ile, b), c.dobrze);
    if (c.dobrze) {
      EXPECT_EQ(b, c.bajty);
    }
  }
}

namespace {
// Bytes 0–3 hold the capacity and 4–7 the free space, least significant first. Bytes 12, 13, 14
// and 16 take the given values, and byte 15 and bytes 8–11 are filler, 17 bytes in all.
std::vector<uint8_t> KopiaElektroniczna(uint32_t poj, uint32_t wolne, uint8_t t12, uint8_t t13,
                                        uint8_t t14, uint8_t t16) {
  std::vector<uint8_t> t;
  for (uint32_t v : {poj, wolne})
    for (int i = 0; i < 4; ++i) t.push_back(static_cast<uint8_t>(v >> (8 * i)));
  t.insert(t.end(), 4, 0xEE);  // not used
  t.push_back(t12);
  t.push_back(t13);
  t.push_back(t14);
  t.push_back(0xEE);
  t.push_back(t16);
  return t;
}
}  // namespace

// Used space is capacity minus free, floored at 0 when free is at least the capacity. A nonzero
// byte 16 clears every field, including the block count.
TEST(RekordyRozkazow, ElectronicCopyStateFromTheAnswerBytes) {
  // Card in, formatted, verified: capacity and free space are least significant byte first.
  TStatusKopiiElektronicznej s =
      StatusKopiiElektronicznejZBajtow(KopiaElektroniczna(0x01020304, 1000, 0x02, 0x30, 0, 0));
  EXPECT_TRUE(s.DaneWazne);
  EXPECT_TRUE(s.KartaWlozona);
  EXPECT_TRUE(s.KartaZainicjowana);
  EXPECT_TRUE(s.KartaSformatowana);
  EXPECT_TRUE(s.DaneZweryfikowane);
  EXPECT_FALSE(s.KartaObca);
  EXPECT_FALSE(s.KartaTylkoOdczyt);
  EXPECT_FALSE(s.UszkodzoneDaneNaKarcie);
  EXPECT_FALSE(s.PPUszkodzona);
  EXPECT_EQ(s.PojKarty, 0x01020304u);
  EXPECT_EQ(s.WolneKarta, 1000u);
  EXPECT_EQ(s.ZajeteKarta, 0x01020304u - 1000u);
  EXPECT_EQ(s.IleBlokow, 2u);

  // Every flag set.
  s = StatusKopiiElektronicznejZBajtow(KopiaElektroniczna(100, 40, 0x13, 0xF0, 0x05, 0));
  EXPECT_EQ(s.IleBlokow, 3u);
  EXPECT_TRUE(s.PPUszkodzona);
  EXPECT_TRUE(s.KartaObca);
  EXPECT_TRUE(s.KartaTylkoOdczyt);
  EXPECT_TRUE(s.KartaSformatowana);
  EXPECT_TRUE(s.UszkodzoneDaneNaKarcie);
  EXPECT_FALSE(s.DaneZweryfikowane);
  EXPECT_EQ(s.ZajeteKarta, 60u);

  // Used space below 1 MB, and more free than total from a malformed answer.
  EXPECT_EQ(StatusKopiiElektronicznejZBajtow(KopiaElektroniczna(64, 64, 0, 0x30, 0, 0)).ZajeteKarta,
            0u);
  // 64 total with 100 free: used stays 0 instead of wrapping, and the free value is kept as given.
  s = StatusKopiiElektronicznejZBajtow(KopiaElektroniczna(64, 100, 0, 0x30, 0, 0));
  EXPECT_EQ(s.ZajeteKarta, 0u);
  EXPECT_EQ(s.WolneKarta, 100u);

  // No card: only the cache state counts.
  s = StatusKopiiElektronicznejZBajtow(KopiaElektroniczna(64, 10, 0x11, 0x20, 0x05, 0));
  EXPECT_TRUE(s.DaneWazne);
  EXPECT_FALSE(s.KartaWlozona);
  EXPECT_FALSE(s.KartaZainicjowana);
  EXPECT_FALSE(s.KartaSformatowana);
  EXPECT_FALSE(s.UszkodzoneDaneNaKarcie);
  EXPECT_EQ(s.PojKarty, 0u);
  EXPECT_EQ(s.IleBlokow, 1u);
  EXPECT_TRUE(s.PPUszkodzona);

  // An answer the device marks invalid reports no card and no data.
  s = StatusKopiiElektronicznejZBajtow(KopiaElektroniczna(64, 10, 0x13, 0xF0, 0x05, 1));
  EXPECT_FALSE(s.DaneWazne);
  EXPECT_FALSE(s.KartaWlozona);
  EXPECT_FALSE(s.PPUszkodzona);
  EXPECT_EQ(s.PojKarty, 0u);
  EXPECT_EQ(s.IleBlokow, 0u);
}
