/*
 * Turns lists of races, horses, trainers and jockeys into the index, map and list files of a
 * database. Write first runs the checks, on whose ranges the encoders rely when they index tables
 * and narrow numbers. LinkStarts then gives each starter line the key of the horse's previous
 * start, if any, and each horse its latest race, trainer and jockey. The chart encoder uses the
 * former, the horse encoder the latter; its records in turn decide which trainer's and jockey's
 * list a horse goes into. So horses must be encoded before persons.
 */
#include "writer/database_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <span>
#include <stdexcept>

#include "data/chart_format.h"
#include "data/endian.h"
#include "data/horse_format.h"
#include "data/packed_name.h"
#include "data/person_format.h"
#include "data/race_key.h"
#include "platform/atomic_file.h"
#include "platform/file_name_lookup.h"
#include "platform/io_error.h"

namespace quorrel {
namespace {

[[noreturn]] void Reject(const std::string& what) { throw std::invalid_argument(what); }

const PersonFileParameters& FilesOf(PersonKind kind) {
  return kind == PersonKind::kTrainer ? kTrainerFiles : kJockeyFiles;
}

std::string KindName(PersonKind kind) {
  return kind == PersonKind::kTrainer ? "trainer" : "jockey";
}

// One file of the database, encoded in memory; nothing is written until all
// twelve are.
struct EncodedFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Copies one encoded record into record `index` of a file of such records.
template <std::size_t kSize>
void PutRecord(std::vector<uint8_t>& file, std::size_t index,
               const std::array<uint8_t, kSize>& record) {
  // The file must already be sized to hold the record, as nothing here grows it: record 3 of
  // 16-byte records, say, fills bytes 48 to 63.
  std::copy(record.begin(), record.end(), &file[index * kSize]);
}

// ---------------------------------------------------------------------- checks

std::string Describe(const WriterRace& race) {
  return "the race of day " + std::to_string(race.day) + ", track " + std::to_string(race.track) +
         ", race " + std::to_string(race.race_number);
}

template <typename Item>
std::string Describe(const std::string& kind, const Item& item) {
  return kind + " " + std::to_string(item.number) + " '" + item.name + "'";
}

void CheckSection(int section, const std::string& owner) {
  if (section != 1 && section != 2)
    Reject(owner + " is given section " + std::to_string(section) + "; a section is 1 or 2");
}

// Record 0, then a header, the lines and a trailer for every race.
int64_t ChartRecordCount(const std::vector<WriterRace>& races) {
  // Two races with 8 and 10 starters need 1 + (8 + 2) + (10 + 2) = 23 records.
  int64_t count = 1;
  for (const WriterRace& race : races) count += static_cast<int64_t>(race.starters.size()) + 2;
  return count;
}

// Track, race number and place take 7, 4 and 5 bits, which together fill the 16 bits that KeyOf
// takes as the race word below the day. Hence the bounds 127, 15 and 31: a place counts from 1,
// and 0 is left for the race as a whole.
void CheckRaces(const std::vector<WriterRace>& races) {
  if (races.size() > static_cast<std::size_t>(kMaxChartMapEntries))
    Reject(std::to_string(races.size()) + " races; the chart map holds at most 524287");
  for (const WriterRace& race : races) {
    if (race.starters.empty() || race.starters.size() > 31)
      Reject(Describe(race) + " has " + std::to_string(race.starters.size()) +
             " starters; a race has 1 to 31");
    if (race.track < 0 || race.track > 127) Reject(Describe(race) + ": a track code is 0 to 127");
    if (race.race_number < 0 || race.race_number > 15)
      Reject(Describe(race) + ": a race number is 0 to 15");
    CheckSection(race.section, Describe(race));
    if (race.day == 0xFFFF) Reject(Describe(race) + ": day 65535 stands for no race");
  }
  // A line at or beyond the limit is never found, which would break the chains through it.
  if (ChartRecordCount(races) > kChartLineLimit)
    Reject("the races need " + std::to_string(ChartRecordCount(races)) +
           " chart records; lines at or beyond record 4194304 are not found");
}

// A horse number later serves as an index into the map file, the chains and the table in
// HorseLists. The range check must come before the first use of `seen`, and a repeated number is
// refused because two records would compete for one map entry.
void CheckHorses(const std::vector<WriterHorse>& horses) {
  if (horses.size() > static_cast<std::size_t>(kMaxHorseRecords))
    Reject(std::to_string(horses.size()) + " horses; the horse index holds at most 524287");
  std::vector<bool> seen(kHorseNumberLimit, false);
  for (const WriterHorse& horse : horses) {
    const std::string what = Describe("horse", horse);
    if (horse.number < 1 || horse.number >= kHorseNumberLimit)
      Reject(what + ": a horse number is 1 to 524287");
    if (seen[static_cast<std::size_t>(horse.number)]) Reject(what + ": the number is used twice");
    seen[static_cast<std::size_t>(horse.number)] = true;
    if (horse.name.size() > kHorseNameLength || !IsPackableName(horse.name))
      Reject(what + ": a horse name has at most 24 characters of the packed alphabet");
    CheckSection(horse.section, what);
  }
}

void CheckPersons(PersonKind kind, const std::vector<WriterPerson>& persons) {
  const uint16_t mask = FilesOf(kind).number_mask;
  std::vector<bool> seen(mask + 1u, false);
  std::array<int64_t, 2> section_counts{};
  for (const WriterPerson& person : persons) {
    const std::string what = Describe(KindName(kind), person);
    if (person.number > mask)
      Reject(what + ": a " + KindName(kind) + " number is 0 to " + std::to_string(mask));
    // Number 0 may be given to several persons: EncodeNameFiles gives them index records but no
    // map entry, so nothing collides.
    if (person.number != 0 && seen[person.number]) Reject(what + ": the number is used twice");
    seen[person.number] = true;
    if (person.name.size() > kPersonNameLength || !IsPackableName(person.name))
      Reject(what + ": a person's name has at most 32 characters of the packed alphabet");
    CheckSection(person.section, what);
    section_counts[static_cast<std::size_t>(person.section - 1)] += 1;
  }
  // The person index keeps each section's count in 16 bits (see EncodeNameFiles), unlike the
  // 32-bit counts of charts and horses.
  for (int s = 0; s < 2; ++s)
    if (section_counts[s] > 65535)
      Reject(std::to_string(section_counts[s]) + " " + KindName(kind) + "s in section " +
             std::to_string(s + 1) + "; a person section holds at most 65535");
}

// ---------------------------------------------------------------- race chains

// One start of one horse: the line's own key and where the line sits.
struct Start {
  int32_t horse;
  uint32_t key;
  uint32_t slot;  // index of the line among all lines, in race input order
};

// What the chain of a horse's starts gives its record.
struct HorseChain {
  RaceKey last_race = RaceKey::None();
  uint16_t trainer = 0;
  uint16_t jockey = 0;
};

struct Chains {
  std::vector<RaceKey> previous;   // per line slot
  std::vector<HorseChain> horses;  // per horse number
};

// Places count from 1, so place 0 gives a key that no line has; RaceFileOrder uses it to compare
// races as a whole.
RaceKey LineKey(const WriterRace& race, int place) {
  return RaceKey::Make(race.day, MakeRaceWord(race.track, race.race_number, place));
}

// Undoes RaceKey::Value: 0x00120034 becomes day 0x12 and race word 0x34. With the day in the upper
// half, comparing plain values orders starts by day first.
RaceKey KeyOf(uint32_t value) {
  return RaceKey::Make(static_cast<DayNumber>(value >> 16), static_cast<RaceWord>(value));
}

// Races of 8, 10 and 7 starters begin at slots 0, 8 and 18; a line's slot is its race's first slot
// plus its index in the race.
std::vector<uint32_t> FirstSlots(const std::vector<WriterRace>& races) {
  std::vector<uint32_t> first(races.size());
  uint32_t slot = 0;
  for (std::size_t r = 0; r < races.size(); ++r) {
    first[r] = slot;
    slot += static_cast<uint32_t>(races[r].starters.size());
  }
  return first;
}

// Every start, by horse and then by race key.
std::vector<Start> StartsByHorse(const std::vector<WriterRace>& races,
                                 const std::vector<uint32_t>& first_slot) {
  std::vector<Start> starts;
  for (std::size_t r = 0; r < races.size(); ++r) {
    const WriterRace& race = races[r];
    for (std::size_t i = 0; i < race.starters.size(); ++i) {
      starts.push_back({race.starters[i].horse, LineKey(race, static_cast<int>(i) + 1).Value(),
                        first_slot[r] + static_cast<uint32_t>(i)});
    }
  }
  // Sorting brings one horse's starts together in key order, so that LinkStarts finds the previous
  // start at k - 1. The input order of the races therefore does not matter.
  std::sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) {
    return a.horse != b.horse ? a.horse < b.horse : a.key < b.key;
  });
  return starts;
}

Chains LinkStarts(const std::vector<WriterRace>& races, const std::vector<uint32_t>& first_slot) {
  const std::vector<Start> starts = StartsByHorse(races, first_slot);
  // Sorting separated the starts from their starters; the slot leads back. The pointers go into
  // `races`, which must not change while they are in use.
  std::vector<const WriterStarter*> starter_of_slot(starts.size());
  for (std::size_t r = 0; r < races.size(); ++r)
    for (std::size_t i = 0; i < races[r].starters.size(); ++i)
      starter_of_slot[first_slot[r] + i] = &races[r].starters[i];

  Chains chains;
  chains.previous.assign(starts.size(), RaceKey::None());
  // Sized for every possible number, so a horse can be looked up directly and one without starts
  // finds the default entry.
  chains.horses.resize(kHorseNumberLimit);
  // For a horse with starts of keys 100, 200 and 300, the lines get None, 100 and 200 as previous.
  // The horse's own entry is overwritten at each start, so it ends with key 300 and the trainer
  // and jockey of that latest start.
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const Start& start = starts[k];
    if (k > 0 && starts[k - 1].horse == start.horse)
      chains.previous[start.slot] = KeyOf(starts[k - 1].key);
    // CheckRaces does not look at the starters' horse numbers, so one outside the table is kept
    // out here; its lines are still linked.
    if (start.horse > 0 && start.horse < kHorseNumberLimit) {
      HorseChain& chain = chains.horses[static_cast<std::size_t>(start.horse)];
      chain.last_race = KeyOf(start.key);
      chain.trainer = starter_of_slot[start.slot]->trainer;
      chain.jockey = starter_of_slot[start.slot]->jockey;
    }
  }
  return chains;
}

// ---------------------------------------------------------------- chart files

// Race input indexes in file order: section 1 by key, then section 2 by key.
std::vector<uint32_t> RaceFileOrder(const std::vector<WriterRace>& races) {
  std::vector<uint32_t> order(races.size());
  std::iota(order.begin(), order.end(), 0u);
  // Place 0 leaves only day, track and race number in the key, so two entries for one race compare
  // equal and, once sorted, stand side by side for the check below. The section is part of the
  // comparison: the same race may appear once in each section.
  auto sort_key = [&](uint32_t r) {
    return std::pair(races[r].section, LineKey(races[r], 0).Value());
  };
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return sort_key(a) < sort_key(b); });
  for (std::size_t k = 1; k < order.size(); ++k)
    if (sort_key(order[k - 1]) == sort_key(order[k]))
      Reject(Describe(races[order[k]]) + " is given twice in section " +
             std::to_string(races[order[k]].section));
  return order;
}

// How many of `items` are in section 1.
template <typename Item>
int64_t SectionOneCount(const std::vector<Item>& items) {
  return std::count_if(items.begin(), items.end(), [](const Item& i) { return i.section == 1; });
}

// A file of `records` zero records whose record 0 starts with the two 32-bit
// section counts of `items`.
template <typename Item>
std::vector<uint8_t> WithSectionCounts(std::size_t records, std::size_t record_size,
                                       const std::vector<Item>& items) {
  const int64_t section1 = SectionOneCount(items);
  // With 5 items, 3 of them in section 1, the first eight bytes hold 3 and 2. Callers ask for one
  // record more than there are items, so record 0 exists even for an empty list.
  std::vector<uint8_t> bytes(records * record_size, 0);
  StoreLittle32(&bytes[0], static_cast<uint32_t>(section1));
  StoreLittle32(&bytes[4], static_cast<uint32_t>(static_cast<int64_t>(items.size()) - section1));
  return bytes;
}

HorseLine LineOf(const WriterRace& race, std::size_t index, RaceKey previous) {
  const WriterStarter& s = race.starters[index];
  const int place = static_cast<int>(index) + 1;
  HorseLine line;
  line.RaceKey = LineKey(race, place);
  line.PrevRaceKey = previous;
  line.HorseNumber = static_cast<uint32_t>(s.horse);
  line.TrainerNumber = s.trainer;
  line.JockeyNumber = s.jockey;
  line.FinishPos = s.finish_pos.value_or(static_cast<uint8_t>(place));
  line.BeatenQuarters = s.beaten_quarters;
  line.FigureA = s.figure_a;
  line.FigureB = s.figure_b;
  line.FigureC = s.figure_c;
  line.RaceFigure = s.race_figure;
  return line;
}

// Puts a race's header at record `header`, its lines after it and its
// trailer last; `previous` holds the PrevRaceKey of each of its lines.
void PutRace(std::vector<uint8_t>& idx, std::size_t header, const WriterRace& race,
             std::span<const RaceKey> previous) {
  // One buffer serves header, lines and trailer; it is zeroed before each Encode so that no byte
  // of the previous record can remain in it.
  ChartRecord record{};
  RaceHeader{race.distance,
             race.surface_flags,
             race.variant_byte,
             race.final_time,
             static_cast<uint8_t>(race.starters.size()),
             race.par_figure}
      .Encode(record);
  PutRecord(idx, header, record);
  // With 8 starters and the header at record 1, the lines fill records 2 to 9 and the trailer
  // record 10.
  for (std::size_t i = 0; i < race.starters.size(); ++i) {
    record = {};
    LineOf(race, i, previous[i]).Encode(record);
    PutRecord(idx, header + 1 + i, record);
  }
  record = {};
  RaceTrailer{race.conditions}.Encode(record);
  PutRecord(idx, header + 1 + race.starters.size(), record);
}

void EncodeChartFiles(const std::vector<WriterRace>& races, const Chains& chains,
                      const std::vector<uint32_t>& first_slot, std::vector<EncodedFile>& files) {
  const std::vector<uint32_t> order = RaceFileOrder(races);
  std::vector<uint8_t> idx(static_cast<std::size_t>(ChartRecordCount(races)) * kChartRecordSize, 0);
  // The signature must fit into record 0, as races start at record 1; IsWrittenDatabase looks for
  // it here.
  std::copy(kWriterSignature.begin(), kWriterSignature.end(), idx.begin());
  std::vector<uint8_t> map = WithSectionCounts(races.size() + 1, kChartMapRecordSize, races);

  std::size_t header = 1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const WriterRace& race = races[order[k]];
    PutRace(idx, header, race,
            std::span(chains.previous).subspan(first_slot[order[k]], race.starters.size()));
    // The map's key carries the low five bits of map_finish_bits where a line's key has its place;
    // the mask keeps them within 0 to 31. Entry k goes to record k + 1, behind the counts.
    ChartMapEntry{LineKey(race, race.map_finish_bits & 31), static_cast<int32_t>(header)}.Encode(
        &map[(k + 1) * kChartMapRecordSize]);
    header += race.starters.size() + 2;
  }
  files.push_back({"CHART.IDX", std::move(idx)});
  files.push_back({"CHART.MAP", std::move(map)});
}

// ---------------------------------------------------------------- horse files

// Record order of sorted two-section files: section 1 by packed name, then
// section 2; `packed_size` bytes hold a whole name.
template <typename Item>
std::vector<uint32_t> SortedSections(const std::vector<Item>& items, std::size_t packed_size) {
  std::vector<uint32_t> order(items.size());
  std::iota(order.begin(), order.end(), 0u);
  // Names are packed once beforehand and compared in that form, not as text. The sort is stable,
  // so namesakes within a section keep the order in which they were given.
  std::vector<std::vector<uint8_t>> names(items.size(), std::vector<uint8_t>(packed_size));
  for (std::size_t i = 0; i < items.size(); ++i) EncodePackedName(items[i].name, names[i]);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (items[a].section != items[b].section) return items[a].section < items[b].section;
    return names[a] < names[b];
  });
  return order;
}

// Returns the horse index records in file order.
std::vector<HorseIndexRecord> EncodeHorseFiles(const std::vector<WriterHorse>& horses,
                                               const Chains& chains,
                                               std::vector<EncodedFile>& files) {
  // Fifteen bytes are 120 bits, 5 for each of a name's 24 characters at most; the persons' 20
  // bytes hold 32 characters likewise.
  const std::vector<uint32_t> order = SortedSections(horses, 15);
  std::vector<uint8_t> idx = WithSectionCounts(horses.size() + 1, kHorseIndexRecordSize, horses);
  int32_t max_number = 0;
  for (const WriterHorse& horse : horses) max_number = std::max(max_number, horse.number);
  // The map is indexed by horse number and runs to the highest one, with zeros for unused numbers.
  // Zero is no horse's record, as record 0 of the index holds the counts. Without any horses the
  // map is a single record.
  std::vector<uint8_t> map(static_cast<std::size_t>(max_number + 1) * kHorseMapRecordSize, 0);

  std::vector<HorseIndexRecord> records;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const WriterHorse& horse = horses[order[k]];
    const HorseChain& chain = chains.horses[static_cast<std::size_t>(horse.number)];
    HorseIndexRecord record;
    EncodePackedName(horse.name, std::span<uint8_t>(record.PackedName.data(), 15));
    record.HorseNumber = horse.number;
    record.LastRaceKey = chain.last_race;
    // A trainer or jockey given with the horse goes before the one of its latest start; with
    // neither, the number is 0.
    record.TrainerNumber = horse.trainer.value_or(chain.trainer);
    record.JockeyNumber = horse.jockey.value_or(chain.jockey);
    record.BirthByte = horse.birth_byte;
    HorseRecord bytes{};
    record.Encode(bytes);
    PutRecord(idx, k + 1, bytes);
    StoreLittle32(&map[static_cast<std::size_t>(horse.number) * kHorseMapRecordSize],
                  static_cast<uint32_t>(k + 1));
    records.push_back(record);
  }
  files.push_back({"HORSE.IDX", std::move(idx)});
  files.push_back({"HORSE.MAP", std::move(map)});
  return records;
}

// --------------------------------------------------------------- person files

// Each listed horse in the list of its record's person, in the order horses were added.
std::vector<std::vector<int32_t>> HorseLists(PersonKind kind,
                                             const std::vector<WriterHorse>& horses,
                                             const std::vector<HorseIndexRecord>& records) {
  // Position in `records` by horse number, needed because the records are in index order while the
  // lists follow the input order. The -1 is never read for a listed horse, as `records` was made
  // from the same horses.
  std::vector<int32_t> record_of(kHorseNumberLimit, -1);
  for (std::size_t k = 0; k < records.size(); ++k)
    record_of[static_cast<std::size_t>(records[k].HorseNumber)] = static_cast<int32_t>(k);
  const uint16_t mask = FilesOf(kind).number_mask;
  std::vector<std::vector<int32_t>> lists(mask + 1u);
  for (const WriterHorse& horse : horses) {
    if (!horse.listed) continue;
    const HorseIndexRecord& record =
        records[static_cast<std::size_t>(record_of[static_cast<std::size_t>(horse.number)])];
    const uint16_t field =
        kind == PersonKind::kTrainer ? record.TrainerNumber : record.JockeyNumber;
    // Only the bits under the mask are the person's number, and 0 means nobody, so such a horse
    // joins no list. Going by the record rather than the input makes a trainer taken from the
    // latest start count too.
    const uint16_t person = field & mask;
    if (person != 0) lists[person].push_back(horse.number);
  }
  while (lists.size() > 1 && lists.back().empty()) lists.pop_back();
  // Trailing empty lists are gone, so size() - 1 is the highest person with a horse, or 0 if there
  // is none.
  return lists;
}

uint16_t HighestNumber(const std::vector<WriterPerson>& persons) {
  uint16_t highest = 0;
  for (const WriterPerson& person : persons) highest = std::max(highest, person.number);
  return highest;
}

// The name index and the number map.
void EncodeNameFiles(const PersonFileParameters& kind_files,
                     const std::vector<WriterPerson>& persons, std::vector<EncodedFile>& files) {
  const std::vector<uint32_t> order = SortedSections(persons, 20);
  const int64_t section1 = SectionOneCount(persons);
  std::vector<uint8_t> idx((persons.size() + 1) * kPersonIndexRecordSize, 0);
  StoreLittle16(&idx[0], static_cast<uint16_t>(section1));
  StoreLittle16(&idx[2], static_cast<uint16_t>(static_cast<int64_t>(persons.size()) - section1));
  std::vector<uint8_t> map((HighestNumber(persons) + 1u) * kPersonMapRecordSize, 0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const WriterPerson& person = persons[order[k]];
    PersonRecord record{};
    PersonEntry{person.name, person.number}.Encode(record);
    PutRecord(idx, k + 1, record);
    if (person.number != 0)
      StoreLittle16(&map[person.number * kPersonMapRecordSize], static_cast<uint16_t>(k + 1));
  }
  files.push_back({kind_files.index_file, std::move(idx)});
  files.push_back({kind_files.map_file, std::move(map)});
}

// The horse list file and its map; record 0 of the list file is the empty
// list that every person without horses points at. The map has a record for
// every person number up to `highest_number`.
void EncodeListFiles(PersonKind kind, const std::vector<std::vector<int32_t>>& lists,
                     uint16_t highest_number, std::vector<EncodedFile>& files) {
  const PersonFileParameters& kind_files = FilesOf(kind);
  // A horse may name a person who is not among the given persons, so the highest number in the
  // lists counts as well.
  const std::size_t heads = std::max<std::size_t>(highest_number + 1u, lists.size());
  std::vector<uint8_t> list_map(heads * kHorseListRecordSize, 0);
  std::vector<uint8_t> list(kHorseListRecordSize, 0);
  // HorseLists never fills list 0, so the walk starts at person 1. The first free record is `p`:
  // if person 1 has 3 horses, p is 1, record 1 holds the count 3, records 2 to 4 hold the horses,
  // and the next list starts at record 5.
  for (std::size_t c = 1; c < lists.size(); ++c) {
    if (lists[c].empty()) continue;
    const std::size_t p = list.size() / kHorseListRecordSize;
    // p + size is the list's last record, which has to stay below the limit; it is tested before
    // the vector grows.
    if (p + lists[c].size() >= kHorseListRecordLimit)
      Reject(std::string(kind_files.list_file) + ": the list of " + KindName(kind) + " " +
             std::to_string(c) + " would end at record " + std::to_string(p + lists[c].size()) +
             "; horse lists end by record 65535");
    StoreLittle32(&list_map[c * kHorseListRecordSize], static_cast<uint32_t>(p));
    list.resize(list.size() + (lists[c].size() + 1) * kHorseListRecordSize, 0);
    StoreLittle32(&list[p * kHorseListRecordSize], static_cast<uint32_t>(lists[c].size()));
    for (std::size_t i = 0; i < lists[c].size(); ++i)
      StoreLittle32(&list[(p + 1 + i) * kHorseListRecordSize], static_cast<uint32_t>(lists[c][i]));
  }
  files.push_back({kind_files.list_file, std::move(list)});
  files.push_back({kind_files.list_map_file, std::move(list_map)});
}

void EncodePersonFiles(PersonKind kind, const std::vector<WriterPerson>& persons,
                       const std::vector<WriterHorse>& horses,
                       const std::vector<HorseIndexRecord>& horse_records,
                       std::vector<EncodedFile>& files) {
  EncodeNameFiles(FilesOf(kind), persons, files);
  EncodeListFiles(kind, HorseLists(kind, horses, horse_records), HighestNumber(persons), files);
}

void CreateFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw IoError::FromErrno(error.value(), folder);
}

}  // namespace

// `folder` must end with a separator, since the file names are appended to it directly. `progress`
// may be empty; the fractions are fixed marks for each phase, not measured.
WrittenCounts DatabaseWriter::Write(const std::string& folder, const Progress& progress) const {
  auto report = [&](std::string_view phase, double fraction) {
    if (progress) progress(phase, fraction);
  };
  CheckRaces(races_);
  CheckHorses(horses_);
  CheckPersons(PersonKind::kTrainer, trainers_);
  CheckPersons(PersonKind::kJockey, jockeys_);

  // Every file is encoded before the first is written, so that a database
  // the formats cannot hold leaves the folder as it was.
  report("linking races", 0.0);
  const std::vector<uint32_t> first_slot = FirstSlots(races_);
  const Chains chains = LinkStarts(races_, first_slot);
  std::vector<EncodedFile> files;
  report("writing charts", 0.25);
  EncodeChartFiles(races_, chains, first_slot, files);
  report("writing horses", 0.6);
  const std::vector<HorseIndexRecord> horse_records = EncodeHorseFiles(horses_, chains, files);
  report("writing trainers", 0.8);
  EncodePersonFiles(PersonKind::kTrainer, trainers_, horses_, horse_records, files);
  report("writing jockeys", 0.9);
  EncodePersonFiles(PersonKind::kJockey, jockeys_, horses_, horse_records, files);

  CreateFolder(folder);
  for (const EncodedFile& file : files) WriteWholeFile(folder + file.name, file.bytes);
  report("done", 1.0);

  WrittenCounts counts;
  counts.races = static_cast<int64_t>(races_.size());
  counts.chart_records = ChartRecordCount(races_);
  counts.horses = static_cast<int64_t>(horses_.size());
  counts.trainers = static_cast<int64_t>(trainers_.size());
  counts.jockeys = static_cast<int64_t>(jockeys_.size());
  return counts;
}

bool IsWrittenDatabase(const std::string& folder) {
  std::ifstream in(FindDataFile(folder, "CHART.IDX"), std::ios::binary);
  std::string signature(kWriterSignature.size(), '\0');
  // A file that cannot be opened or is shorter than the signature fails the read and gives false.
  return in.read(signature.data(), static_cast<std::streamsize>(signature.size())) &&
         signature == kWriterSignature;
}

}  // namespace quorrel
