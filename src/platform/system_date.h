#pragma once

namespace quorrel {

struct SystemDate {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// The local calendar date now.
SystemDate TodaysDate();

struct SystemTime {
  SystemDate date;
  int hour;    // 0..23
  int minute;  // 0..59
  int second;  // 0..60
};

// The local date and time of day now.
SystemTime LocalTimeNow();

}  // namespace quorrel
