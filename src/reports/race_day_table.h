#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "data/chart_file.h"
#include "data/track_table.h"

namespace quorrel {

// One day of the chart map and the tracks that raced on it.
struct RaceDay {
  DayNumber day = 0;
  std::bitset<kTrackCount> tracks;  // by track code
};

// Entry 1 is the day of the last chart map entry; later entries are earlier in
// the map. A new entry starts where the day differs from the one before,
// which starts as day 0: entries of day 0 walked first open none. A day whose
// entries stand in two runs (once in each section) is listed twice. The table
// holds every day of the map.
using RaceDayTable = std::vector<RaceDay>;

// Walks the chart map from its last entry down to entry 1.
RaceDayTable BuildRaceDayTable(const ChartFile& charts);

// The codes of the tracks of a day entry, ascending.
std::vector<int> TrackCodesOfDay(const RaceDay& entry);
// The track names (15 characters each) of a day entry, in track code order.
std::vector<std::string> TrackNamesOfDay(const RaceDay& entry);

}  // namespace quorrel
