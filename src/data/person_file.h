#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/horse_format.h"
#include "data/person_format.h"
#include "data/sectioned_file_set.h"
#include "platform/held_folder.h"
#include "platform/record_file.h"

namespace quorrel {

// The four read-only files of one kind of person: the name index, the number
// map and the two-file horse lists. TrainerFile and JockeyFile below are its
// two instances.
class PersonFile : public SectionedFileSet<4> {
 public:
  explicit PersonFile(const PersonFileParameters& parameters) : parameters_(parameters) {}

  // Closes open files first. `folder` ends with "/".
  void Open(const HeldFolder& folder);
  void Close() { CloseSections(); }
  const PersonFileParameters& Parameters() const { return parameters_; }

  int32_t RecordCount() const { return Section1Count() + Section2Count(); }

  PersonEntry ReadEntry(int64_t n) const;
  uint16_t ReadMap(int64_t c) const;
  // The 32-character name of the person in a 16-bit field (masked here), or
  // 48 characters of code 127 when the number is 0 or unmapped.
  // ReadMap raises IoError naming the map record whose value lies beyond
  // the index.
  std::string NameByNumber(uint16_t field) const;
  // The index record of a name that begins with `key` (1..16 characters, any
  // case), found along the fixed probe path; 0 when none.
  [[nodiscard]] int32_t Find(std::string_view key) const;
  // The horse numbers of person c's list, in file order. A list that runs
  // past list record 65535 or the end of the file raises IoError naming the
  // list file and the record of its count.
  // A horse number outside HORSE.MAP (SetHorseNumberCount) raises IoError
  // naming the list record that holds it.
  std::vector<int32_t> ReadHorseList(int64_t c) const;
  // The horse numbers HORSE.MAP holds records for, 0 .. count-1.
  void SetHorseNumberCount(int64_t count) { horse_numbers_ = count; }

 private:
  const RecordFile& Index() const { return File(0); }
  const RecordFile& Map() const { return File(1); }
  const RecordFile& List() const { return File(2); }
  const RecordFile& ListMap() const { return File(3); }
  int32_t SearchSection(int64_t lo, int64_t hi, const std::string& key) const;

  PersonFileParameters parameters_;
  int64_t horse_numbers_ = kHorseNumberLimit;
};

class TrainerFile : public PersonFile {
 public:
  TrainerFile() : PersonFile(kTrainerFiles) {}
  void OpenTrainerFiles(const std::string& folder) { Open(HeldFolder(folder)); }
  void OpenTrainerFiles(const HeldFolder& folder) { Open(folder); }
  void CloseTrainerFiles() { Close(); }
  int32_t TrainerRecordCount() const { return RecordCount(); }
  TrainerEntry ReadTrainerEntry(int64_t n) const { return ReadEntry(n); }
  uint16_t ReadTrainerMap(int64_t c) const { return ReadMap(c); }
  std::string TrainerNameByNumber(uint16_t field) const { return NameByNumber(field); }
  [[nodiscard]] int32_t FindTrainer(std::string_view key) const { return Find(key); }
  std::vector<int32_t> ReadBarn(int64_t c) const { return ReadHorseList(c); }
};

class JockeyFile : public PersonFile {
 public:
  JockeyFile() : PersonFile(kJockeyFiles) {}
  void OpenJockeyFiles(const std::string& folder) { Open(HeldFolder(folder)); }
  void OpenJockeyFiles(const HeldFolder& folder) { Open(folder); }
  void CloseJockeyFiles() { Close(); }
  int32_t JockeyRecordCount() const { return RecordCount(); }
  JockeyEntry ReadJockeyEntry(int64_t n) const { return ReadEntry(n); }
  uint16_t ReadJockeyMap(int64_t c) const { return ReadMap(c); }
  std::string JockeyNameByNumber(uint16_t field) const { return NameByNumber(field); }
  [[nodiscard]] int32_t FindJockey(std::string_view key) const { return Find(key); }
  std::vector<int32_t> ReadJockList(int64_t c) const { return ReadHorseList(c); }
};

}  // namespace quorrel
