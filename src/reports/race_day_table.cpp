#include "reports/race_day_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "data/track_table.h"

namespace quorrel {

namespace {

// The bytes of a map entry's first four that hold its day and its race
// word's track bits (9 to 15), as a mask on those four bytes read as one word.
constexpr uint32_t kDayAndTrackBits =
    std::bit_cast<uint32_t>(std::array<uint8_t, 4>{0xFF, 0xFF, 0xFE, 0x00});

}  // namespace

RaceDayTable BuildRaceDayTable(const ChartFile& charts) {
  RaceDayTable table;
  DayNumber previous = 0;  // so that day 0 walked first opens no entry
  // The day and track bits of the entry walked before, at first bits outside
  // the mask that no entry has. An entry with the same ones adds nothing, and
  // the map's entries of one track on one day stand together.
  uint32_t last_day_and_track = ~kDayAndTrackBits;
  // Read in blocks of entries, from the last block to the first.
  constexpr int64_t kBlock = 4096;
  std::vector<uint8_t> block;
  for (int64_t end = charts.MapEntryCount(); end >= 1; end -= kBlock) {
    const int64_t first = std::max<int64_t>(1, end - kBlock + 1);
    charts.ReadChartMapRange(first, end - first + 1, block);
    for (std::size_t k = block.size() / kChartMapRecordSize; k-- > 0;) {
      const uint8_t* entry = &block[k * kChartMapRecordSize];
      uint32_t day_and_track;
      std::memcpy(&day_and_track, entry, sizeof day_and_track);
      day_and_track &= kDayAndTrackBits;
      if (day_and_track == last_day_and_track) continue;
      last_day_and_track = day_and_track;
      const RaceKey key = RaceKey::FromBytes(entry);
      if (key.Day() != previous) {
        table.push_back({key.Day(), {}});
        previous = key.Day();
      }
      // Entries of day 0 before any other day belong to no listed entry.
      if (!table.empty())
        table.back().tracks.set(static_cast<std::size_t>(DecodeTrackBits(key.Word() >> 9)));
    }
  }
  return table;
}

std::vector<int> TrackCodesOfDay(const RaceDay& entry) {
  std::vector<int> codes;
  for (int code = 0; code < kTrackCount; ++code)
    if (entry.tracks.test(static_cast<std::size_t>(code))) codes.push_back(code);
  return codes;
}

std::vector<std::string> TrackNamesOfDay(const RaceDay& entry) {
  std::vector<std::string> names;
  for (const int code : TrackCodesOfDay(entry)) names.push_back(TrackName(code));
  return names;
}

}  // namespace quorrel
