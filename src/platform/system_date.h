#pragma once

namespace quorrel {

struct SystemDate {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// The local calendar date now.
SystemDate TodaysDate();

}  // namespace quorrel
