// The chart side of the consistency check: races and the chains between them.
#include <algorithm>

#include "data/chart_format.h"
#include "data/check_files.h"
#include "data/endian.h"
#include "data/horse_format.h"
#include "data/race_table.h"

namespace quorrel {
namespace {

constexpr uint32_t kKeyFinishMask = kFinishBitsMask;
// The map is read this many entries at a time: 5000 entries take one read of 4096 and one of 904.
constexpr int64_t kMapBlock = 4096;

ChartRecord ReadChart(const RecordFile& records, int64_t n) {
  ChartRecord record;
  records.Read(n, record);
  return record;
}

// The high 16 bits of a key are the day and the low 16 the race word. Finish bits left in the key
// go into FormatRaceRef with the rest of the word.
std::string KeyText(uint32_t key) {
  const RaceKey race = RaceKey::Make(static_cast<DayNumber>(key >> 16), static_cast<RaceWord>(key));
  return FormatShortDate(race.Day()) + FormatRaceRef(race.Word());
}

// Checks the race of one map entry; true when it is whole.
bool CheckRace(CheckKind& kind, const RecordFile& records, int64_t entry, uint32_t key,
               int32_t header, std::vector<uint8_t>& bytes) {
  const std::string idx = FileName(records);
  // Record 0 is not accepted as a race header, and the last valid record is RecordCount() - 1.
  if (header < 1 || header >= records.RecordCount()) {
    kind.Add("CHART.MAP", entry, "header record " + std::to_string(header) + " is outside " + idx);
    return false;
  }
  const int starters = RaceHeader::Decode(ReadChart(records, header)).Starters;
  // A race takes its header, one record for each starter and a trailer: header 100 with 8 starters
  // has its lines in 101 to 108 and its trailer at 109, which must exist too.
  const int64_t trailer = int64_t{header} + starters + 1;
  if (starters == 0 || trailer >= records.RecordCount() || trailer > kChartLineLimit) {
    kind.Add(idx, header,
             "the race of CHART.MAP record " + std::to_string(entry) + " has " +
                 std::to_string(starters) + " starters, which do not fit the file");
    return false;
  }
  // The lines stay in bytes after the return, and CheckRaces takes the number of starters and the
  // horse numbers from them.
  records.ReadRange(header + 1, starters, bytes);
  bool whole = true;
  for (int p = 1; p <= starters; ++p) {
    const uint32_t line_key = RaceKey::FromBytes(&bytes[(p - 1) * kChartRecordSize]).Value();
    // The key passed in must have its finish bits cleared already, or no line would match it.
    if ((line_key & ~kKeyFinishMask) != key) {
      kind.Add(idx, header + p,
               "a line of race " + KeyText(line_key) + " in the race " + KeyText(key) +
                   " of CHART.MAP record " + std::to_string(entry));
      whole = false;
    } else if (static_cast<int>(line_key & kKeyFinishMask) != p) {
      // Lines stand in finish order, so the finish bits of line p must be p. LineHorse relies on
      // this when it uses them as an offset from the header.
      kind.Add(idx, header + p,
               "finish bits " + std::to_string(line_key & kKeyFinishMask) + " in place " +
                   std::to_string(p));
      whole = false;
    }
  }
  return whole;
}

// The horse number of the line a key names, or -1 when the key does not
// resolve; `why` says why not.
int64_t LineHorse(const RaceTable& races, uint32_t key, std::string& why) {
  const RaceTable::Race* race = races.Find(key & ~kKeyFinishMask);
  const int place = static_cast<int>(key & kKeyFinishMask);
  if (race == nullptr) {
    // Damaged races are kept out of the sections, so this list is what tells a damaged race from
    // one the map does not have. binary_search needs it sorted.
    why = std::binary_search(races.damaged.begin(), races.damaged.end(), key & ~kKeyFinishMask)
              ? "is a race of CHART.MAP whose lines are damaged"
              : "is not a race of CHART.MAP";
    return -1;
  }
  // Place 0 would be the header record and a place above starters would run past the lines of the
  // race.
  if (place < 1 || place > race->starters) {
    why = "names place " + std::to_string(place) + " of " + std::to_string(race->starters);
    return -1;
  }
  return races.line_horse[static_cast<std::size_t>(race->header + place)];
}

// Tests a link in three steps and reports the first that fails: the key must resolve to a line,
// that line must belong to the same horse, and its race must have a smaller key than from_key.
void CheckLink(CheckKind& kind, const RaceTable& races, const std::string& file, int64_t record,
               const char* what, uint64_t from_key, uint32_t key, int64_t horse) {
  std::string why;
  const int64_t found = LineHorse(races, key, why);
  const auto link = [&] { return std::string(what) + " " + KeyText(key) + " "; };
  if (found < 0) {
    kind.Add(file, record, link() + why);
  } else if (found != horse) {
    kind.Add(
        file, record,
        link() + "is a line of horse " + std::to_string(found) + ", not " + std::to_string(horse));
  } else if ((key & ~kKeyFinishMask) >= from_key) {
    // An equal key is refused as well, so a link to its own race is reported. Keys that fall at
    // each step cannot form a loop.
    kind.Add(file, record, link() + "does not come before this race");
  }
}

}  // namespace

// Orders the races and builds the day index that Find uses, so it must run after the last race is
// added and before the first lookup.
void RaceTable::Section::Sort() {
  std::sort(races.begin(), races.end());
  day_start.assign(kDays + 1, 0);
  // Each race is counted one slot after its day, so the running sum leaves the first index of day
  // d in day_start[d] and the end in day_start[d + 1]. Races on days 3, 3 and 5 give 0 at 3, 2 at
  // 4 and 5, and 3 at 6. Days must be below kDays.
  for (const Race& race : races) ++day_start[(race.key >> 16) + 1];
  for (std::size_t day = 1; day <= kDays; ++day) day_start[day] += day_start[day - 1];
}

const RaceTable::Race* RaceTable::Section::Find(uint32_t key) const {
  // A section that was never sorted has no day index to read, and without races there is nothing
  // to find.
  if (races.empty()) return nullptr;
  const auto first = races.begin() + day_start[key >> 16];
  const auto last = races.begin() + day_start[(key >> 16) + 1];
  // The search covers the races of one day; for a day without races first equals last and the
  // result is null.
  const auto it = std::lower_bound(first, last, Race{key, 0, 0});
  return it != last && it->key == key ? &*it : nullptr;
}

const RaceTable::Race* RaceTable::Find(uint32_t key) const {
  // A key that stands in both sections resolves to the race in section 1.
  const Race* race = section1.Find(key);
  return race != nullptr ? race : section2.Find(key);
}

CheckKind CheckRaces(const CheckFiles& files, RaceTable& races) {
  CheckKind kind{"races", "", 0, {}};
  int64_t lines = 0;
  if (!NeedFiles(kind, {{files.chart_map.file, "CHART.MAP"}, {files.chart_records, "CHART.IDX"}}))
    return kind;
  // One slot for each CHART.IDX record, so a record number is the index. Slots outside whole races
  // stay 0.
  races.line_horse.assign(static_cast<std::size_t>(files.chart_records.RecordCount()), 0);
  Guarded(kind, [&] {
    std::vector<uint8_t> entries, bytes;
    for (int64_t first = 1; first <= files.chart_map.Count(); first += kMapBlock) {
      const int64_t count = std::min(kMapBlock, files.chart_map.Count() - first + 1);
      files.chart_map.file.ReadRange(first, count, entries);
      for (int64_t i = 0; i < count; ++i) {
        const ChartMapEntry entry = ChartMapEntry::Decode(&entries[i * kChartMapRecordSize]);
        // Finish bits are cleared here so that the key equals the one LineHorse looks up.
        const uint32_t key = entry.RaceKey.Value() & ~kKeyFinishMask;
        const int64_t n = first + i;
        Guarded(kind, [&] {
          if (!CheckRace(kind, files.chart_records, n, key, entry.HeaderRecord, bytes)) {
            races.damaged.push_back(key);
            return;
          }
          const int starters = static_cast<int>(bytes.size() / kChartRecordSize);
          lines += starters;
          for (int p = 1; p <= starters; ++p) {
            // The horse number is read from the four bytes at offset 8 of the line. It is masked
            // like the numbers CheckChains compares it with.
            races.line_horse[static_cast<std::size_t>(entry.HeaderRecord + p)] =
                LoadLittle32(&bytes[(p - 1) * kChartRecordSize + 8]) & kLineHorseNumberMask;
          }
          (n <= files.chart_map.section1 ? races.section1 : races.section2)
              .races.push_back({key, entry.HeaderRecord, starters});
        });
      }
    }
  });
  // An unsorted section is a problem of its own; sorted here, its races still resolve.
  races.section1.Sort();
  races.section2.Sort();
  // LineHorse searches this list with binary_search.
  std::sort(races.damaged.begin(), races.damaged.end());
  // The races counted are all entries of the map, but the lines are those of whole races alone.
  kind.checked =
      std::to_string(files.chart_map.Count()) + " races, " + std::to_string(lines) + " lines";
  return kind;
}

// Needs the table that CheckRaces filled and sorted. It follows the previous race of each line in
// a whole race, then the last race of each horse in HORSE.IDX.
CheckKind CheckChains(const CheckFiles& files, const RaceTable& races) {
  CheckKind kind{"chains", "", 0, {}};
  int64_t links = 0;
  if (!NeedFiles(kind, {{files.chart_map.file, "CHART.MAP"}, {files.chart_records, "CHART.IDX"}}))
    return kind;
  const std::string idx = FileName(files.chart_records);
  Guarded(kind, [&] {
    std::vector<uint8_t> bytes;
    for (const RaceTable::Section* section : {&races.section1, &races.section2}) {
      for (const RaceTable::Race& race : section->races) {
        files.chart_records.ReadRange(race.header + 1, race.starters, bytes);
        for (int p = 1; p <= race.starters; ++p) {
          ChartRecord record;
          std::copy_n(&bytes[(p - 1) * kChartRecordSize], kChartRecordSize, record.begin());
          const HorseLine line = HorseLine::Decode(record);
          // A line without a previous race begins its horse's chain and is not counted as a link.
          if (line.PrevRaceKey.IsNone()) continue;
          ++links;
          CheckLink(kind, races, idx, race.header + p, "previous race", race.key,
                    line.PrevRaceKey.Value(), line.HorseNumber & kLineHorseNumberMask);
        }
      }
    }
  });
  // The links between lines are checked before this, so they are counted even when HORSE.IDX
  // cannot be used.
  if (NeedFiles(kind, {{files.horse_index.file, "HORSE.IDX"}})) {
    const std::string name = FileName(files.horse_index.file);
    Guarded(kind, [&] {
      for (int64_t n = 1; n <= files.horse_index.Count(); ++n) {
        HorseRecord record;
        files.horse_index.file.Read(n, record);
        const HorseIndexRecord horse = HorseIndexRecord::Decode(record);
        if (horse.LastRaceKey.IsNone()) continue;
        ++links;
        // Every race key lies before this bound.
        CheckLink(kind, races, name, n, "last race", uint64_t{1} << 32, horse.LastRaceKey.Value(),
                  horse.HorseNumber & kLineHorseNumberMask);
      }
    });
  }
  kind.checked = std::to_string(links) + " links";
  return kind;
}

}  // namespace quorrel
