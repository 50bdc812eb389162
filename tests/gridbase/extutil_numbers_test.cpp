// Number and date text of the grid cells.
#include <gtest/gtest.h>

#include "gridbase/ExtUtil.h"
#include "platform/sysutils.h"

namespace {
// Swaps the global separators and short date format for the life of one object. The initialiser
// list copies the current globals before the body overwrites them, and the destructor writes those
// copies back, so one test's settings never carry into the next test.
class Separators {
 public:
  Separators(char dec, char ths, char date = '.', const std::string& fmt = "dd.MM.yyyy")
      : dec_(DecimalSeparator),
        ths_(ThousandSeparator),
        date_(DateSeparator),
        fmt_(ShortDateFormat) {
    DecimalSeparator = dec;
    ThousandSeparator = ths;
    DateSeparator = date;
    ShortDateFormat = fmt;
  }
  ~Separators() {
    DecimalSeparator = dec_;
    ThousandSeparator = ths_;
    DateSeparator = date_;
    ShortDateFormat = fmt_;
  }

 private:
  char dec_, ths_, date_;
  std::string fmt_;
};

TEST(ExtUtilNumbers, IsTypeCommaDecimal) {
  Separators sep(',', '.');
  struct Case {
    std::string s;
    TAutoType want;
  };
  // With ',' as decimal and '.' as thousands: a lone "-" still counts as numeric, and a mantissa
  // with a decimal comma before E reads as scientific. A second decimal comma, a sign inside the
  // digits or E without digits on both sides gives atString.
  const Case cases[] = {
      {"", atString},          {"123", atNumeric},  {"-123", atNumeric},   {"-", atNumeric},
      {"1-2", atString},       {"1,5", atFloat},    {"1.234,5", atFloat},  {"1.23", atFloat},
      {".123", atString},      {"1,2,3", atString}, {"1E5", atScientific}, {"-1E-5", atScientific},
      {"1,5e3", atScientific}, {"E5", atString},    {"5E", atString},      {"1E5E", atString},
      {"abc", atString},       {"12 zł", atString}, {"--1", atString},     {"1E-5-", atString},
  };
  for (const Case& c : cases) EXPECT_EQ(IsType(c.s), c.want) << c.s;
}

TEST(ExtUtilNumbers, IsTypeCommaThousands) {
  // With the separators swapped, a leading comma or two decimal points make the text a string.
  Separators sep('.', ',');
  EXPECT_EQ(IsType("1,2,3"), atString);
  EXPECT_EQ(IsType("1,234.5"), atFloat);
  EXPECT_EQ(IsType("1.5.5"), atString);
  EXPECT_EQ(IsType(",123"), atString);
}

TEST(ExtUtilNumbers, RemoveSeps) {
  Separators sep(',', '.');
  struct Case {
    std::string in, out;
  };
  // Parentheses make the value negative, and currency text and trailing letters are dropped.
  // Thousand points vanish and the decimal comma becomes '.', as "(1.234,5 PLN)" gives "-1234.5".
  // Text with no digits gives "".
  const Case cases[] = {
      {"", ""},           {"(1.234,5 PLN)", "-1234.5"},
      {" (5) ", "-5"},    {"€ -3", "-3"},
      {"12abc", "12"},    {"1.000.000", "1000000"},
      {"-7,25", "-7.25"}, {"1E5", "1E5"},
      {"x", ""},          {"+5", "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveSeps(c.in), c.out) << c.in;
}

TEST(ExtUtilNumbers, StripThousandSepAndLimits) {
  Separators sep(',', '.');
  EXPECT_EQ(StripThousandSep("1.234,5"), "1234.5");
  EXPECT_EQ(StripThousandSep(""), "");
  struct Case {
    int v, lo, hi, want;
  };
  // Traced: equal limits 3 and 3 leave 5 alone, 1 is raised to 3 and 20 is cut to 10. An upper
  // limit of 0 leaves 20 unlimited, and -5 stays -5 under both lower limits 0 and -3.
  const Case cases[] = {{5, 3, 3, 5},   {1, 3, 10, 3}, {20, 3, 10, 10}, {-5, 0, 10, -5},
                        {20, 3, 0, 20}, {7, 3, 10, 7}, {-5, -3, 10, -5}};
  for (const Case& c : cases) EXPECT_EQ(CheckLimits(c.v, c.lo, c.hi), c.want) << c.v;
  EXPECT_EQ(Max(2, 5), 5);
  EXPECT_EQ(Min(2, 5), 2);
}

TEST(ExtUtilDates, ShortDates) {
  struct Case {
    std::string s;
    bool eu;
    int y, m, d;  // y 0: result 0
  };
  // Two-digit years 99 and 26 land in the 1900s, while 25 and 07 land in the 2000s, so the turn
  // lies between 25 and 26. Two parts, mixed separators or letters give 0.
  const Case cases[] = {
      {"31.12.99", true, 1999, 12, 31},
      {"1-2-25", true, 2025, 2, 1},
      {"1.2", true, 0, 0, 0},
      {"07/04/26", false, 1926, 7, 4},
      {"12/31/07", false, 2007, 12, 31},
      {"31.12.2008", true, 2008, 12, 31},
      {"1.2-2008", true, 0, 0, 0},
      {"a.b.c", true, 0, 0, 0},
      {"", true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TDateTime d = c.eu ? StrToShortDateEU(c.s) : StrToShortdateUS(c.s);
    const TDateTime want = c.y == 0 ? 0 : EncodeDate(c.y, c.m, c.d);
    EXPECT_EQ(d, want) << c.s;
  }
  // Well-formed text that names a day which does not exist throws EConvertError instead of giving
  // 0. In US order 13 is the month.
  EXPECT_THROW(StrToShortDateEU("30.02.2008"), EConvertError);
  EXPECT_THROW(StrToShortdateUS("13/01/2008"), EConvertError);
}

TEST(ExtUtilDates, LocaleOrderedDates) {
  struct Case {
    char sep;
    std::string fmt, s;
    bool ok;
    int y, m, d;
  };
  // Parts are read in the order of ShortDateFormat with DateSeparator between them. A year typed
  // as "8" stays year 8, with no two-digit window.
  const Case cases[] = {
      {'.', "dd.MM.yyyy", "31.12.2007", true, 2007, 12, 31},
      {'.', "dd.MM.yyyy", "1.2.8", true, 8, 2, 1},
      {'.', "dd.MM.yyyy", "30.02.2008", false, 0, 0, 0},
      {'.', "dd.MM.yyyy", "32.01.2008", false, 0, 0, 0},
      {'.', "dd.MM.yyyy", "1.13.2008", false, 0, 0, 0},
      {'.', "dd.MM.yyyy", "1.x.2008", false, 0, 0, 0},
      {'.', "dd.MM.yyyy", "1.2", false, 0, 0, 0},
      {'-', "yyyy-MM-dd", "2008-03-04", true, 2008, 3, 4},
      {'/', "M/d/yyyy", "3/4/2008", true, 2008, 3, 4},
  };
  for (const Case& c : cases) {
    // Built anew in each pass and destroyed at its end, so each case's separator and format are
    // undone before the next case.
    Separators sep(',', '.', c.sep, c.fmt);
    // -1 is compared only for cases that report success, so a failing IsDate may leave d as it
    // likes.
    TDateTime d = -1;
    EXPECT_EQ(IsDate(c.s, d), c.ok) << c.s;
    if (c.ok) {
      EXPECT_EQ(d, EncodeDate(c.y, c.m, c.d)) << c.s;
    }
  }
  Separators sep(',', '.', '.', "dd.MM.yyyy");
  // IsDateStr needs three parts with a number in each.
  EXPECT_TRUE(IsDateStr("1.2.3"));
  EXPECT_FALSE(IsDateStr(".1.2"));
  EXPECT_FALSE(IsDateStr("1..2"));
  EXPECT_FALSE(IsDateStr("1.2"));
}

TEST(ExtUtilDates, DateSeries) {
  const TDateTime jan31 = EncodeDate(2008, 1, 31);
  const TDateTime jan15 = EncodeDate(2008, 1, 15);
  // Steps are years, months and days. Jan 31 plus one month throws as 31 February, and 65535
  // months moves one month back to December 2007. 29 February plus a year throws. When two of the
  // three steps are non-zero, the result is the date plus the last argument, 7, in days.
  EXPECT_EQ(GetNextDate(jan31, 0, 0, 1, 7), EncodeDate(2008, 2, 1));
  EXPECT_THROW(GetNextDate(jan31, 0, 1, 0, 7), EConvertError);
  EXPECT_EQ(GetNextDate(jan15, 0, 1, 0, 7), EncodeDate(2008, 2, 15));
  EXPECT_EQ(GetNextDate(jan15, 0, 65535, 0, 7), EncodeDate(2007, 12, 15));
  EXPECT_EQ(GetNextDate(EncodeDate(2008, 12, 15), 0, 1, 0, 7), EncodeDate(2009, 1, 15));
  EXPECT_EQ(GetNextDate(jan15, 2, 0, 0, 7), EncodeDate(2010, 1, 15));
  EXPECT_THROW(GetNextDate(EncodeDate(2008, 2, 29), 1, 0, 0, 7), EConvertError);
  EXPECT_EQ(GetNextDate(jan15, 1, 1, 0, 7), jan15 + 7);
  EXPECT_EQ(GetNextDate(jan15, 0, 1, 1, 7), jan15 + 7);
}
}  // namespace
