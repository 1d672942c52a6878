/*
 * Loads a whole racing database into the record types that the writer takes. People are read
 * first, then horses, then the people's horse lists to mark horses as listed, and last the races
 * in blocks of map entries. The races decide which horses keep their own trainer and jockey, so
 * that step has to follow the race loop. Records are numbered from 1 throughout, and those up to a
 * file's Section1Count belong to section 1, the rest to section 2.
 */
#include "exchange/exchange_database.h"

#include <algorithm>

#include "data/chart_format.h"
#include "data/database.h"
#include "data/horse_format.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"

namespace quorrel {
namespace {

void Report(const ExchangeProgress& progress, std::string_view phase, double fraction) {
  // Calling an empty std::function would throw, and progress is optional.
  if (progress) progress(phase, fraction);
}

// Keeps the first record of each number in file order and skips number 0, then sorts, since the
// file order need not follow the numbers.
std::vector<WriterPerson> ReadPersons(const PersonFile& file) {
  const uint16_t mask = file.Parameters().number_mask;
  // One slot for each value the mask can leave, so a masked number is always a valid index; 1u
  // keeps a mask of 65535 from wrapping to 0.
  std::vector<bool> seen(mask + 1u, false);
  std::vector<WriterPerson> persons;
  for (int64_t k = 1; k <= file.RecordCount(); ++k) {
    const PersonEntry entry = file.ReadEntry(k);
    const uint16_t number = entry.Number & mask;
    if (number == 0 || seen[number]) continue;
    seen[number] = true;
    persons.push_back({number, TrimTrailingBlanks(entry.Name), k <= file.Section1Count() ? 1 : 2});
  }
  std::sort(persons.begin(), persons.end(),
            [](const WriterPerson& a, const WriterPerson& b) { return a.number < b.number; });
  return persons;
}

std::vector<WriterHorse> ReadHorses(const HorseFile& file) {
  std::vector<bool> seen(kHorseNumberLimit, false);
  std::vector<WriterHorse> horses;
  HorseRecord bytes;
  for (int64_t k = 1; k <= file.RecordCount(); ++k) {
    file.ReadHorseIndex(k, bytes);
    const HorseIndexRecord record = HorseIndexRecord::Decode(bytes);
    const int32_t number = static_cast<int32_t>(record.HorseNumber & kHorseRecordNumberMask);
    // The range is tested before the lookup in seen, which would otherwise be read out of bounds.
    if (number < 1 || number >= kHorseNumberLimit || seen[static_cast<std::size_t>(number)])
      continue;
    seen[static_cast<std::size_t>(number)] = true;
    WriterHorse horse;
    horse.number = number;
    horse.name = TrimTrailingBlanks(DecodePackedName(record.PackedName, kHorseNameLength));
    horse.birth_byte = record.BirthByte;
    horse.trainer = record.TrainerNumber;
    horse.jockey = record.JockeyNumber;
    horse.section = k <= file.Section1Count() ? 1 : 2;
    // MarkListed sets this later, once the people's lists can be matched to horses.
    horse.listed = false;
    horses.push_back(std::move(horse));
  }
  std::sort(horses.begin(), horses.end(),
            [](const WriterHorse& a, const WriterHorse& b) { return a.number < b.number; });
  return horses;
}

// A horse is listed when a barn or a jockey's list names it.
void MarkListed(const PersonFile& file, const std::vector<WriterPerson>& persons,
                std::vector<WriterHorse>& horses, const std::vector<int32_t>& horse_index) {
  // The lists hold horse numbers, which horse_index turns into positions in horses; numbers out of
  // range or without a horse record are passed over.
  for (const WriterPerson& person : persons) {
    for (int32_t number : file.ReadHorseList(person.number)) {
      if (number < 1 || number >= kHorseNumberLimit) continue;
      const int32_t h = horse_index[static_cast<std::size_t>(number)];
      if (h >= 0) horses[static_cast<std::size_t>(h)].listed = true;
    }
  }
}

// A race fills consecutive chart records: the header, one line per starter and a trailer. With the
// header at record 100 and 8 starters, the lines are 101 to 108 and the trailer is 109.
WriterRace ReadRace(const ChartFile& charts, const ChartMapEntry& entry, int section) {
  WriterRace race;
  const RaceWordParts parts = DecodeRaceWord(entry.RaceKey.Word());
  race.day = entry.RaceKey.Day();
  race.track = parts.track;
  race.race_number = parts.race_number;
  race.section = section;
  race.map_finish_bits = static_cast<uint8_t>(parts.finish_position);
  ChartRecord record;
  const int64_t h = entry.HeaderRecord;
  charts.ReadChartRecord(h, record);
  const RaceHeader header = RaceHeader::Decode(record);
  race.distance = header.Distance;
  race.surface_flags = header.SurfaceFlags;
  race.variant_byte = header.VariantByte;
  race.final_time = header.FinalTime;
  race.par_figure = header.ParFigure;
  race.starters.reserve(header.Starters);
  for (int64_t p = 1; p <= header.Starters; ++p) {
    charts.ReadChartRecord(h + p, record);
    const HorseLine line = HorseLine::Decode(record);
    WriterStarter s;
    // The mask strips the bits of the field that are not part of the horse number.
    s.horse = static_cast<int32_t>(line.HorseNumber & kLineHorseNumberMask);
    s.trainer = line.TrainerNumber;
    s.jockey = line.JockeyNumber;
    s.finish_pos = line.FinishPos;
    s.beaten_quarters = line.BeatenQuarters;
    s.figure_a = line.FigureA;
    s.figure_b = line.FigureB;
    s.figure_c = line.FigureC;
    s.race_figure = line.RaceFigure;
    race.starters.push_back(s);
  }
  charts.ReadChartRecord(h + header.Starters + 1, record);
  race.conditions = RaceTrailer::Decode(record).ConditionsBlock;
  return race;
}

}  // namespace

ExchangeDatabase ReadExchangeDatabase(const std::string& folder, const ExchangeProgress& progress) {
  Database db;
  db.OpenAll(folder);
  ExchangeDatabase out;
  Report(progress, "reading people", 0.0);
  out.trainers = ReadPersons(db.trainers);
  out.jockeys = ReadPersons(db.jockeys);
  Report(progress, "reading horses", 0.05);
  out.horses = ReadHorses(db.horses);
  // The index stores positions, so horses must not be reordered or shortened while it is in use.
  const std::vector<int32_t> horse_index = IndexByNumber(out.horses, kHorseNumberLimit);
  MarkListed(db.trainers, out.trainers, out.horses, horse_index);
  MarkListed(db.jockeys, out.jockeys, out.horses, horse_index);

  const int64_t entries = db.charts.MapEntryCount();
  // A negative count is taken as 0, which puts every race in section 2.
  const int64_t section1 = std::max(0, db.charts.Section1Count());
  out.races.reserve(static_cast<std::size_t>(entries));
  std::vector<bool> raced(kHorseNumberLimit, false);
  constexpr int64_t kBlock = 4096;
  std::vector<uint8_t> block;
  for (int64_t first = 1; first <= entries; first += kBlock) {
    // Races take the share from 0.1 to 1. With 8192 entries the two blocks report about 0.1 and
    // 0.55.
    Report(progress, "reading races",
           0.1 + 0.9 * static_cast<double>(first) / static_cast<double>(entries));
    // The last block may be short: of 5000 entries, the second block starts at 4097 and holds 904.
    const int64_t count = std::min(kBlock, entries - first + 1);
    db.charts.ReadChartMapRange(first, count, block);
    for (int64_t i = 0; i < count; ++i) {
      const ChartMapEntry entry = ChartMapEntry::Decode(&block[i * kChartMapRecordSize]);
      // first + i is the entry's number from 1, the same count that section1 uses.
      out.races.push_back(ReadRace(db.charts, entry, first + i <= section1 ? 1 : 2));
      for (const WriterStarter& s : out.races.back().starters)
        if (s.horse > 0 && s.horse < kHorseNumberLimit)
          raced[static_cast<std::size_t>(s.horse)] = true;
    }
  }
  // The writer takes a raced horse's trainer and jockey from its latest race.
  for (WriterHorse& horse : out.horses) {
    // ReadHorses let only numbers within the limit through, so the index is in range.
    if (raced[static_cast<std::size_t>(horse.number)]) {
      horse.trainer.reset();
      horse.jockey.reset();
    }
  }
  return out;
}

}  // namespace quorrel
