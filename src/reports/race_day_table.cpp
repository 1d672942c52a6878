#include "reports/race_day_table.h"

#include <algorithm>
#include <cstdint>

#include "data/track_table.h"

namespace quorrel {

RaceDayTable BuildRaceDayTable(const ChartFile& charts) {
  RaceDayTable table;
  DayNumber previous = 0;  // so that day 0 walked first opens no entry
  // The tracks of the entry being filled, kept in two words while its run
  // lasts: this walk reads every map entry at each start.
  uint64_t low = 0, high = 0;
  // Entries of day 0 before any other day belong to no listed entry, so
  // their tracks are dropped.
  const auto finish_entry = [&] {
    if (table.empty()) return;
    table.back().tracks = (std::bitset<128>(high) << 64) | std::bitset<128>(low);
  };
  // Read in blocks of entries, from the last block to the first.
  constexpr int64_t kBlock = 4096;
  std::vector<uint8_t> block;
  for (int64_t end = charts.MapEntryCount(); end >= 1; end -= kBlock) {
    const int64_t first = std::max<int64_t>(1, end - kBlock + 1);
    charts.ReadChartMapRange(first, end - first + 1, block);
    for (std::size_t k = block.size() / kChartMapRecordSize; k-- > 0;) {
      const RaceKey key = RaceKey::FromBytes(&block[k * kChartMapRecordSize]);
      if (key.Day() != previous) {
        finish_entry();
        table.push_back({key.Day(), {}});
        previous = key.Day();
        low = high = 0;
      }
      const int track = DecodeTrackBits(key.Word() >> 9);
      (track < 64 ? low : high) |= uint64_t{1} << (track & 63);
    }
  }
  finish_entry();
  return table;
}

std::vector<std::string> TrackNamesOfDay(const RaceDay& entry) {
  std::vector<std::string> names;
  for (int code = 0; code < 128; ++code)
    if (entry.tracks.test(static_cast<std::size_t>(code))) names.push_back(TrackName(code));
  return names;
}

}  // namespace quorrel
