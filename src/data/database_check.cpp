#include "data/database_check.h"

#include <algorithm>
#include <cstring>

#include "data/chart_format.h"
#include "data/check_files.h"
#include "data/data_file.h"
#include "data/endian.h"
#include "data/horse_format.h"
#include "data/race_table.h"

namespace quorrel {
namespace {

constexpr int kDataFileCount = 12;
// The person files are addressed by 16-bit numbers and counts (two sections
// of an index): a record past these is never reached.
constexpr int64_t kSixteenBitRecords = 65536;
constexpr int64_t kPersonIndexRecords = 1 + 2 * 65535;

// Counts as the file's header gives them, cut to the records the file holds
// and to what the searches reach.
void CountSections(CheckKind& kind, SectionedFile& sorted, int64_t section1, int64_t section2,
                   int64_t reach) {
  const int64_t entries = sorted.file.RecordCount() - 1;
  const std::string name = FileName(sorted.file);
  if (section1 < 0 || section2 < 0 || section1 + section2 > entries) {
    kind.Add(name, 0,
             "section counts " + std::to_string(section1) + " + " + std::to_string(section2) +
                 " do not fit the " + std::to_string(entries) + " records of the file");
  } else if (section1 + section2 > reach) {
    kind.Add(name, 0,
             "section counts " + std::to_string(section1) + " + " + std::to_string(section2) +
                 " exceed the " + std::to_string(reach) + " records the search reaches");
  }
  sorted.section1 = std::clamp<int64_t>(section1, 0, std::max<int64_t>(entries, 0));
  sorted.section2 =
      std::clamp<int64_t>(section2, 0, std::max<int64_t>(entries - sorted.section1, 0));
}

// Opens one file; a part record at its end (a size that is not a multiple of
// the record size) is a problem, as the readers cannot read it. A file of
// more than `most_records` records, the most its format addresses, is a
// problem too, and is closed unchecked: a walk over the records of a damaged
// file of gigabytes (a sparse one costs no disk) would take minutes.
void OpenFile(CheckKind& kind, const HeldFolder& folder, const char* name, std::size_t size,
              int64_t most_records, RecordFile& file) {
  Guarded(kind, [&] { file = OpenDataFile(folder, name, size); });
  if (!file.IsOpen()) return;
  if (file.RecordCount() > most_records) {
    kind.Add(name, CheckProblem::kNoRecord,
             "the file is larger than the format can hold: " + std::to_string(file.RecordCount()) +
                 " records of " + std::to_string(size) + " bytes, at most " +
                 std::to_string(most_records) + "; not checked");
    file.Close();
    return;
  }
  const std::size_t bytes = file.FileBytes();
  if (bytes % size != 0)
    kind.Add(name, file.RecordCount(),
             "a part record: the file's " + std::to_string(bytes) +
                 " bytes are not a multiple of the record size " + std::to_string(size));
}

int OpenCount(const CheckFiles& files) {
  int count = 0;
  for (const RecordFile* file :
       {&files.chart_map.file, &files.chart_records, &files.horse_index.file, &files.horse_map,
        &files.trainers.index.file, &files.trainers.map, &files.trainers.list_map,
        &files.trainers.list, &files.jockeys.index.file, &files.jockeys.map,
        &files.jockeys.list_map, &files.jockeys.list})
    count += file->IsOpen() ? 1 : 0;
  return count;
}

void OpenSorted(CheckKind& kind, const HeldFolder& folder, const char* name,
                std::size_t record_size, bool wide_counts, int64_t reach, int64_t most_records,
                SectionedFile& sorted) {
  OpenFile(kind, folder, name, record_size, most_records, sorted.file);
  if (!sorted.file.IsOpen() || sorted.file.RecordCount() < 1) {
    if (sorted.file.IsOpen()) kind.Add(name, 0, "the file holds no header record");
    return;
  }
  const uint8_t* header = sorted.file.Record(0).data();
  if (wide_counts) {
    CountSections(kind, sorted, LoadLittleSigned32(header), LoadLittleSigned32(header + 4), reach);
  } else {
    CountSections(kind, sorted, LoadLittle16(header), LoadLittle16(header + 2), reach);
  }
}

void OpenPersons(CheckKind& kind, const HeldFolder& folder, PersonFiles& persons) {
  const PersonFileParameters& p = *persons.parameters;
  OpenSorted(kind, folder, p.index_file, kPersonIndexRecordSize, false, 2 * p.first_probe - 1,
             kPersonIndexRecords, persons.index);
  OpenFile(kind, folder, p.map_file, kPersonMapRecordSize, kSixteenBitRecords, persons.map);
  OpenFile(kind, folder, p.list_map_file, kHorseListRecordSize, kSixteenBitRecords,
           persons.list_map);
  OpenFile(kind, folder, p.list_file, kHorseListRecordSize, kHorseListRecordLimit, persons.list);
}

// Whether records first..last of `sorted` (sections) ascend by their first
// `width` bytes; equal neighbours are allowed where `strict` is false.
void CheckOrder(CheckKind& kind, const SectionedFile& sorted, std::size_t width, bool strict,
                uint8_t mask_last) {
  if (!sorted.file.IsOpen()) return;
  const std::string name = FileName(sorted.file);
  Guarded(kind, [&] {
    const std::pair<int64_t, int64_t> sections[] = {{1, sorted.section1},
                                                    {sorted.section1 + 1, sorted.Count()}};
    std::vector<uint8_t> previous(width), current(width);
    for (const auto& [first, last] : sections) {
      for (int64_t n = first; n <= last; ++n) {
        std::memcpy(current.data(), sorted.file.Record(n).data(), width);
        current[width - 1] &= mask_last;
        if (n > first) {
          const int order = std::memcmp(previous.data(), current.data(), width);
          if (order > 0 || (strict && order == 0))
            kind.Add(name, n,
                     order > 0 ? "sorts before record " + std::to_string(n - 1)
                               : "has the key of record " + std::to_string(n - 1));
        }
        std::swap(previous, current);
      }
    }
  });
}

}  // namespace

void CheckKind::Add(std::string file, int64_t record, std::string text) {
  ++problem_count;
  if (first_problems.size() < kListedProblems)
    first_problems.push_back({std::move(file), record, std::move(text)});
}

bool DatabaseCheck::Clean() const {
  return std::all_of(kinds.begin(), kinds.end(),
                     [](const CheckKind& kind) { return kind.problem_count == 0; });
}

bool NeedFiles(CheckKind& kind, std::initializer_list<NeededFile> files) {
  for (const NeededFile& needed : files)
    if (!needed.file.IsOpen()) kind.missing.emplace_back(needed.name);
  return kind.missing.empty();
}

std::string FileName(const RecordFile& file) {
  return file.Path().substr(file.Path().rfind('/') + 1);
}

CheckKind OpenAndCountFiles(const std::string& folder, CheckFiles& files) {
  CheckKind kind{"files", "", 0, {}};
  const HeldFolder held(folder);  // the twelve files of one database
  OpenSorted(kind, held, "CHART.MAP", kChartMapRecordSize, true, kMaxChartMapEntries,
             kMaxChartMapEntries + 1, files.chart_map);
  // A race's trailer may be the record just below the first line not found.
  OpenFile(kind, held, "CHART.IDX", kChartRecordSize, kChartLineLimit + 1, files.chart_records);
  OpenSorted(kind, held, "HORSE.IDX", kHorseIndexRecordSize, true, kMaxHorseRecords,
             kMaxHorseRecords + 1, files.horse_index);
  OpenFile(kind, held, "HORSE.MAP", kHorseMapRecordSize, kHorseNumberLimit, files.horse_map);
  OpenPersons(kind, held, files.trainers);
  OpenPersons(kind, held, files.jockeys);
  const int opened = OpenCount(files);
  kind.checked = opened == kDataFileCount
                     ? std::to_string(opened) + " files"
                     : std::to_string(opened) + " of " + std::to_string(kDataFileCount) + " files";
  return kind;
}

CheckKind CheckSortedSections(const CheckFiles& files) {
  CheckKind kind{"sorted sections", "", 0, {}};
  // Race keys without their finish bits; names as their packed codes, whose
  // order is the decoded names' order.
  CheckOrder(kind, files.chart_map, 4, true, static_cast<uint8_t>(~kFinishBitsMask));
  CheckOrder(kind, files.horse_index, 15, false, 0xFF);
  CheckOrder(kind, files.trainers.index, 20, false, 0xFF);
  CheckOrder(kind, files.jockeys.index, 20, false, 0xFF);
  const std::pair<const SectionedFile*, const char*> counted[] = {
      {&files.chart_map, " races"},
      {&files.horse_index, " horses"},
      {&files.trainers.index, " trainers"},
      {&files.jockeys.index, " jockeys"}};
  for (const auto& [sorted, what] : counted) {
    if (!sorted->file.IsOpen()) continue;
    if (!kind.checked.empty()) kind.checked += ", ";
    kind.checked += std::to_string(sorted->Count()) + what;
  }
  NeedFiles(kind, {{files.chart_map.file, "CHART.MAP"},
                   {files.horse_index.file, "HORSE.IDX"},
                   {files.trainers.index.file, kTrainerFiles.index_file},
                   {files.jockeys.index.file, kJockeyFiles.index_file}});
  return kind;
}

DatabaseCheck CheckDatabase(const std::string& data_folder) {
  CheckFiles files;
  DatabaseCheck check;
  check.kinds.push_back(OpenAndCountFiles(data_folder, files));
  check.kinds.push_back(CheckSortedSections(files));
  RaceTable races;
  check.kinds.push_back(CheckRaces(files, races));
  check.kinds.push_back(CheckChains(files, races));
  check.kinds.push_back(CheckHorseMap(files));
  check.kinds.push_back(CheckPersonLists(files.trainers, files.horse_map));
  check.kinds.push_back(CheckPersonLists(files.jockeys, files.horse_map));
  return check;
}

}  // namespace quorrel
