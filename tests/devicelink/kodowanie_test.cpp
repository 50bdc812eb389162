/*
 * Checks the program's code-page converters. Whole strings and single bytes are turned from the
 * program's text into code page 852 and back, both for Polish letters and for letters other
 * languages share. All 256 byte values must survive both round trips. The label-printer tables are
 * also checked: they map a byte for a given character-set number, and the reverse lookup reports
 * through an out-parameter which set the byte was found in.
 */
#include <gtest/gtest.h>

#include "devicelink/s_e_argu.h"

TEST(Kodowanie, PolishLettersConvertBothWaysAndOtherBytesPass) {
  const std::string pl1250 = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
  const unsigned char pl852[18] = {164, 165, 143, 134, 168, 169, 157, 136, 227,
                                   228, 224, 162, 151, 152, 141, 171, 189, 190};
  // Each of the 18 letters must become exactly one byte, so the result is compared with the whole
  // table, length included.
  const std::string in852 = PrzerobNapisNaLatin2(pl1250);
  ASSERT_EQ(in852, std::string(reinterpret_cast<const char*>(pl852), 18));
  // Converting back must give the exact input, so for these letters the mapping works both ways.
  EXPECT_EQ(PrzerobNapisZLatin2(in852), pl1250);
}

// Every letter both code pages have is the same letter on the other side, not the byte it had.
TEST(Kodowanie, EveryLetterBothCodePagesHaveConvertsBothWays) {
  struct Litera {
    const char* nazwa;
    unsigned char cp1250, cp852;
  };
  for (const Litera& l : {Litera{"É", 0xC9, 0x90}, Litera{"Ü", 0xDC, 0x9A}, Litera{"Ö", 0xD6, 0x99},
                          Litera{"ä", 0xE4, 0x84}, Litera{"ő", 0xF5, 0x8B}, Litera{"ű", 0xFB, 0xFB},
                          Litera{"ß", 0xDF, 0xE1}, Litera{"č", 0xE8, 0x9F}, Litera{"Ř", 0xD8, 0xFC},
                          Litera{"ý", 0xFD, 0xEC}, Litera{"§", 0xA7, 0xF5}, Litera{"°", 0xB0, 0xF8},
                          Litera{"Ą", 0xA5, 0xA4}, Litera{"ż", 0xBF, 0xBE}}) {
    SCOPED_TRACE(l.nazwa);
    EXPECT_EQ(NaLatin2(l.cp1250), l.cp852);
    EXPECT_EQ(ZLatin2(l.cp852), l.cp1250);
  }
  // Inside a mixed string, ASCII bytes and the blank pass unchanged while É and Ü get the same
  // bytes the single-byte conversion gives.
  EXPECT_EQ(PrzerobNapisNaLatin2("KAWA CAFÉ MÜNCHEN"), "KAWA CAF\x90 M\x9ANCHEN");
}

// Whatever a file holds comes back as it was: each byte has its own partner both ways.
TEST(Kodowanie, EveryByteComesBackAsItWas) {
  std::string wszystkie;
  for (int c = 0; c < 256; ++c) wszystkie.push_back(static_cast<char>(c));
  // Both round trips hold only if each direction pairs every byte with a different byte, including
  // bytes that have no letter in the other page.
  EXPECT_EQ(PrzerobNapisNaLatin2(PrzerobNapisZLatin2(wszystkie)), wszystkie);
  EXPECT_EQ(PrzerobNapisZLatin2(PrzerobNapisNaLatin2(wszystkie)), wszystkie);
  const std::string ascii = wszystkie.substr(0, 128);
  EXPECT_EQ(PrzerobNapisNaLatin2(ascii), ascii);
}

TEST(Kodowanie, LongTextsAreConvertedWhole) {
  const std::string longText(300, '\xB9');  // ą
  // Every one of the 300 bytes must be converted, not just a leading part.
  EXPECT_EQ(PrzerobNapisNaLatin2(longText), std::string(300, '\xA5'));
  EXPECT_EQ(PrzerobNapisZLatin2(std::string(300, '\xA5')), longText);
}

TEST(Kodowanie, LabelPrinterTables) {
  EXPECT_EQ(NaStroneKodowaDrukarkiUqi(0x80, 238), 0xFF);
  EXPECT_EQ(NaStroneKodowaDrukarkiUqi(0x80, 0), 0xFF);
  EXPECT_EQ(NaStroneKodowaDrukarkiUqi(0x8C, 238), 0x97);
  EXPECT_EQ(NaStroneKodowaDrukarkiUqi(0x8C, 0), 0xFA);
  EXPECT_EQ(NaStroneKodowaDrukarkiUqi(0x8C, 161), 0x8C);  // other character sets change nothing
  EXPECT_EQ(NaUproszczonaStroneKodowaDrukarkiUqi(0xC0, 0), 0x41);
  EXPECT_EQ(NaUproszczonaStroneKodowaDrukarkiUqi(0xFE, 238), 0x74);
  // The out-parameter is overwritten on each call. A plain letter reports 238 again, the set that
  // is searched first.
  int set = 0;
  EXPECT_EQ(ZeStronyKodowejDrukarkiUqi(0xFF, set), 0x80);  // Latin2 is searched first
  EXPECT_EQ(set, 238);
  EXPECT_EQ(ZeStronyKodowejDrukarkiUqi(0xE6, set), 0x8A);
  EXPECT_EQ(set, 0);
  EXPECT_EQ(ZeStronyKodowejDrukarkiUqi('A', set), 'A');
  EXPECT_EQ(set, 238);

  EXPECT_EQ(PrzerobNapisNaStroneKodowaUqi("Plain ASCII 123", 0), "Plain ASCII 123");
  EXPECT_EQ(PrzerobNapisNaUproszczonaStroneKodowaUqi("Plain", 238), "Plain");
  // The string reports set 0, which the 0xE6 byte needs, and not the 238 that its ASCII bytes
  // alone would give.
  EXPECT_EQ(PrzerobNapisZeStronyKodowejUqi("ab\xE6", set), "ab\x8A");
  EXPECT_EQ(set, 0);
  EXPECT_EQ(PrzerobNapisZeStronyKodowejUqi("ab\xFF", set), "ab\x80");
  EXPECT_EQ(set, 238);
}
