// The library's text-file, field and number helpers as the program relies on them.
#include <gtest/gtest.h>

#include "tests/zorpi/zorpi_test_util.h"

namespace {

class HelperTest : public MarbolTest {};

// The header writer appends CRLF to the text as given, and the data writer also puts a $ in front,
// so "1\tSZT" is stored as "$1\tSZT".
TEST_F(HelperTest, WritersAddCrLfAndTheDataWriterPutsTheDollarInFront) {
  int32_t h = 0;
  TypBCString name = String2BCString("nowy.txt");
  ASSERT_TRUE(_OtwartoPlik(&h, name.data(), 1));
  TypBCString header = String2BCString("#1");
  TypBCString data = String2BCString("1\tSZT");
  EXPECT_TRUE(_ZapisanoDoPlikuLinie(h, header.data()));
  EXPECT_TRUE(_ZapisanoDoPlikuLinieDanych(h, data.data()));
  _ZamknieciePliku(&h);
  EXPECT_EQ("#1\r\n$1\tSZT\r\n", readFile("nowy.txt"));
  // Writing through the handle after _ZamknieciePliku is refused rather than reaching the file.
  EXPECT_FALSE(_ZapisanoDoPlikuLinie(h, header.data()));  // closed
}

TEST_F(HelperTest, ModeOneCreatesAnewAndModesZeroAndThreeOnlyRead) {
  writeFile("stary.txt", "#1\r\n$old\r\n");
  struct Case {
    uint8_t mode;
    bool opens;
    bool writes;
  };
  // Modes 0 and 3 open an existing file read-only, mode 1 replaces its content for writing, and
  // mode 2 does not open it at all.
  for (const Case c :
       {Case{0, true, false}, Case{3, true, false}, Case{1, true, true}, Case{2, false, false}}) {
    SCOPED_TRACE(int(c.mode));
    // The file is rewritten on each pass because the mode 1 pass replaces its content with "x".
    writeFile("stary.txt", "#1\r\n$old\r\n");
    int32_t h = 0;
    // The name is in upper case while the file was written in lower case, and the open is still
    // expected to find it.
    TypBCString name = String2BCString("STARY.TXT");
    ASSERT_EQ(c.opens, _OtwartoPlik(&h, name.data(), c.mode));
    if (!c.opens) continue;
    TypBCString line = String2BCString("x");
    EXPECT_EQ(c.writes, _ZapisanoDoPlikuLinie(h, line.data()));
    _ZamknieciePliku(&h);
    EXPECT_EQ(c.writes ? "x\r\n" : "#1\r\n$old\r\n", readFile("stary.txt"));
  }
  int32_t h = 0;
  TypBCString missing = String2BCString("brak.txt");
  // Mode 3 on a file that does not exist fails instead of creating it.
  EXPECT_FALSE(_OtwartoPlik(&h, missing.data(), 3));
}

TEST_F(HelperTest, ReadersTakeTheNextLineOfTheirKindWithTheEndFlag) {
  // The file holds a ; comment line, a data line ended by LF only, and a Ctrl-Z right after the CR
  // of $2, so $3 must never be read.
  writeFile("dane.txt", "#1\r\n#\r\n#\r\n; komentarz\r\n$1\tA\n$2\tB\r\x1A$3\tC\r\n");
  int32_t h = 0;
  TypBCString name = String2BCString("dane.txt");
  ASSERT_TRUE(_OtwartoPlik(&h, name.data(), 3));
  TypBCString line{};
  bool ended = true;
  for (const char* expected : {"#1", "#", "#"}) {
    // Reads the next line that starts with the given character; ended stays false while lines
    // remain.
    ASSERT_TRUE(_OdczytanoZPlikuKonkretnaLinie(h, '#', line.data(), &ended));
    EXPECT_FALSE(ended);
    EXPECT_EQ(expected, StringBC2String(line));
  }
  EXPECT_FALSE(_Moje_feof(h));
  // The data reader skips the ; comment line and hands back the line with its $.
  ASSERT_TRUE(_OdczytanoZPlikuLinieDanych(h, line.data(), &ended));
  EXPECT_EQ("$1\tA", StringBC2String(line));
  ASSERT_TRUE(_OdczytanoZPlikuLinieDanych(h, line.data(), &ended));
  EXPECT_EQ("$2\tB", StringBC2String(line));
  EXPECT_TRUE(_Moje_feof(h));  // Ctrl-Z ends the file
  // No data line remains, so the read fails and sets the end flag.
  EXPECT_FALSE(_OdczytanoZPlikuLinieDanych(h, line.data(), &ended));
  EXPECT_TRUE(ended);
  _ZamknieciePliku(&h);

  // Once reopened in mode 0, the header reader returns the first # line.
  ASSERT_TRUE(_OtwartoPlik(&h, name.data(), 0));
  ASSERT_TRUE(_OdczytanoZPlikuLinieNaglowka(h, line.data(), &ended));
  EXPECT_EQ("#1", StringBC2String(line));
  _ZamknieciePliku(&h);
}

TEST_F(HelperTest, FieldsAreSplitAtTabsAndFieldOneKeepsItsDollar) {
  struct Case {
    const char* line;
    uint8_t field;
    bool found;
    const char* text;
  };
  // Fields count from 1 and split at every TAB. Two TABs in a row give an empty field that is
  // still found, field 0 and fields past the last are not found, and an empty line has one empty
  // field.
  const Case cases[] = {
      {"$12\tCHLEB\t\t7", 1, true, "$12"},
      {"$12\tCHLEB\t\t7", 2, true, "CHLEB"},
      {"$12\tCHLEB\t\t7", 3, true, ""},
      {"$12\tCHLEB\t\t7", 4, true, "7"},
      {"$12\tCHLEB\t\t7", 5, false, ""},
      {"$12\tCHLEB\t\t7", 0, false, ""},
      {"", 1, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " field " + std::to_string(c.field));
    TypBCString line = String2BCString(c.line);
    TypBCString out{};
    EXPECT_EQ(c.found, _NapisZawieraDana(line.data(), c.field, out.data()));
    if (c.found) {
      EXPECT_EQ(c.text, StringBC2String(out));
    }
  }
}

TEST_F(HelperTest, NumberValidatorsAcceptOnlyNumbersOfTheirWidth) {
  struct Case {
    const char* text;
    // Each value column holds -1 for a refused text; otherwise it holds the value the validator
    // must write out.
    int byteValue;  // -1: refused
    long wordValue;
    long long longValue;
    int boolValue;
  };
  // Bounds are checked at 255, 65535 and 4294967295 and one past each. Blanks around the digits
  // and a leading $ are accepted, while a sign, a letter, an inner blank or no digits are refused,
  // and the Boolean validator takes only 0 and 1.
  const Case cases[] = {
      {"0", 0, 0, 0, 0},
      {"1", 1, 1, 1, 1},
      {"255", 255, 255, 255, -1},
      {"256", -1, 256, 256, -1},
      {"65535", -1, 65535, 65535, -1},
      {"65536", -1, -1, 65536, -1},
      {"4294967295", -1, -1, 4294967295LL, -1},
      {"4294967296", -1, -1, -1, -1},
      {" 12 ", 12, 12, 12, -1},
      {"$7", 7, 7, 7, -1},
      {"", -1, -1, -1, -1},
      {"-1", -1, -1, -1, -1},
      {"1a", -1, -1, -1, -1},
      {"1 2", -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    TypBCString t = String2BCString(c.text);
    // Outputs start at zero and are compared only when the text is accepted.
    uint8_t b = 0;
    uint16_t w = 0;
    uint32_t l = 0;
    bool flag = false;
    EXPECT_EQ(c.byteValue >= 0, _PoprawnaLiczbaTypuByte(t.data(), &b));
    if (c.byteValue >= 0) {
      EXPECT_EQ(c.byteValue, b);
    }
    EXPECT_EQ(c.wordValue >= 0, _PoprawnaLiczbaTypuWord(t.data(), &w));
    if (c.wordValue >= 0) {
      EXPECT_EQ(c.wordValue, w);
    }
    EXPECT_EQ(c.longValue >= 0, _PoprawnaLiczbaTypuLong(t.data(), &l));
    if (c.longValue >= 0) {
      EXPECT_EQ(c.longValue, l);
    }
    EXPECT_EQ(c.boolValue >= 0, _PoprawnaLiczbaTypuBoolean(t.data(), &flag));
    if (c.boolValue >= 0) {
      EXPECT_EQ(c.boolValue == 1, flag);
    }
  }
}

TEST_F(HelperTest, DecimalNumbersGiveTheirDigitsAndDecimalPlaces) {
  struct Case {
    const char* text;
    bool valid;
    uint32_t digits;
    uint8_t places;
  };
  // A dot or a comma marks the decimal point and all digits are joined, so "4.3210" gives 43210
  // with 4 places, trailing zero kept. Two points or no digit at all are refused.
  const Case cases[] = {{"4.3210", true, 43210, 4}, {"12,5", true, 125, 1}, {"7", true, 7, 0},
                        {"0.05", true, 5, 2},       {"1.2.3", false, 0, 0}, {"", false, 0, 0},
                        {"x", false, 0, 0},         {".", false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TypBCString t = String2BCString(c.text);
    uint32_t digits = 0;
    uint8_t places = 0;
    EXPECT_EQ(c.valid, _PoprawnaLiczbaZmiennoprzecinkowa(t.data(), &digits, &places, false));
    if (!c.valid) continue;
    EXPECT_EQ(c.digits, digits);
    EXPECT_EQ(c.places, places);
  }
}

}  // namespace
