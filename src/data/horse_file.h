#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/horse_format.h"
#include "data/sectioned_file_set.h"
#include "platform/held_folder.h"
#include "platform/record_file.h"

namespace quorrel {

// What FindHorseName found: the record of a matching name, or the section-1
// position where the search ended, the centre of the pick list of
// neighbouring names.
struct HorseNameSearch {
  bool found = false;
  int32_t record = 0;    // when found; the record is then in the buffer
  int32_t position = 0;  // when not found
  bool operator==(const HorseNameSearch&) const = default;
};

// The horse name index (HORSE.IDX) and the horse map (HORSE.MAP), read-only.
class HorseFile : public SectionedFileSet<2> {
 public:
  // Closes open files first. `folder` ends with "/".
  void OpenHorseFiles(const std::string& folder) { OpenHorseFiles(HeldFolder(folder)); }
  void OpenHorseFiles(const HeldFolder& folder);
  void CloseHorseFiles() { CloseSections(); }

  int32_t RecordCount() const { return Section1Count() + Section2Count(); }

  // The HORSE.IDX record of horse number n, 0 or less for none. A value
  // beyond the index raises IoError naming the HORSE.MAP record.
  int32_t ReadHorseMap(int64_t n) const;
  // The horse numbers HORSE.MAP holds records for, 0 .. count-1.
  int64_t NumberCount() const { return Map().RecordCount(); }
  void ReadHorseIndex(int64_t n, HorseRecord& buffer) const;

  // Finds a record whose name's first L characters (L the length of `name`,
  // compared in upper case) equal `name`, along the fixed probe path: section
  // 1 first, section 2 only when section 1 holds none. After a miss the
  // buffer holds nothing of use.
  [[nodiscard]] HorseNameSearch FindHorseName(std::string_view name, HorseRecord& buffer) const;

  // The packed name of horse number n, leaving its record in
  // HorseRecordBuffer; empty (buffer unchanged) when the map holds no record
  // for it or n is kHorseNumberLimit or more.
  std::optional<PackedHorseName> HorseNameByNumber(int64_t n);

  HorseRecord& HorseRecordBuffer() { return buffer_; }
  const HorseRecord& HorseRecordBuffer() const { return buffer_; }

 private:
  const RecordFile& Index() const { return File(0); }  // HORSE.IDX
  const RecordFile& Map() const { return File(1); }    // HORSE.MAP
  // The search's first position and first step: half the index's reach.
  static constexpr int64_t kFirstProbe = 262144;
  // The record of `name` in lo..hi, or 0; `last` receives the final position.
  int32_t SearchSection(int64_t lo, int64_t hi, const std::string& name, HorseRecord& buffer,
                        int64_t& last) const;

  HorseRecord buffer_{};
};

}  // namespace quorrel
