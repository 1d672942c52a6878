/*
 * Opens CHART.MAP and CHART.IDX together and finds a race line from its key. The map has two
 * sections, searched one after the other; the entry found gives the header record in CHART.IDX,
 * and the finish bits of the key give the line after it. Keys read at some map positions are
 * cached between searches.
 */
#include "data/chart_file.h"

#include <cerrno>

#include "data/data_file.h"
#include "data/endian.h"
#include "platform/io_error.h"

namespace quorrel {

void ChartFile::OpenChartFiles(const HeldFolder& folder) {
  OpenSections(folder.Path(), [this, &folder] {
    RecordFile map = OpenDataFile(folder, "CHART.MAP", kChartMapRecordSize);
    const uint8_t* header = map.Record(0).data();
    const int32_t section1 = LoadLittleSigned32(header);
    const int32_t section2 = LoadLittleSigned32(header + 4);
    // The counts are checked through Positive but stored as read, so FindRace applies Positive
    // again.
    CheckSectionCounts(map, Positive(section1), Positive(section2));
    RecordFile records = OpenDataFile(folder, "CHART.IDX", kChartRecordSize);
    records.Read(0, buffer_);
    return Opened{{std::move(map), std::move(records)}, section1, section2};
  });
  // Keys cached from files opened earlier would be wrong for these, so the slots are marked empty.
  probe_filled_.assign(kProbeSlots, false);
}

ChartMapEntry ChartFile::ReadChartMap(int64_t n) const {
  return ChartMapEntry::Decode(Map().Record(n).data());
}

void ChartFile::ReadChartMapRange(int64_t first, int64_t count, std::vector<uint8_t>& out) const {
  Map().ReadRange(first, count, out);
}

void ChartFile::ReadChartRecord(int64_t n, ChartRecord& buffer) const { Records().Read(n, buffer); }

uint32_t ChartFile::ProbeKey(int64_t p) const {
  const auto key = [this](int64_t n) {
    return RaceKey::FromBytes(Map().Record(n).data()).WithoutFinishBits().Value();
  };
  // Positions that are multiples of 128 have a cache slot, p / 128, up to kProbeSlots: position
  // 384 uses slot 3. Others are read from the map each time.
  if (p % 128 != 0 || p / 128 >= kProbeSlots) return key(p);
  const auto slot = static_cast<std::size_t>(p / 128);
  if (!probe_filled_[slot]) {
    probe_keys_[slot] = key(p);
    probe_filled_[slot] = true;
  }
  return probe_keys_[slot];
}

// Starts at kFirstProbe whatever the section's size and moves by a step that halves each round,
// until a key matches or the step reaches 0. Returns the map position, or 0 for not found.
int64_t ChartFile::SearchSection(int64_t lo, int64_t hi, uint32_t search_key) const {
  int64_t p = kFirstProbe;
  int64_t s = kFirstProbe;
  do {
    // Positions outside the section compare as lying before or after all of it.
    const bool inside = p >= lo && p <= hi;
    uint32_t key = p < lo ? 0x00000000 : 0xFFFFFFFF;
    if (inside) key = ProbeKey(p);
    s /= 2;
    if (key < search_key) {
      p += s;
    } else if (key > search_key) {
      p -= s;
    } else if (inside) {
      // A match counts only inside the section, since the values used outside it are not keys of
      // races.
      return p;
    }
  } while (s > 0);
  return 0;
}

RaceSearch ChartFile::FindRace(RaceKey key) {
  if (key.IsNone()) return {};
  const int p0 = key.FinishBits();
  const uint32_t search_key = key.WithoutFinishBits().Value();

  const int64_t s1 = Positive(Section1Count());
  const int64_t s2 = Positive(Section2Count());
  // For an empty section the bounds 0, 0 make the result 0 in any case, which reads as not found.
  int64_t p = s1 > 0 ? SearchSection(1, s1, search_key) : SearchSection(0, 0, search_key);
  if (p == 0)
    p = s2 > 0 ? SearchSection(s1 + 1, s1 + s2, search_key) : SearchSection(0, 0, search_key);
  if (p == 0) return {};

  const int64_t line = static_cast<int64_t>(ReadChartMap(p).HeaderRecord) + p0;
  // The entry's header record is a CHART.IDX record: one outside it is the map's damage.
  if (line < 0 || line >= Records().RecordCount())
    throw IoError(ENODATA, "line " + std::to_string(line) + " of its race is outside CHART.IDX",
                  Map().Path(), p);
  // The line is loaded into buffer_ before the limit is tested, so buffer_ changes even when the
  // answer is not found.
  ReadChartRecord(line, buffer_);
  if (line <= 0 || line >= kChartLineLimit) return {};
  return {true, static_cast<int32_t>(line)};
}

}  // namespace quorrel
