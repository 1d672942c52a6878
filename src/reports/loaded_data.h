#pragma once

#include <cstdint>
#include <string>

#include "data/database.h"
#include "reports/navigation_state.h"
#include "reports/race_day_table.h"

namespace quorrel {

// What opening the database computes once at start.
struct LoadedData {
  std::string DataFolder;
  DayNumber TodayDay = 0;
  uint16_t TodayYear = 0;
  DayNumber FirstChartDay = 0;  // the day of chart map entry 1, 0 for an empty map
  DayNumber LastChartDay = 0;   // the later of the last days of the two sections
  std::string LastChartDateText;
  RaceDayTable RaceDays;
};

// Opens the database of `data_folder` and computes the dates, the race-day
// table and the initial current horse, trainer and jockey for the day
// `today`. An IoError leaves the database closed. Without `race_days` the
// race-day table stays empty (a command-line page that lists no days skips
// the walk over the whole chart map).
LoadedData LoadAllData(Database& db, const std::string& data_folder, DayNumber today,
                       NavigationState& nav, bool race_days = true);

}  // namespace quorrel
