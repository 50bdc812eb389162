// Day counts agree with the clock and the date formatting: day 0 is 30 December 1899.
#include "platform/dateutils.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLocale>
#include <cmath>

#include "platform/datetimefmt.h"
#include "platform/datetimepicker.h"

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

// The date picker speaks Polish whatever the desktop's language: the short format of the rest
// of the program, Polish month names in the long format and in its calendar.
TEST(DatePicker, ShowsDatesInPolish) {
  const QLocale desktop;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  {
    TDateTimePicker picker(nullptr);
    picker.setDate(EncodeDate(2026, 12, 12));
    EXPECT_EQ(picker.text().toStdString(), "12.12.2026");
    picker.setDateFormat(dfLong);
    EXPECT_TRUE(picker.text().contains(QStringLiteral("grudnia 2026")))
        << picker.text().toStdString();
    EXPECT_TRUE(picker.calendarWidget()->locale().standaloneMonthName(12).toLower() ==
                QStringLiteral("grudzień"));
  }
  QLocale::setDefault(desktop);
}

}  // namespace
