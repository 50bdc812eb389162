// Day counts agree with the clock and the date formatting: day 0 is 30 December 1899.
#include "platform/dateutils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/datetimefmt.h"

namespace {

TEST(DateCounts, EncodeDecodeAndFormatAgree) {
  EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
  for (const TDateTime d : {0.0, 2.0, 36526.0, 45657.0, 45351.0}) {
    std::uint16_t y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    EXPECT_DOUBLE_EQ(EncodeDate(y, m, day), d);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, m, y);
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", d), text);
  }
  EXPECT_DOUBLE_EQ(EncodeDate(2024, 12, 31), 45657);
  EXPECT_DOUBLE_EQ(std::floor(Now()), Date());
}

}  // namespace
