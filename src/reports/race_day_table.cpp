#include "reports/race_day_table.h"

#include "data/track_table.h"

namespace quorrel {

RaceDayTable BuildRaceDayTable(const ChartFile& charts) {
  RaceDayTable table;
  DayNumber previous = 0;
  for (int64_t k = charts.MapEntryCount(); k >= 1; --k) {
    const RaceKey key = charts.ReadChartMap(k).RaceKey;
    if (table.empty() || key.Day() != previous) {
      table.push_back({key.Day(), {}});
      previous = key.Day();
    }
    table.back().tracks.set(static_cast<std::size_t>(DecodeTrackBits(key.Word() >> 9)));
  }
  return table;
}

std::vector<std::string> TrackNamesOfDay(const RaceDay& entry) {
  std::vector<std::string> names;
  for (int code = 0; code < 128; ++code)
    if (entry.tracks.test(static_cast<std::size_t>(code))) names.push_back(TrackName(code));
  return names;
}

}  // namespace quorrel
