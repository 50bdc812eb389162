// Floating-point text in the user's decimal separator.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/cnotation.h"
#include "platform/sysutils.h"
#include "tests/support/polishlocale.h"

namespace {

// SetUp and TearDown both set the separator to a comma, so every test starts with ',' and a test
// that switches to '.' leaves nothing behind for the next one.
class FloatTextTest : public ::testing::Test {
 protected:
  void SetUp() override { DecimalSeparator = ','; }
  void TearDown() override { DecimalSeparator = ','; }
};

// The general format keeps 15 significant digits. 0.1 + 0.2 therefore prints "0,3", and 1/3 prints
// fifteen threes. 123456789012345 (15 digits) stays plain, while 1e15 switches to exponent form.
// 1e-4 stays plain, but 1.5e-5 goes to "1,5E-5".
TEST_F(FloatTextTest, GeneralFormatHasNoTrailingZeros) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1.5, "1,5"},
      {-2, "-2"},
      {0.1 + 0.2, "0,3"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {1e-4, "0,0001"},
      {1.5e-5, "1,5E-5"},
      {99999999, "99999999"},
      {1.0 / 3, "0,333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.text) << c.v;
}

// The rounding works on the decimal value. 1.005 gives "1,01", 9.995 carries to "10,00", 0.5 with
// no decimals gives "1", and -0.001 rounds to "0,00" with no minus sign.
TEST_F(FloatTextTest, FixedFormatRoundsToTheGivenDecimals) {
  struct Case {
    double v;
    int digits;
    const char* text;
  } cases[] = {
      {1.5, 2, "1,50"}, {1.005, 2, "1,01"}, {-0.001, 2, "0,00"},     {9.995, 2, "10,00"},
      {0.5, 0, "1"},    {12, 3, "12,000"},  {-3.14159, 3, "-3,142"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStrF(c.v, ffFixed, 15, c.digits), c.text) << c.v;
}

// While the separator is ',', reading trims surrounding spaces and takes a sign, an exponent and a
// bare leading or trailing separator. It rejects '.', a second separator, a bare "e", an empty
// string and "INF".
TEST_F(FloatTextTest, ReadingTakesTheLocalSeparatorOnly) {
  struct Case {
    const char* text;
    bool ok;
    double v;
  } cases[] = {
      {"1,5", true, 1.5},  {" -2,25 ", true, -2.25}, {"+3", true, 3},   {"1,5E3", true, 1500},
      {",5", true, 0.5},   {"7,", true, 7},          {"1.5", false, 0}, {"", false, 0},
      {"1,2,3", false, 0}, {"1e", false, 0},         {"abc", false, 0}, {"INF", false, 0},
  };
  for (const auto& c : cases) {
    // The start value -1 is never an expected result, so a passing success case proves that the
    // call wrote v.
    double v = -1;
    EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.v) << c.text;
    }
  }
  // StrToFloat throws EConvertError on text for which TryStrToFloat returns false.
  EXPECT_THROW(StrToFloat("x"), EConvertError);
  // The separator governs both reading and writing. TearDown puts the comma back.
  DecimalSeparator = '.';
  EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
  EXPECT_EQ(FloatToStr(2.5), "2.5");
}

// Files and formulas keep the C notation under the Polish locale, whose C library reads "4.25"
// as 4.
TEST(CNotation, ReadsAsTheCLocaleDoesUnderThePolishLocale) {
  PolishCLocale polish;
  // The test is skipped with the Missing message when Made() is false.
  if (!polish.Made()) GTEST_SKIP() << PolishCLocale::Missing;
  // Overflow, including 400 ones, gives infinity and underflow gives 0. 0.(323 zeros)5, that is
  // 5e-324, rounds to denorm_min. Unlike TryStrToFloat, a leading space, "inf" and hex are
  // rejected.
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::string text;
    bool ok;
    double v;
  } cases[] = {
      {"4.25", true, 4.25},
      {"+4.25", true, 4.25},
      {"-0.5", true, -0.5},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"1.5E3", true, 1500},
      {"5e+3", true, 5000},
      {"1e400", true, inf},
      {"-1e400", true, -inf},
      {std::string(400, '1'), true, inf},
      {"1e-400", true, 0},
      {"0." + std::string(400, '0') + "1", true, 0},
      {"0." + std::string(323, '0') + "5", true, std::numeric_limits<double>::denorm_min()},
      {"4,25", false, 0},
      {"1e", false, 0},
      {"1.2.3", false, 0},
      {"+-5", false, 0},
      {".", false, 0},
      {"", false, 0},
      {"inf", false, 0},
      {"0x10", false, 0},
      {" 1", false, 0},
  };
  for (const auto& c : cases) {
    double v = -7;
    EXPECT_EQ(CTextToDouble(c.text, v), c.ok) << c.text;
    if (c.ok) {
      // The check is exact, not DOUBLE_EQ, so infinity and denorm_min must match bit for bit.
      EXPECT_EQ(v, c.v) << c.text;
    }
  }
}

}  // namespace
