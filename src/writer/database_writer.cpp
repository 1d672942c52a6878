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
#include "platform/file_name_lookup.h"
#include "platform/io_error.h"
#include "platform/atomic_file.h"

namespace quorrel {
namespace {

[[noreturn]] void Reject(const std::string& what) { throw std::invalid_argument(what); }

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
  std::vector<RaceKey> previous;  // per line slot
  std::vector<HorseChain> horses;  // per horse number
};

RaceKey LineKey(const WriterRace& race, int place) {
  return RaceKey::Make(race.day, MakeRaceWord(race.track, race.race_number, place));
}

std::vector<uint32_t> FirstSlots(const std::vector<WriterRace>& races) {
  std::vector<uint32_t> first(races.size());
  uint32_t slot = 0;
  for (std::size_t r = 0; r < races.size(); ++r) {
    first[r] = slot;
    slot += static_cast<uint32_t>(races[r].starters.size());
  }
  return first;
}

Chains LinkStarts(const std::vector<WriterRace>& races, const std::vector<uint32_t>& first_slot) {
  std::vector<Start> starts;
  for (std::size_t r = 0; r < races.size(); ++r) {
    const WriterRace& race = races[r];
    for (std::size_t i = 0; i < race.starters.size(); ++i) {
      starts.push_back({race.starters[i].horse, LineKey(race, static_cast<int>(i) + 1).Value(),
                        first_slot[r] + static_cast<uint32_t>(i)});
    }
  }
  std::sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) {
    return a.horse != b.horse ? a.horse < b.horse : a.key < b.key;
  });

  Chains chains;
  chains.previous.assign(starts.size(), RaceKey::None());
  chains.horses.resize(kHorseNumberLimit);
  std::vector<const WriterStarter*> starter_of_slot(starts.size());
  for (std::size_t r = 0; r < races.size(); ++r)
    for (std::size_t i = 0; i < races[r].starters.size(); ++i)
      starter_of_slot[first_slot[r] + i] = &races[r].starters[i];

  for (std::size_t k = 0; k < starts.size(); ++k) {
    const Start& start = starts[k];
    const bool same_horse = k > 0 && starts[k - 1].horse == start.horse;
    if (same_horse) {
      const uint32_t prev = starts[k - 1].key;
      chains.previous[start.slot] =
          RaceKey::Make(static_cast<DayNumber>(prev >> 16), static_cast<RaceWord>(prev));
    }
    if (start.horse > 0 && start.horse < kHorseNumberLimit) {
      HorseChain& chain = chains.horses[static_cast<std::size_t>(start.horse)];
      chain.last_race =
          RaceKey::Make(static_cast<DayNumber>(start.key >> 16), static_cast<RaceWord>(start.key));
      chain.trainer = starter_of_slot[start.slot]->trainer;
      chain.jockey = starter_of_slot[start.slot]->jockey;
    }
  }
  return chains;
}

void ValidateRaces(const std::vector<WriterRace>& races) {
  if (races.size() > static_cast<std::size_t>(kMaxChartMapEntries))
    Reject("more than 524287 races");
  for (const WriterRace& race : races) {
    if (race.starters.empty() || race.starters.size() > 31)
      Reject("a race needs 1 to 31 starters");
    if (race.track < 0 || race.track > 127 || race.race_number < 0 || race.race_number > 15)
      Reject("track code or race number out of range");
    if (race.section != 1 && race.section != 2) Reject("a race's section is 1 or 2");
    if (race.day == 0xFFFF) Reject("day 65535 stands for no race");
  }
}

// Race input indexes in file order: section 1 by key, then section 2 by key.
std::vector<uint32_t> RaceFileOrder(const std::vector<WriterRace>& races) {
  std::vector<uint32_t> order(races.size());
  std::iota(order.begin(), order.end(), 0u);
  auto sort_key = [&](uint32_t r) {
    return std::pair(races[r].section, LineKey(races[r], 0).Value());
  };
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return sort_key(a) < sort_key(b); });
  for (std::size_t k = 1; k < order.size(); ++k)
    if (sort_key(order[k - 1]) == sort_key(order[k])) Reject("two races with the same key in one section");
  return order;
}

// A file of `records` zero records whose record 0 starts with two section counts.
std::vector<uint8_t> WithSectionCounts(std::size_t records, std::size_t record_size, int64_t a,
                                       int64_t b) {
  std::vector<uint8_t> bytes(records * record_size, 0);
  StoreLittle32(&bytes[0], static_cast<uint32_t>(a));
  StoreLittle32(&bytes[4], static_cast<uint32_t>(b));
  return bytes;
}

int64_t WriteChartFiles(const std::string& folder, const std::vector<WriterRace>& races,
                        const Chains& chains, const std::vector<uint32_t>& first_slot) {
  const std::vector<uint32_t> order = RaceFileOrder(races);
  int64_t record_count = 1;
  for (const WriterRace& race : races) record_count += static_cast<int64_t>(race.starters.size()) + 2;

  std::vector<uint8_t> idx(static_cast<std::size_t>(record_count) * kChartRecordSize, 0);
  std::copy(kWriterSignature.begin(), kWriterSignature.end(), idx.begin());
  const int64_t section1 = std::count_if(races.begin(), races.end(),
                                         [](const WriterRace& r) { return r.section == 1; });
  std::vector<uint8_t> map = WithSectionCounts(races.size() + 1, kChartMapRecordSize, section1,
                                               static_cast<int64_t>(races.size()) - section1);

  int64_t h = 1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const WriterRace& race = races[order[k]];
    ChartRecord record{};
    RaceHeader header{race.distance,   race.surface_flags,
                      race.variant_byte, race.final_time,
                      static_cast<uint8_t>(race.starters.size()), race.par_figure};
    header.Encode(record);
    std::copy(record.begin(), record.end(), &idx[static_cast<std::size_t>(h) * kChartRecordSize]);

    for (std::size_t i = 0; i < race.starters.size(); ++i) {
      const WriterStarter& s = race.starters[i];
      const int place = static_cast<int>(i) + 1;
      HorseLine line;
      line.RaceKey = LineKey(race, place);
      line.PrevRaceKey = chains.previous[first_slot[order[k]] + i];
      line.HorseNumber = static_cast<uint32_t>(s.horse);
      line.TrainerNumber = s.trainer;
      line.JockeyNumber = s.jockey;
      line.FinishPos = s.finish_pos.value_or(static_cast<uint8_t>(place));
      line.BeatenQuarters = s.beaten_quarters;
      line.FigureA = s.figure_a;
      line.FigureB = s.figure_b;
      line.FigureC = s.figure_c;
      line.RaceFigure = s.race_figure;
      ChartRecord line_record{};
      line.Encode(line_record);
      std::copy(line_record.begin(), line_record.end(),
                &idx[static_cast<std::size_t>(h + place) * kChartRecordSize]);
    }

    ChartRecord trailer_record{};
    RaceTrailer{race.conditions}.Encode(trailer_record);
    const int64_t trailer = h + static_cast<int64_t>(race.starters.size()) + 1;
    std::copy(trailer_record.begin(), trailer_record.end(),
              &idx[static_cast<std::size_t>(trailer) * kChartRecordSize]);

    ChartMapEntry entry{LineKey(race, race.map_finish_bits & 31), static_cast<int32_t>(h)};
    entry.Encode(&map[(k + 1) * kChartMapRecordSize]);
    h = trailer + 1;
  }
  WriteWholeFile(folder + "CHART.IDX", idx);
  WriteWholeFile(folder + "CHART.MAP", map);
  return record_count;
}

void ValidateHorses(const std::vector<WriterHorse>& horses) {
  if (horses.size() > static_cast<std::size_t>(kMaxHorseRecords)) Reject("more than 524287 horses");
  std::vector<bool> seen(kHorseNumberLimit, false);
  for (const WriterHorse& horse : horses) {
    if (horse.number < 1 || horse.number >= kHorseNumberLimit) Reject("horse number out of range");
    if (seen[static_cast<std::size_t>(horse.number)]) Reject("horse number used twice");
    seen[static_cast<std::size_t>(horse.number)] = true;
    if (horse.name.size() > kHorseNameLength || !IsPackableName(horse.name))
      Reject("horse name '" + horse.name + "' does not fit the packed alphabet or 24 characters");
    if (horse.section != 1 && horse.section != 2) Reject("a horse's section is 1 or 2");
  }
}

// Record order of sorted two-section files: section 1 by packed name, then section 2.
template <typename Item, typename NameOf>
std::vector<uint32_t> SortedSections(const std::vector<Item>& items, NameOf packed_name) {
  std::vector<uint32_t> order(items.size());
  std::iota(order.begin(), order.end(), 0u);
  std::vector<std::vector<uint8_t>> names(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) names[i] = packed_name(items[i]);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (items[a].section != items[b].section) return items[a].section < items[b].section;
    return names[a] < names[b];
  });
  return order;
}

void WriteHorseFiles(const std::string& folder, const std::vector<WriterHorse>& horses,
                     const Chains& chains, std::vector<HorseIndexRecord>& written) {
  const std::vector<uint32_t> order = SortedSections(horses, [](const WriterHorse& h) {
    std::vector<uint8_t> packed(15);
    EncodePackedName(h.name, packed);
    return packed;
  });
  const int64_t section1 = std::count_if(horses.begin(), horses.end(),
                                         [](const WriterHorse& h) { return h.section == 1; });
  std::vector<uint8_t> idx = WithSectionCounts(horses.size() + 1, kHorseIndexRecordSize, section1,
                                               static_cast<int64_t>(horses.size()) - section1);

  int32_t max_number = 0;
  for (const WriterHorse& horse : horses) max_number = std::max(max_number, horse.number);
  std::vector<uint8_t> map(static_cast<std::size_t>(max_number + 1) * kHorseMapRecordSize, 0);

  written.clear();
  for (std::size_t k = 0; k < order.size(); ++k) {
    const WriterHorse& horse = horses[order[k]];
    const HorseChain& chain = chains.horses[static_cast<std::size_t>(horse.number)];
    HorseIndexRecord record;
    EncodePackedName(horse.name, std::span<uint8_t>(record.PackedName.data(), 15));
    record.HorseNumber = horse.number;
    record.LastRaceKey = chain.last_race;
    record.TrainerNumber = horse.trainer.value_or(chain.trainer);
    record.JockeyNumber = horse.jockey.value_or(chain.jockey);
    record.BirthByte = horse.birth_byte;
    HorseRecord bytes{};
    record.Encode(bytes);
    std::copy(bytes.begin(), bytes.end(), &idx[(k + 1) * kHorseIndexRecordSize]);
    StoreLittle32(&map[static_cast<std::size_t>(horse.number) * kHorseMapRecordSize],
                  static_cast<uint32_t>(k + 1));
    written.push_back(record);
  }
  WriteWholeFile(folder + "HORSE.IDX", idx);
  WriteWholeFile(folder + "HORSE.MAP", map);
}

void WritePersonFiles(const std::string& folder, const PersonFileParameters& files,
                      const std::vector<WriterPerson>& persons,
                      const std::vector<std::vector<int32_t>>& lists) {
  std::vector<bool> seen(files.number_mask + 1u, false);
  for (const WriterPerson& person : persons) {
    if (person.number > files.number_mask)
      Reject(std::string(files.index_file) + ": person number out of range");
    if (person.number != 0 && seen[person.number])
      Reject(std::string(files.index_file) + ": number used twice");
    seen[person.number] = true;
    if (person.name.size() > kPersonNameLength || !IsPackableName(person.name))
      Reject("person name '" + person.name + "' does not fit the packed alphabet or 32 characters");
    if (person.section != 1 && person.section != 2) Reject("a person's section is 1 or 2");
  }
  const std::vector<uint32_t> order = SortedSections(persons, [](const WriterPerson& p) {
    std::vector<uint8_t> packed(20);
    EncodePackedName(p.name, packed);
    return packed;
  });
  const int64_t section1 = std::count_if(persons.begin(), persons.end(),
                                         [](const WriterPerson& p) { return p.section == 1; });
  const int64_t section2 = static_cast<int64_t>(persons.size()) - section1;
  if (section1 > 65535 || section2 > 65535) Reject("a person section holds at most 65535 records");

  std::vector<uint8_t> idx((persons.size() + 1) * kPersonIndexRecordSize, 0);
  StoreLittle16(&idx[0], static_cast<uint16_t>(section1));
  StoreLittle16(&idx[2], static_cast<uint16_t>(section2));
  uint16_t max_number = 0;
  for (const WriterPerson& person : persons) max_number = std::max(max_number, person.number);
  std::vector<uint8_t> map((max_number + 1u) * kPersonMapRecordSize, 0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const WriterPerson& person = persons[order[k]];
    PersonRecord record{};
    PersonEntry{person.name, person.number}.Encode(record);
    std::copy(record.begin(), record.end(), &idx[(k + 1) * kPersonIndexRecordSize]);
    if (person.number != 0)
      StoreLittle16(&map[person.number * kPersonMapRecordSize], static_cast<uint16_t>(k + 1));
  }
  WriteWholeFile(folder + files.index_file, idx);
  WriteWholeFile(folder + files.map_file, map);

  // Horse lists: record 0 is the empty list that every person without horses points at.
  std::size_t heads = std::max<std::size_t>(max_number + 1u, lists.size());
  std::vector<uint8_t> list_map(heads * kHorseListRecordSize, 0);
  std::vector<uint8_t> list(kHorseListRecordSize, 0);
  for (std::size_t c = 1; c < lists.size(); ++c) {
    if (lists[c].empty()) continue;
    const std::size_t p = list.size() / kHorseListRecordSize;
    if (p + lists[c].size() >= kHorseListRecordLimit)
      Reject(std::string(files.list_file) + ": horse lists need more than 65536 records");
    StoreLittle32(&list_map[c * kHorseListRecordSize], static_cast<uint32_t>(p));
    list.resize(list.size() + (lists[c].size() + 1) * kHorseListRecordSize, 0);
    StoreLittle32(&list[p * kHorseListRecordSize], static_cast<uint32_t>(lists[c].size()));
    for (std::size_t i = 0; i < lists[c].size(); ++i)
      StoreLittle32(&list[(p + 1 + i) * kHorseListRecordSize], static_cast<uint32_t>(lists[c][i]));
  }
  WriteWholeFile(folder + files.list_file, list);
  WriteWholeFile(folder + files.list_map_file, list_map);
}

// Each listed horse in the list of its record's person, in the order horses were added.
std::vector<std::vector<int32_t>> HorseLists(const std::vector<WriterHorse>& horses,
                                             const std::vector<HorseIndexRecord>& records,
                                             bool trainers) {
  std::vector<int32_t> record_of(kHorseNumberLimit, -1);
  for (std::size_t k = 0; k < records.size(); ++k)
    record_of[static_cast<std::size_t>(records[k].HorseNumber)] = static_cast<int32_t>(k);
  const uint16_t mask = trainers ? kTrainerFiles.number_mask : kJockeyFiles.number_mask;
  std::vector<std::vector<int32_t>> lists(mask + 1u);
  for (const WriterHorse& horse : horses) {
    if (!horse.listed) continue;
    const HorseIndexRecord& record =
        records[static_cast<std::size_t>(record_of[static_cast<std::size_t>(horse.number)])];
    const uint16_t person = (trainers ? record.TrainerNumber : record.JockeyNumber) & mask;
    if (person != 0) lists[person].push_back(horse.number);
  }
  while (lists.size() > 1 && lists.back().empty()) lists.pop_back();
  return lists;
}

}  // namespace

WrittenCounts DatabaseWriter::Write(const std::string& folder, const Progress& progress) const {
  auto report = [&](std::string_view phase, double fraction) {
    if (progress) progress(phase, fraction);
  };
  ValidateRaces(races_);
  ValidateHorses(horses_);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw IoError::FromErrno(error.value(), folder);

  report("linking races", 0.0);
  const std::vector<uint32_t> first_slot = FirstSlots(races_);
  const Chains chains = LinkStarts(races_, first_slot);
  report("writing charts", 0.25);
  WrittenCounts counts;
  counts.chart_records = WriteChartFiles(folder, races_, chains, first_slot);
  counts.races = static_cast<int64_t>(races_.size());
  report("writing horses", 0.6);
  std::vector<HorseIndexRecord> records;
  WriteHorseFiles(folder, horses_, chains, records);
  counts.horses = static_cast<int64_t>(horses_.size());
  report("writing trainers", 0.8);
  WritePersonFiles(folder, kTrainerFiles, trainers_, HorseLists(horses_, records, true));
  report("writing jockeys", 0.9);
  WritePersonFiles(folder, kJockeyFiles, jockeys_, HorseLists(horses_, records, false));
  counts.trainers = static_cast<int64_t>(trainers_.size());
  counts.jockeys = static_cast<int64_t>(jockeys_.size());
  report("done", 1.0);
  return counts;
}

bool IsWrittenDatabase(const std::string& folder) {
  std::ifstream in(FindDataFile(folder, "CHART.IDX"), std::ios::binary);
  std::string signature(kWriterSignature.size(), '\0');
  return in.read(signature.data(), static_cast<std::streamsize>(signature.size())) &&
         signature == kWriterSignature;
}

}  // namespace quorrel
