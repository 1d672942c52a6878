#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/chart_format.h"
#include "data/sectioned_file_set.h"
#include "platform/held_folder.h"
#include "platform/record_file.h"

namespace quorrel {

// What FindRace found: the CHART.IDX record of the race's line at the key's
// finish position, which is then in ChartRecordBuffer.
struct RaceSearch {
  bool found = false;
  int32_t line = 0;  // when found
};

// The chart map (CHART.MAP) and the chart records (CHART.IDX), read-only.
// Map entries are read as a search probes them; only those at positions that
// are multiples of 128 (the first 13 probes of every search) are kept once
// read, in a probe cache that every opening empties, so reopening on other
// data never serves entries of the data opened before.
class ChartFile : public SectionedFileSet<2> {
 public:
  // Closes open files first. `folder` ends with "/".
  void OpenChartFiles(const std::string& folder) { OpenChartFiles(HeldFolder(folder)); }
  void OpenChartFiles(const HeldFolder& folder);
  void CloseChartFiles() { CloseSections(); }

  // Entries of both sections; negative section counts count as empty.
  int32_t MapEntryCount() const { return Positive(Section1Count()) + Positive(Section2Count()); }

  // Records of CHART.IDX, record 0 included, and the file's path.
  int64_t RecordCount() const { return Records().RecordCount(); }
  const std::string& RecordsPath() const { return Records().Path(); }

  ChartMapEntry ReadChartMap(int64_t n) const;
  // The bytes of map entries first .. first+count-1 (8 bytes an entry, the
  // race key first), for walks over the whole map.
  void ReadChartMapRange(int64_t first, int64_t count, std::vector<uint8_t>& out) const;
  void ReadChartRecord(int64_t n, ChartRecord& buffer) const;
  // The bytes of records first .. first+count-1, for walks over the whole file.
  void ReadChartRecords(int64_t first, int64_t count, std::vector<uint8_t>& out) const {
    Records().ReadRange(first, count, out);
  }

  // The line of `key`'s race and finish position, along the fixed probe path.
  // A key of day FF FF, a race missing from the map, or a map entry whose line
  // would be record 0 or kChartLineLimit and above are not found.
  [[nodiscard]] RaceSearch FindRace(RaceKey key);

  ChartRecord& ChartRecordBuffer() { return buffer_; }
  const ChartRecord& ChartRecordBuffer() const { return buffer_; }

 private:
  const RecordFile& Map() const { return File(0); }      // CHART.MAP
  const RecordFile& Records() const { return File(1); }  // CHART.IDX
  static int32_t Positive(int32_t count) { return count > 0 ? count : 0; }
  // The map position of the race in entries lo..hi, or 0 when absent.
  int64_t SearchSection(int64_t lo, int64_t hi, uint32_t search_key) const;

  // The map entry at position p, from the probe cache when p is a multiple of 128.
  uint32_t ProbeKey(int64_t p) const;

  // The search's first position and first step: half the map's reach.
  static constexpr int64_t kFirstProbe = 524288;
  static constexpr int kProbeSlots = kFirstProbe / 128;  // positions 0, 128, ... below kFirstProbe
  mutable std::vector<uint32_t> probe_keys_ = std::vector<uint32_t>(kProbeSlots);
  mutable std::vector<bool> probe_filled_ = std::vector<bool>(kProbeSlots);
  ChartRecord buffer_{};
};

}  // namespace quorrel
