// The name side of the consistency check: the horse map and index, and the
// person maps, indexes and horse lists.
#include "data/chart_format.h"
#include "data/check_files.h"
#include "data/endian.h"
#include "data/horse_format.h"

namespace quorrel {
namespace {

// The value is signed, so a damaged entry can come back negative. `n` must lie inside the map; the
// callers here test that first.
int32_t MapValue(const RecordFile& map, int64_t n) {
  return LoadLittleSigned32(map.Record(n).data());
}

void CheckHorseList(CheckKind& kind, const PersonFiles& persons, const RecordFile& horse_map,
                    int64_t person) {
  const std::string list_map = FileName(persons.list_map);
  const std::string list = FileName(persons.list);
  // A list map entry that points beyond the list file is the map's fault.
  const int64_t named = LoadLittle32(persons.list_map.Record(person).data()) & 0xFFFF;
  if (named >= persons.list.RecordCount()) {
    kind.Add(list_map, person, "record " + std::to_string(named) + " is outside " + list);
    return;
  }
  // The extent is read only now because it loads the count from the head record, which the test
  // above has shown to exist.
  const auto [head, count] = ReadHorseListExtent(persons.list_map, persons.list, person);
  const std::string whose = " (the list of " + list_map + " record " + std::to_string(person) + ")";
  // PersonFile::ReadHorseList takes a negative count as an empty list; here it is reported,
  // against the head record that holds it.
  if (count < 0) {
    kind.Add(list, head, "a list of " + std::to_string(count) + " horses" + whose);
    return;
  }
  if (count == 0) return;
  // This has to pass before the loop, which reads up to record head + count: a head of 10 with 3
  // horses needs records 11 to 13, so a file of at least 14 records.
  if (const std::string fault = HorseListFault({head, count}, persons.list.RecordCount());
      !fault.empty()) {
    kind.Add(list, head, fault + whose);
    return;
  }
  for (int64_t r = head + 1; r <= head + count; ++r) {
    const int32_t horse = LoadLittleSigned32(persons.list.Record(r).data());
    // Stricter than PersonFile::ReadHorseList, which accepts 0 and does not look at the map's
    // value. The range tests come first so that MapValue only sees records inside the map.
    const bool mapped =
        horse > 0 && horse < horse_map.RecordCount() && MapValue(horse_map, horse) > 0;
    if (!mapped) kind.Add(list, r, "horse number " + std::to_string(horse) + " has no horse");
  }
}

}  // namespace

// Checks that index and map point at each other, in two passes because neither direction finds
// everything. If index records 5 and 9 both carry number 7 and the map gives 9, only the first
// pass reports it, for record 5. If map record 7 gives index record 5 but that record carries
// number 8, only the second pass is sure to notice.
CheckKind CheckHorseMap(const CheckFiles& files) {
  CheckKind kind{"horse map", "", 0, {}};
  const SectionedFile& index = files.horse_index;
  const RecordFile& map = files.horse_map;
  if (!NeedFiles(kind, {{index.file, "HORSE.IDX"}, {map, "HORSE.MAP"}})) return kind;
  const std::string idx = FileName(index.file);
  const std::string mapname = FileName(map);
  Guarded(kind, [&] {
    HorseRecord record;
    for (int64_t n = 1; n <= index.Count(); ++n) {
      index.file.Read(n, record);
      // The mask drops the top byte and the sign, so the result is never negative: a stored -1
      // becomes 16777215 and is reported as outside the map, and only 0 falls below 1.
      const int64_t number = HorseIndexRecord::Decode(record).HorseNumber & kHorseRecordNumberMask;
      if (number < 1 || number >= map.RecordCount()) {
        kind.Add(idx, n, "horse number " + std::to_string(number) + " is outside " + mapname);
      } else if (MapValue(map, number) != n) {
        kind.Add(
            mapname, number,
            "holds record " + std::to_string(MapValue(map, number)) + ", not " + std::to_string(n));
      }
    }
    for (int64_t number = 1; number < map.RecordCount(); ++number) {
      const int32_t n = MapValue(map, number);
      // Zero or below marks a number without a horse, a normal gap and not a fault.
      if (n <= 0) continue;
      if (n > index.Count()) {
        kind.Add(mapname, number, "record " + std::to_string(n) + " is outside " + idx);
        continue;
      }
      index.file.Read(n, record);
      const int64_t named = HorseIndexRecord::Decode(record).HorseNumber & kHorseRecordNumberMask;
      if (named != number)
        kind.Add(mapname, number,
                 "record " + std::to_string(n) + " is horse " + std::to_string(named));
    }
  });
  // Map record 0 is not a horse number, hence the minus one; an empty map gives 0 instead of -1.
  kind.checked = std::to_string(index.Count()) + " horses, " +
                 std::to_string(map.RecordCount() > 0 ? map.RecordCount() - 1 : 0) + " numbers";
  return kind;
}

CheckKind CheckPersonLists(const PersonFiles& persons, const RecordFile& horse_map) {
  const PersonFileParameters& p = *persons.parameters;
  const bool trainers = persons.kind == PersonKind::kTrainer;
  CheckKind kind{trainers ? "trainer lists" : "jockey lists", "", 0, {}};
  if (!NeedFiles(kind, {{persons.index.file, p.index_file},
                        {persons.map, p.map_file},
                        {persons.list_map, p.list_map_file},
                        {persons.list, p.list_file},
                        {horse_map, "HORSE.MAP"}}))
    return kind;
  const std::string idx = FileName(persons.index.file);
  const std::string map = FileName(persons.map);
  Guarded(kind, [&] {
    // The number follows the 30 name bytes. The mask keeps 15 bits for trainers and 14 for
    // jockeys, so a stored 0x4005 is jockey 5.
    const auto number_of = [&](int64_t n) {
      return LoadLittle16(persons.index.file.Record(n).data() + kPersonPackedNameSize) &
             p.number_mask;
    };
    const auto map_of = [&](int64_t c) { return LoadLittle16(persons.map.Record(c).data()); };
    for (int64_t n = 1; n <= persons.index.Count(); ++n) {
      const int64_t c = number_of(n);
      if (c < 1 || c >= persons.map.RecordCount()) {
        kind.Add(idx, n, "number " + std::to_string(c) + " is outside " + map);
      } else if (map_of(c) != n) {
        kind.Add(map, c,
                 "holds record " + std::to_string(map_of(c)) + ", not " + std::to_string(n));
      }
    }
    for (int64_t c = 1; c < persons.map.RecordCount(); ++c) {
      const int64_t n = map_of(c);
      // Map values are unsigned here, so 0 is the only one that means no person.
      if (n == 0) continue;
      if (n > persons.index.Count()) {
        kind.Add(map, c, "record " + std::to_string(n) + " is outside " + idx);
        continue;
      }
      // A mismatch does not skip the rest: the horse list is found through `c`, not through the
      // index record, and can still be checked.
      if (number_of(n) != c)
        kind.Add(map, c,
                 "record " + std::to_string(n) + " has number " + std::to_string(number_of(n)));
      if (c >= persons.list_map.RecordCount()) {
        kind.Add(FileName(persons.list_map), c, "no list for number " + std::to_string(c));
        continue;
      }
      Guarded(kind, [&] { CheckHorseList(kind, persons, horse_map, c); });
    }
  });
  kind.checked = std::to_string(persons.index.Count()) + (trainers ? " trainers" : " jockeys");
  return kind;
}

}  // namespace quorrel
