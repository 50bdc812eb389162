// Filter expressions evaluated against cell values.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gridbase/ExtUtil.h"
#include "platform/sysutils.h"
#include "tests/support/polishlocale.h"

namespace {
class ExtUtilFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {DecimalSeparator, ThousandSeparator, DateSeparator};
    savedFmt_ = ShortDateFormat;
    DecimalSeparator = ',';
    ThousandSeparator = '\xA0';
    DateSeparator = '.';
    ShortDateFormat = "dd.MM.yyyy";
  }
  void TearDown() override {
    DecimalSeparator = saved_[0];
    ThousandSeparator = saved_[1];
    DateSeparator = saved_[2];
    ShortDateFormat = savedFmt_;
  }

 private:
  std::array<char, 3> saved_{};
  std::string savedFmt_;
};

struct Case {
  std::string expr;
  std::string value;
  bool want;
};

void check(const std::vector<Case>& cases, bool caseSensitive) {
  for (const Case& c : cases)
    EXPECT_EQ(MatchStrEx(c.expr, c.value, caseSensitive), c.want)
        << "«" << c.expr << "» on «" << c.value << "»";
}

TEST_F(ExtUtilFilter, Wildcards) {
  check(
      {
          {"", "", true},         {"", "x", false},         {"=abc", "abc", true},
          {"abc", "abd", false},  {"a?c", "abc", true},     {"a?c", "ac", false},
          {"ab*b", "ab", false},  {"ab*b", "abxxb", true},  {"a*", "abc", true},
          {"a*", "bac", false},   {"*", "", true},          {"**c", "abc", true},
          {"\\*", "*", true},     {"\\*", "a", false},      {"!*x*", "abc", true},
          {"!*x*", "axc", false}, {"\"a b\"", "a b", true}, {" a ", "a", true},
          {"abc", "ABC", false},
      },
      true);
}

TEST_F(ExtUtilFilter, CaseInsensitive) {
  check({{"abc", "ABC", true}, {"a*", "Abc", true}, {"żół*", "ŻÓŁW", true}}, false);
}

const std::vector<Case> kComparisons = {
    {">5", "12", true},
    {">5", "7,5", true},
    {"<7,6", "7,5", true},
    {">7,4", "7,5", true},
    {"<=7,49", "7,5", false},
    {">1E3", "1500,5", true},
    {">5", "3", false},
    {">5", "5", false},
    {">=5", "5", true},
    {"<5", "3", true},
    {"<=5", "5", true},
    {"<5", "12", false},
    {">1 000",
     "2\xA0"
     "000",
     true},
    {">abc", "abd", true},
    {">abc", "abb", false},
    {">=abc", "abc", true},
    {">31.12.2007", "1.1.2008", true},
    {">31.12.2007", "30.12.2007", false},
    {"<31.12.2007", "1.1.2008", false},
    {">\"b\"", "c", true},
};

TEST_F(ExtUtilFilter, Comparisons) {
  check(kComparisons, true);
}

// A Polish desktop gives the C library "," as its decimal point; the filter's numbers are its own.
TEST_F(ExtUtilFilter, ComparisonsUnderThePolishLocale) {
  PolishCLocale polish;
  if (!polish.Made()) GTEST_SKIP() << PolishCLocale::Missing;
  check(kComparisons, true);
}

TEST_F(ExtUtilFilter, OperatorsGroupFromTheLeft) {
  check(
      {
          {">=10&<20", "15", true},
          {">=10&<20", "20", false},
          {">=10 & <20", "9", false},
          {"abc|def", "abc", true},
          {"abc|def", "def", true},
          {"abc|def", "xyz", false},
          {"abc;def", "def", true},
          {"abc^def", "def", true},
          // no precedence: a|b&c is (a or b) and c
          {"a|b&c", "a", false},
          {"a*|b*&*c", "ac", true},
          {"(a|b)&c", "a", false},
          {"(a*|b*)&*c", "bc", true},
          {"a*&(*b|*c)", "ac", true},
          {"a*&(*b|*c)", "ad", false},
          {"(a|b", "b", true},
          {"\"a|b\"", "a|b", true},
      },
      true);
}

// "!" negates only once the matcher has got as far as it.
TEST_F(ExtUtilFilter, NegationCountsWhereTheMatchReachedIt) {
  check(
      {
          {"a!b", "ab", false},  // reached, matched, negated
          {"a!b", "ac", true},   // reached, failed, negated
          {"a!b", "xb", false},  // "a" failed before it
          {"*!b", "xb", false},
          {"*!b", "xc", true},
          {"x*!b", "yb", false},
          {"a*!c*d", "abcd", false},
          {"a*!c*d", "abce", true},
          {"a*c!*d", "abe", false},
          {"\\!a", "!a", true},
          {"!", "", false},
          {"!", "x", true},
      },
      true);
}

// Ten stars against a long text, and groups nested far deeper than a call stack would take.
TEST_F(ExtUtilFilter, ManyStarsAndDeepGroupsAreRead) {
  const std::string pattern = "*a*b*c*d*e*f*g*h*i*j*";
  std::string text(20000, 'x');
  EXPECT_FALSE(MatchStrEx(pattern, text, true));
  text += "abcdefghij";
  EXPECT_TRUE(MatchStrEx(pattern, text, true));
  EXPECT_TRUE(MatchStrEx("*a*a*a*a*a*a*a*a*a*a*b", std::string(5000, 'a') + "b", true));

  const std::string open(60000, '(');
  EXPECT_TRUE(MatchStrEx(open + "a" + std::string(60000, ')'), "a", true));
  EXPECT_FALSE(MatchStrEx(open + "a" + std::string(60000, ')'), "b", true));
  EXPECT_TRUE(MatchStrEx(open + "a", "a", true));  // unclosed groups run to the end
  EXPECT_TRUE(MatchStrEx("(( a* | b* ) & ( = *c ))", "bc", true));
}

TEST_F(ExtUtilFilter, OperandMatcher) {
  EXPECT_TRUE(Matches("a*", "abc"));
  EXPECT_FALSE(Matches("a*", "xbc"));
  // a range that reaches the operand matcher whole needs both parts with "&", either with "|"
  EXPECT_TRUE(Matches(">1&<9", "5"));
  EXPECT_FALSE(Matches(">1&<9", "10"));
  EXPECT_TRUE(Matches(">5|<1", "10"));
  EXPECT_TRUE(Matches(">5|<1", "0"));
  EXPECT_FALSE(Matches(">5|<1", "3"));
  EXPECT_TRUE(MatchStr("ABC", "abc", false));
  EXPECT_FALSE(MatchStr("ABC", "abc", true));
  // a long comparison text is cut to 255 characters
  const std::string longText(300, 'b');
  EXPECT_TRUE(Matches((">=" + longText).c_str(), longText.c_str()));
}
}  // namespace
