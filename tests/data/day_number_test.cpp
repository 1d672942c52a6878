/*
 * Checks the conversions between 16-bit day numbers, calendar dates and the platform's date
 * values, first on a few known days with their texts and then by a walk over the whole range, 28
 * November 1973 (day 0) to 3 May 2153 (day 65535).
 */
#include "data/day_number.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

struct DayCase {
  DayNumber day;
  CalendarDate date;
  const char* long_text;
  const char* short_text;
};

TEST(DayNumber, DecodesAndFormatsKnownDays) {
  const DayCase cases[] = {
      {0, {1973, 11, 28}, "Wed 28-Nov-1973", "28Nov73"},
      {16000, {2017, 9, 18}, "Mon 18-Sep-2017", "18Sep17"},
      {16436, {2018, 11, 28}, "Wed 28-Nov-2018", "28Nov18"},
      {16437, {2018, 11, 29}, "Thu 29-Nov-2018", "29Nov18"},
      {65535, {2153, 5, 3}, "Thu 03-May-2153", "03May53"},
  };
  for (const DayCase& c : cases) {
    EXPECT_EQ(DayToDate(c.day), c.date) << c.day;
    EXPECT_EQ(FormatLongDate(c.day), c.long_text);
    EXPECT_EQ(FormatShortDate(c.day), c.short_text);
  }
}

TEST(DayNumber, EveryDayMapsToTheNextCalendarDate) {
  CalendarDate previous = DayToDate(0);
  // The counter is an int because a 16-bit one would wrap from 65535 to 0 and the loop would not
  // end.
  for (int d = 1; d <= 65535; ++d) {
    const CalendarDate date = DayToDate(static_cast<DayNumber>(d));
    ASSERT_EQ(DateToDay(date), d);
    const bool next_in_month =
        date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
    const bool first_of_month = date.day == 1;
    ASSERT_TRUE(next_in_month || first_of_month) << d;
    previous = date;
  }
  // The day before day 0 and the day after day 65535 both give -1, so test a result before
  // narrowing it to DayNumber.
  EXPECT_EQ(DateToDay({1973, 11, 27}), -1);
  EXPECT_EQ(DateToDay({2153, 5, 4}), -1);
}

TEST(DayNumber, PlatformDateCountsFrom30December1899) {
  // 28 November 1973 is day 26996 of the platform's calendar; the time of day is dropped.
  EXPECT_EQ(DayFromPlatformDate(26996.0), 0);
  // 42996.75 less 26996 is 16000.75, which is cut to 16000; rounding would give 16001.
  EXPECT_EQ(DayFromPlatformDate(26996.0 + 16000.75), 16000);
}

}  // namespace
}  // namespace quorrel
