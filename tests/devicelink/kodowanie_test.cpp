#include <gtest/gtest.h>

#include "devicelink/s_e_argu.h"

TEST(Kodowanie, PolishLettersConvertBothWaysAndOtherBytesPass) {
  const std::string pl1250 = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
  const unsigned char pl852[18] = {164, 165, 143, 134, 168, 169, 157, 136, 227,
                                   228, 224, 162, 151, 152, 141, 171, 189, 190};
  const std::string in852 = PrzerobNapisNaLatin2(pl1250);
  ASSERT_EQ(in852, std::string(reinterpret_cast<const char*>(pl852), 18));
  EXPECT_EQ(PrzerobNapisZLatin2(in852), pl1250);

  std::string others;
  for (int c = 0; c < 256; ++c)
    if (pl1250.find(static_cast<char>(c)) == std::string::npos && c != 0) others.push_back(char(c));
  EXPECT_EQ(PrzerobNapisNaLatin2(others), others);
  std::string others852;
  for (int c = 1; c < 256; ++c)
    if (std::find(std::begin(pl852), std::end(pl852), c) == std::end(pl852))
      others852.push_back(char(c));
  EXPECT_EQ(PrzerobNapisZLatin2(others852), others852);
}

TEST(Kodowanie, LongTextsAreConvertedWhole) {
  const std::string longText(300, '\xB9');  // ą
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
  int set = 0;
  EXPECT_EQ(ZeStronyKodowejDrukarkiUqi(0xFF, set), 0x80);  // Latin2 is searched first
  EXPECT_EQ(set, 238);
  EXPECT_EQ(ZeStronyKodowejDrukarkiUqi(0xE6, set), 0x8A);
  EXPECT_EQ(set, 0);
  EXPECT_EQ(ZeStronyKodowejDrukarkiUqi('A', set), 'A');
  EXPECT_EQ(set, 238);

  EXPECT_EQ(PrzerobNapisNaStroneKodowaUqi("Plain ASCII 123", 0), "Plain ASCII 123");
  EXPECT_EQ(PrzerobNapisNaUproszczonaStroneKodowaUqi("Plain", 238), "Plain");
  EXPECT_EQ(PrzerobNapisZeStronyKodowejUqi("ab\xE6", set), "ab\x8A");
  EXPECT_EQ(set, 0);
  EXPECT_EQ(PrzerobNapisZeStronyKodowejUqi("ab\xFF", set), "ab\x80");
  EXPECT_EQ(set, 238);
}
