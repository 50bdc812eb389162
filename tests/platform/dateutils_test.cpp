// Day counts agree with the clock and the date formatting: day 0 is 30 December 1899.
#include "platform/dateutils.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "platform/datetimefmt.h"
#include "platform/datetimepicker.h"
#include "tests/support/zegar.h"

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
}

// Today is the clock's day at midnight and the time its fraction, also a moment before midnight.
TEST(DateCounts, TodayAndTheTimeOfDayComeFromTheClock) {
  {
    const PrzypietyZegar zegar(45657.75);  // 31.12.2024 18:00
    EXPECT_DOUBLE_EQ(Now(), 45657.75);
    EXPECT_DOUBLE_EQ(Date(), 45657);
    EXPECT_DOUBLE_EQ(Time(), 0.75);
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn", Now()), "31.12.2024 18:00");
  }
  {
    const PrzypietyZegar zegar(45658 - 1.0 / 86400);  // 31.12.2024 23:59:59
    EXPECT_DOUBLE_EQ(Date(), 45657);
    EXPECT_EQ(FormatDateTime("hh:nn:ss", Time()), "23:59:59");
  }
  // Unpinned, the clock is the machine's: between two readings of it whatever day it is.
  const auto days = [](const QDateTime& t) {
    return EncodeDate(t.date().year(), t.date().month(), t.date().day()) +
           t.time().msecsSinceStartOfDay() / 86400000.0;
  };
  const QDateTime before = QDateTime::currentDateTime();
  const TDateTime now = Now();
  const TDateTime today = Date();
  const QDateTime after = QDateTime::currentDateTime();
  EXPECT_GE(now, days(before));
  EXPECT_LE(now, days(after));
  EXPECT_GE(today, std::floor(days(before)));
  EXPECT_LE(today, std::floor(days(after)));
  EXPECT_DOUBLE_EQ(today, std::floor(today));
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
