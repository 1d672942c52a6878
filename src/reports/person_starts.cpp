#include "reports/person_starts.h"

#include <algorithm>
#include <utility>

#include "data/endian.h"
#include "data/person_format.h"
#include "reports/kept_chart_buffer.h"

namespace quorrel {
namespace {

// Map entries and chart records are read this many at a time: large reads
// are copies out of the file that keep nothing of it resident.
constexpr int64_t kMapEntriesARead = 16384;
constexpr int64_t kRecordsARead = 16384;

struct MappedRace {
  int64_t header_record;
  RaceKey key;
};

// The races of the chart map, in the order of their header records, those
// outside the chart file left out.
std::vector<MappedRace> MappedRaces(const ChartFile& charts) {
  std::vector<MappedRace> races;
  const int64_t entries = charts.MapEntryCount();
  races.reserve(static_cast<std::size_t>(entries));
  std::vector<uint8_t> bytes;
  for (int64_t first = 1; first <= entries; first += kMapEntriesARead) {
    const int64_t count = std::min(kMapEntriesARead, entries - first + 1);
    charts.ReadChartMapRange(first, count, bytes);
    for (int64_t i = 0; i < count; ++i) {
      const ChartMapEntry entry =
          ChartMapEntry::Decode(bytes.data() + static_cast<std::size_t>(i) * kChartMapRecordSize);
      if (entry.HeaderRecord >= 1 && entry.HeaderRecord < charts.RecordCount())
        races.push_back({entry.HeaderRecord, entry.RaceKey});
    }
  }
  const auto by_record = [](const MappedRace& a, const MappedRace& b) {
    return a.header_record < b.header_record;
  };
  if (!std::is_sorted(races.begin(), races.end(), by_record))
    std::stable_sort(races.begin(), races.end(), by_record);
  return races;
}

// A window of consecutive chart records, moved forward as the walk needs.
class ChartWindow {
 public:
  explicit ChartWindow(const ChartFile& charts) : charts_(charts) {}

  // Records first .. last, or null when they are not all in the file.
  const uint8_t* Records(int64_t first, int64_t last) {
    if (last >= charts_.RecordCount()) return nullptr;
    if (first < first_ || last >= first_ + count_) {
      first_ = first;
      count_ = std::min(std::max(kRecordsARead, last - first + 1), charts_.RecordCount() - first);
      charts_.ReadChartRecords(first_, count_, bytes_);
    }
    return bytes_.data() + static_cast<std::size_t>(first - first_) * kChartRecordSize;
  }

 private:
  const ChartFile& charts_;
  int64_t first_ = 0;
  int64_t count_ = 0;
  std::vector<uint8_t> bytes_;
};

uint16_t LinePerson(const uint8_t* line, PersonKind kind) {
  return static_cast<uint16_t>(kind == PersonKind::kTrainer
                                   ? LoadLittle16(line + 12) & kTrainerNumberMask
                                   : LoadLittle16(line + 14) & kJockeyNumberMask);
}

ChartRecord RecordAt(const uint8_t* bytes) {
  ChartRecord record;
  std::copy_n(bytes, kChartRecordSize, record.begin());
  return record;
}

// The horse's race of `key` before a start on `day`, looked up through the
// chart map; false when it is missing or dated after the start.
bool FindPrevious(ChartFile& charts, RaceKey key, DayNumber day, PreviousStart& previous) {
  if (key.Day() > day) return false;
  const RaceSearch found = charts.FindRace(key);
  if (!found.found) return false;
  const HorseLine line = HorseLine::Decode(charts.ChartRecordBuffer());
  const int64_t header_record = found.line - key.FinishBits();
  if (header_record < 1 || header_record >= charts.RecordCount()) return false;
  ChartRecord record;
  charts.ReadChartRecord(header_record, record);
  const RaceHeader header = RaceHeader::Decode(record);
  previous.day = key.Day();
  previous.trainer = line.TrainerNumber & kTrainerNumberMask;
  previous.jockey = line.JockeyNumber & kJockeyNumberMask;
  previous.distance = header.Distance;
  previous.surface_flags = header.SurfaceFlags;
  const RaceKey before = line.PrevRaceKey;
  previous.days_back =
      before.IsNone() || before.Day() > previous.day ? -1 : previous.day - before.Day();
  return true;
}

}  // namespace

std::vector<PersonStart> FindPersonStarts(ChartFile& charts, ComboPerson person) {
  KeptChartBuffer kept(charts);
  std::vector<PersonStart> starts;
  std::vector<RaceKey> previous_keys;
  ChartWindow window(charts);
  for (const MappedRace& race : MappedRaces(charts)) {
    const uint8_t* header_bytes = window.Records(race.header_record, race.header_record);
    if (header_bytes == nullptr) continue;
    const RaceHeader header = RaceHeader::Decode(RecordAt(header_bytes));
    const uint8_t* lines = window.Records(race.header_record, race.header_record + header.Starters);
    if (lines == nullptr) continue;
    for (int place = 1; place <= header.Starters; ++place) {
      const uint8_t* line_bytes = lines + static_cast<std::size_t>(place) * kChartRecordSize;
      if (LinePerson(line_bytes, person.kind) != person.number) continue;
      const HorseLine line = HorseLine::Decode(RecordAt(line_bytes));
      PersonStart start;
      start.day = race.key.Day();
      start.track = DecodeRaceWord(race.key.Word()).track;
      start.distance = header.Distance;
      start.surface_flags = header.SurfaceFlags;
      start.trainer = line.TrainerNumber & kTrainerNumberMask;
      start.jockey = line.JockeyNumber & kJockeyNumberMask;
      start.tally = StartTally(line, header);
      start.debut = line.PrevRaceKey.IsNone();
      starts.push_back(start);
      previous_keys.push_back(line.PrevRaceKey);
    }
  }
  // The previous races are looked up once the walk is done: the lookups
  // read the map where the walk's window does not reach.
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (!starts[i].debut)
      starts[i].has_previous =
          FindPrevious(charts, previous_keys[i], starts[i].day, starts[i].previous);
  }
  return starts;
}

}  // namespace quorrel
