#pragma once
// The data files as the consistency check opens them: each on its own, so a
// missing or damaged file is a problem to report instead of the end of the check.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "data/database_check.h"
#include "data/person_format.h"
#include "platform/io_error.h"
#include "platform/record_file.h"

namespace quorrel {

// A sorted file with its two sections, the counts cut to what the file holds.
struct SectionedFile {
  RecordFile file;
  int64_t section1 = 0;
  int64_t section2 = 0;
  int64_t Count() const { return section1 + section2; }
};

struct PersonFiles {
  PersonKind kind;
  const PersonFileParameters* parameters;
  SectionedFile index;
  RecordFile map;
  RecordFile list_map;
  RecordFile list;
};

struct CheckFiles {
  SectionedFile chart_map;
  RecordFile chart_records;
  SectionedFile horse_index;
  RecordFile horse_map;
  PersonFiles trainers{PersonKind::kTrainer, &kTrainerFiles, {}, {}, {}, {}};
  PersonFiles jockeys{PersonKind::kJockey, &kJockeyFiles, {}, {}, {}, {}};
};

// A file a check reads, and its name for when it could not be opened.
struct NeededFile {
  const RecordFile& file;
  const char* name;
};
// Names in `kind.missing` each of `files` that is not open; true when all are.
bool NeedFiles(CheckKind& kind, std::initializer_list<NeededFile> files);

// The file name of a path, for problems.
std::string FileName(const RecordFile& file);

// Opens every file of `folder` it can and checks that the counts fit them.
CheckKind OpenAndCountFiles(const std::string& folder, CheckFiles& files);

// Each section of the chart map, the horse index and both person indexes in
// ascending order.
CheckKind CheckSortedSections(const CheckFiles& files);

// The horse map and index name each other; the person maps, indexes and
// horse lists resolve.
CheckKind CheckHorseMap(const CheckFiles& files);
CheckKind CheckPersonLists(const PersonFiles& persons, const RecordFile& horse_map);

// The races of the chart map by key, section 1 first, for resolving race
// keys without the map's probe path.
struct RaceTable;
// Every map entry's race: its lines carry its key and finish bits in order.
// Fills `races` with the races found whole.
CheckKind CheckRaces(const CheckFiles& files, RaceTable& races);
// Every line's previous race and every horse's last race resolves to a line
// of the same horse with a smaller race key.
CheckKind CheckChains(const CheckFiles& files, const RaceTable& races);

// Runs `check`, turning a file error into a problem of `kind`.
template <typename Check>
void Guarded(CheckKind& kind, Check check) {
  try {
    check();
  } catch (const IoError& error) {
    const int64_t record =
        error.RecordNumber() == IoError::kNoRecord ? CheckProblem::kNoRecord : error.RecordNumber();
    kind.Add(error.FileName().substr(error.FileName().rfind('/') + 1), record, error.ErrorText());
  }
}

}  // namespace quorrel
