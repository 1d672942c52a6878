/*
 * Converts between day numbers, calendar dates and their text. The calendar arithmetic starts each
 * year on 1 March, so that a leap day comes last in its year. Both text functions take their date
 * from DayToDate.
 */
#include "data/day_number.h"

#include <cmath>

namespace quorrel {
namespace {

// Starts at Wed because day 0 is a Wednesday, so d % 7 picks the entry: 16000 % 7 is 5, Mon.
constexpr const char* kWeekdays = "Wed Thu Fri Sat Sun Mon Tue ";
constexpr const char* kMonths = "Jan-Feb-Mar-Apr-May-Jun-Jul-Aug-Sep-Oct-Nov-Dec-";

// Days from 1 March of year 0 (proleptic Gregorian) to the given date.
constexpr int64_t DaysFromEpoch(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = year / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era;
}

constexpr int64_t kDayZero = DaysFromEpoch(1973, 11, 28);

}  // namespace

CalendarDate DayToDate(DayNumber d) {
  // 720896 is kDayZero + 1. Day 16000 gives j = 2947583, c = 20, y = 2017, then month 6 counted
  // from March as 0 and day 18: 18 September 2017.
  const uint32_t j = 4 * (static_cast<uint32_t>(d) + 720896) - 1;
  const uint32_t c = j / 146097;
  const uint32_t r = (j % 146097) / 4;
  const uint32_t j2 = 4 * r + 3;
  uint32_t y = 100 * c + j2 / 1461;
  const uint32_t r2 = ((j2 % 1461) + 4) / 4;
  const uint32_t m5 = 5 * r2 - 3;
  uint32_t month = m5 / 153;
  const uint32_t day = ((m5 % 153) + 5) / 5;
  if (month < 10) {
    month += 3;
  } else {
    month -= 9;
    y += 1;
  }
  return {static_cast<int>(y), static_cast<int>(month), static_cast<int>(day)};
}

int32_t DateToDay(const CalendarDate& date) {
  const int64_t day = DaysFromEpoch(date.year, date.month, date.day) - kDayZero;
  return (day < 0 || day > 65535) ? -1 : static_cast<int32_t>(day);
}

DayNumber DayFromPlatformDate(double platform_date) {
  // Platform date 26996 is day 0, and floor drops the time of day: 42996.75 gives 16000.
  return static_cast<DayNumber>(static_cast<int64_t>(std::floor(platform_date)) - 26996);
}

std::string FormatLongDate(DayNumber d) {
  const CalendarDate date = DayToDate(d);
  std::string text(kWeekdays + 4 * (d % 7), 4);
  text += static_cast<char>('0' + date.day / 10);
  text += static_cast<char>('0' + date.day % 10);
  text += '-';
  text.append(kMonths + 4 * (date.month - 1), 4);
  text += std::to_string(date.year);
  return text;
}

std::string FormatShortDate(DayNumber d) {
  const std::string long_date = FormatLongDate(d);
  // These offsets hold because the day is padded to two digits and years have four.
  return long_date.substr(4, 2) + long_date.substr(7, 3) + long_date.substr(13, 2);
}

}  // namespace quorrel
