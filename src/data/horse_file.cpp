/*
 * Looks horses up by name or by number through the sorted index and the number map. A name search
 * probes the index's two sections in turn; a number goes through the map to an index record and
 * from there to the packed name. Opening comes first, since the lookups use the files and section
 * counts it sets.
 */
#include "data/horse_file.h"

#include <algorithm>
#include <cerrno>

#include "data/data_file.h"
#include "data/endian.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "platform/io_error.h"

namespace quorrel {

void HorseFile::OpenHorseFiles(const HeldFolder& folder) {
  HorseRecord header;
  OpenSections(folder.Path(), [&folder, &header] {
    RecordFile index = OpenDataFile(folder, "HORSE.IDX", kHorseIndexRecordSize);
    RecordFile map = OpenDataFile(folder, "HORSE.MAP", kHorseMapRecordSize);
    map.Record(0);
    index.Read(0, header);
    const int32_t section1 = LoadLittleSigned32(&header[0]);
    const int32_t section2 = LoadLittleSigned32(&header[4]);
    CheckSectionCounts(index, section1, section2);
    return Opened{{std::move(index), std::move(map)}, section1, section2};
  });
  // Set only once OpenSections has returned, so an opening that throws leaves the buffer as it
  // was.
  buffer_ = header;
}

int32_t HorseFile::ReadHorseMap(int64_t n) const {
  const int32_t record = LoadLittleSigned32(Map().Record(n).data());
  // The value is a HORSE.IDX record: one beyond the index is the map's damage.
  if (record >= Index().RecordCount())
    throw IoError(ENODATA,
                  "index record " + std::to_string(record) + " is beyond the end of HORSE.IDX",
                  Map().Path(), n);
  return record;
}

void HorseFile::ReadHorseIndex(int64_t n, HorseRecord& buffer) const { Index().Read(n, buffer); }

// Probes file positions from kFirstProbe in halving steps, whatever the section's bounds. If
// kFirstProbe were 4, a name at position 3 of section 1..3 would be found by probing 4 (outside,
// so it reads as above), 2 and 3. Among equal names the first one probed is returned.
int32_t HorseFile::SearchSection(int64_t lo, int64_t hi, const std::string& name,
                                 HorseRecord& buffer, int64_t& last) const {
  int64_t p = kFirstProbe;
  int64_t s = kFirstProbe;
  do {
    // Positions outside the section read as a name below or above all of it;
    // only a real record can match.
    const bool inside = p >= lo && p <= hi;
    if (inside) {
      Index().Read(p, buffer);
    } else {
      std::fill(buffer.begin(), buffer.begin() + 16, p < lo ? uint8_t{0x00} : uint8_t{0xFF});
    }
    s /= 2;
    const int order =
        ComparePackedName(std::span<const uint8_t>(buffer.data(), 16), kHorseNameLength, name);
    if (order < 0) {
      p += s;
    } else if (order > 0) {
      p -= s;
    } else if (inside) {
      return static_cast<int32_t>(p);
    }
    // After a miss this is the last position probed, since the final step is 0.
    last = p;
  } while (s > 0);
  return 0;
}

HorseNameSearch HorseFile::FindHorseName(std::string_view name, HorseRecord& buffer) const {
  const std::string key = UpperCaseText(name);
  int64_t last = 0;
  const int64_t s1 = Section1Count();
  if (int32_t found = SearchSection(1, s1, key, buffer, last); found > 0) return {true, found, 0};
  // A miss reports where the search of section 1 ended, so the end position of section 2 is
  // dropped.
  int64_t ignored = 0;
  if (int32_t found = SearchSection(s1 + 1, s1 + Section2Count(), key, buffer, ignored); found > 0)
    return {true, found, 0};
  return {false, 0, static_cast<int32_t>(last)};
}

std::optional<PackedHorseName> HorseFile::HorseNameByNumber(int64_t n) {
  const int32_t record = ReadHorseMap(n);
  // Record 0 is the index header, so it cannot stand for a horse.
  if (record <= 0 || n >= kHorseNumberLimit) return std::nullopt;
  Index().Read(record, buffer_);
  PackedHorseName name;
  std::copy(buffer_.begin(), buffer_.begin() + 16, name.begin());
  return name;
}

}  // namespace quorrel
