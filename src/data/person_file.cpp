#include "data/person_file.h"

#include <cerrno>

#include "data/data_file.h"
#include "data/endian.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "platform/io_error.h"

namespace quorrel {

void PersonFile::Open(const HeldFolder& folder) {
  OpenSections(folder.Path(), [this, &folder] {
    RecordFile index = OpenDataFile(folder, parameters_.index_file, kPersonIndexRecordSize);
    RecordFile map = OpenDataFile(folder, parameters_.map_file, kPersonMapRecordSize);
    map.Record(0);
    const uint8_t* header = index.Record(0).data();
    const uint16_t section1 = LoadLittle16(header);
    const uint16_t section2 = LoadLittle16(header + 2);
    CheckSectionCounts(index, section1, section2);
    RecordFile list = OpenDataFile(folder, parameters_.list_file, kHorseListRecordSize);
    RecordFile list_map = OpenDataFile(folder, parameters_.list_map_file, kHorseListRecordSize);
    return Opened{{std::move(index), std::move(map), std::move(list), std::move(list_map)},
                  section1,
                  section2};
  });
}

PersonEntry PersonFile::ReadEntry(int64_t n) const {
  PersonRecord record;
  Index().Read(n, record);
  return PersonEntry::Decode(record);
}

uint16_t PersonFile::ReadMap(int64_t c) const {
  const uint16_t record = LoadLittle16(Map().Record(c).data());
  // The value is an index record: one beyond the index is the map's damage.
  if (record >= Index().RecordCount())
    throw IoError(ENODATA,
                  "index record " + std::to_string(record) + " is beyond the end of " +
                      std::string(parameters_.index_file),
                  Map().Path(), c);
  return record;
}

std::string PersonFile::NameByNumber(uint16_t field) const {
  const uint16_t c = field & parameters_.number_mask;
  const uint16_t record = c == 0 ? 0 : ReadMap(c);
  if (record == 0) return std::string(48, static_cast<char>(127));
  return ReadEntry(record).Name;
}

int32_t PersonFile::SearchSection(int64_t lo, int64_t hi, const std::string& key) const {
  int64_t p = parameters_.first_probe;
  int64_t s = parameters_.first_probe;
  do {
    // Positions outside the section compare as lying before or after all of
    // it; only a real record can match.
    const bool inside = p >= lo && p <= hi;
    s /= 2;
    int order;
    if (inside) {
      order = ComparePackedName(Index().Record(p).subspan(0, 20), kPersonNameLength, key);
    } else {
      // 16 blanks before the section, 16 characters of code 127 after it.
      order =
          std::string(std::min<std::size_t>(16, key.size()), p < lo ? ' ' : '\x7F').compare(key);
    }
    if (order < 0) {
      p += s;
    } else if (order > 0) {
      p -= s;
    } else if (inside) {
      return static_cast<int32_t>(p);
    }
  } while (s > 0);
  return 0;
}

int32_t PersonFile::Find(std::string_view key) const {
  if (key.empty()) return 0;
  const std::string upper = UpperCaseText(key);
  const int64_t s1 = Section1Count();
  if (int32_t found = SearchSection(1, s1, upper); found > 0) return found;
  return SearchSection(s1 + 1, s1 + Section2Count(), upper);
}

std::vector<int32_t> PersonFile::ReadHorseList(int64_t c) const {
  const auto [p, count] = ReadHorseListExtent(ListMap(), List(), c);
  if (count <= 0) return {};
  // Refusing a list past the 16-bit limit bounds every list (and what is built from it).
  if (const std::string fault = HorseListFault({p, count}, List().RecordCount()); !fault.empty())
    throw IoError(ENODATA, fault, List().Path(), p);
  std::vector<int32_t> horses;
  horses.reserve(static_cast<std::size_t>(count));
  for (int64_t k = p + 1; k <= p + count; ++k) {
    const int32_t horse = LoadLittleSigned32(List().Record(k).data());
    // A horse number is a HORSE.MAP record: one outside it is this list's damage.
    if (horse < 0 || horse >= horse_numbers_)
      throw IoError(ENODATA, "horse number " + std::to_string(horse) + " is outside HORSE.MAP",
                    List().Path(), k);
    horses.push_back(horse);
  }
  return horses;
}

}  // namespace quorrel
