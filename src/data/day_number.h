#pragma once

#include <cstdint>
#include <string>

namespace quorrel {

// Days counted from Wednesday 28 November 1973 (day 0) to 3 May 2153 (day 65535).
using DayNumber = uint16_t;

struct CalendarDate {
  int year;   // full year, such as 2018
  int month;  // 1..12
  int day;    // 1..31
  bool operator==(const CalendarDate&) const = default;
};

CalendarDate DayToDate(DayNumber d);

// The day number of a calendar date; dates outside the range 28 Nov 1973 ..
// 3 May 2153 give -1.
int32_t DateToDay(const CalendarDate& date);

// The day number of a platform date value (whole days from 30 December 1899,
// the fraction being the time of day).
DayNumber DayFromPlatformDate(double platform_date);

// "Www DD-Mmm-YYYY", 15 characters; day 16000 gives "Mon 18-Sep-2017".
std::string FormatLongDate(DayNumber d);
// "DDMmmYY", 7 characters; day 16000 gives "18Sep17".
std::string FormatShortDate(DayNumber d);

}  // namespace quorrel
