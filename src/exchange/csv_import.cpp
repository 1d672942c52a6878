/*
 * Merges exchange CSV files, and optionally an existing database, into one DatabaseWriter. Rows
 * may name a horse or person without its number, so while reading, records are held as entity ids;
 * after the last file, Finish matches bare names to numbered records, numbers the rest and checks
 * the races. Problems found in the rows are collected, and a single one makes Finish return
 * nothing. StartFrom, if used, has to come before the files, since their rows are checked against
 * what it entered.
 */
#include "exchange/csv_import.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <unordered_map>

#include "data/chart_format.h"
#include "data/horse_format.h"
#include "data/person_format.h"
#include "data/race_key.h"
#include "data/track_table.h"
#include "exchange/csv_batch_reader.h"
#include "exchange/csv_reader.h"
#include "exchange/exchange_columns.h"
#include "exchange/exchange_fields.h"
#include "platform/ascii_case.h"

namespace quorrel {
namespace {

// Outside the range of the attributes, so that 0 (no mark, not listed, foaled 1980) can still
// count as a value that was given.
constexpr int32_t kUnset = INT32_MIN;
// Above the order of any race, which is a 32-bit race key shifted by five bits (below 2^37), so
// names met only without a race are numbered after those that raced.
constexpr uint64_t kNoRaceOrder = uint64_t{1} << 40;

// Where a record was first given: a file (0 is the database appended to) and a line.
struct Source {
  // Index into State::files and State::fields_of_file, which grow together.
  uint32_t file = 0;
  uint32_t line = 0;
};

// A horse, trainer or jockey, known by its number or, until it is
// numbered, by its name.
struct Entity {
  int32_t number = 0;  // 0 until numbered
  std::string name;
  // The smallest over its rows; Number ranks just the unnumbered entities by it.
  uint64_t order = UINT64_MAX;  // its first race, for the numbering
  Source source;
  int32_t alias = -1;  // an unnumbered name that turned out to be a numbered record
  // Horses: foaling bits, the mark bit, section, listed. People: section.
  std::array<int32_t, 4> attributes{kUnset, kUnset, kUnset, kUnset};
};

// Position k means the same attribute here, in Entity::attributes and in byte k of a slot. The
// column is the one named when two rows disagree.
constexpr std::array<Column, 4> kHorseAttributes = {Column::kFoaled, Column::kSexMark,
                                                    Column::kHorseSection, Column::kListed};
// Place of the section among a horse's attributes; people keep theirs at 0.
constexpr int kSectionAttribute = 2;

// The trainer and jockey a horse's record names when it has no race.
struct RecordPeople {
  int32_t trainer = -1;
  uint16_t trainer_bits = 0;  // the field's bits beyond the number
  int32_t jockey = -1;
  uint16_t jockey_bits = 0;
};

// What the rows say of one number: its record, a hash of its name and its
// attributes (a byte each, bit 7 set once given), so that a row of a known
// number is checked without reading the record itself.
struct NumberSlot {
  int32_t id = -1;
  // Foaled 1985 with section 2 is 0x85 in byte 0 and 0x82 in byte 2, together 0x00820085.
  uint32_t attributes = 0;
  uint64_t name_hash = 0;
};

uint64_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// The records of one kind. An id is a position in entities, which grows but does not shrink, so
// ids stay valid to the end, while a reference from At may not survive the next push_back. A
// numbered record is found through by_number, an unnumbered one through its name, and the two are
// not matched with each other before Finish.
struct EntityTable {
  EntityTable(std::string kind_name, int32_t limit)
      : kind(std::move(kind_name)), by_number(static_cast<std::size_t>(limit)) {}

  // One above the highest number allowed; slot 0 exists, but 0 means "no number".
  int32_t Limit() const { return static_cast<int32_t>(by_number.size()); }
  int32_t IdOfNumber(int32_t number) const {
    return by_number[static_cast<std::size_t>(number)].id;
  }
  // Moves the attributes of numbered records from their slots into the records.
  void TakeSlotAttributes() {
    // Byte 0x85 becomes 5. A byte without bit 7 leaves kUnset, so that ResolveNames can still fill
    // the attribute from a row without the number.
    for (const NumberSlot& slot : by_number) {
      if (slot.id < 0) continue;
      for (std::size_t k = 0; k < 4; ++k) {
        const uint32_t byte = (slot.attributes >> (8 * k)) & 0xFF;
        if (byte & 0x80) At(slot.id).attributes[k] = static_cast<int32_t>(byte & 0x7F);
      }
    }
  }
  Entity& At(int32_t id) { return entities[static_cast<std::size_t>(id)]; }
  int32_t Resolved(int32_t id) const {
    while (id >= 0 && entities[static_cast<std::size_t>(id)].alias >= 0)
      id = entities[static_cast<std::size_t>(id)].alias;
    return id;
  }

  std::string kind;
  std::vector<Entity> entities;
  std::vector<NumberSlot> by_number;
  std::unordered_map<std::string, int32_t> unnumbered;
};

// Holds entity ids in place of numbers, since a new name gets its number only after the last row;
// Output turns them back. A database horse number 9 without a record is kept as -10, apart from
// the ids, which start at 0.
struct ImportStarter {
  WriterStarter s;  // horse: the entity (or -1 - the number for none); trainer, jockey: the bits
  int32_t trainer = -1;
  int32_t jockey = -1;
  uint8_t place = 0;
  Source source;
};

// A race keeps its index in races from its first row until Build; even a replacement is written
// over the old entry.
struct ImportRace {
  WriterRace race;  // its starters stay empty until the end
  Source source;
  bool from_database = false;
  bool reported = false;  // a problem of the whole race is said once
  std::vector<ImportStarter> starters;
};

std::array<int, kColumnCount> NoColumns() {
  std::array<int, kColumnCount> columns;
  columns.fill(-1);
  return columns;
}

std::string RaceName(const WriterRace& race) {
  return "race " + std::to_string(race.race_number) + " at " + TrackAbbrev(race.track) + " on " +
         IsoDate(race.day);
}

// A key of the import's own: day 10, track 5, race 3 give 0x000A0503. Track and race must each
// stay below 256 to keep to their bytes.
uint32_t RaceMapKey(DayNumber day, int track, int race) {
  return (uint32_t{day} << 16) | (static_cast<uint32_t>(track) << 8) | static_cast<uint32_t>(race);
}

}  // namespace

// Everything gathered from StartFrom to Finish. record, field_of and source describe the row at
// hand and must be set before Row is called, as Field and the short form of Fail read them.
struct CsvImport::State {
  std::vector<std::string> files{"the database"};
  ImportProblems problems;
  std::vector<std::string> notices;
  bool replace = false;
  EntityTable horses{"horse", kHorseNumberLimit};
  EntityTable trainers{"trainer", kTrainerNumberMask + 1};
  EntityTable jockeys{"jockey", kJockeyNumberMask + 1};
  std::unordered_map<int32_t, RecordPeople> record_people;
  std::vector<ImportRace> races;
  // An index, not a pointer, because races moves its elements as it grows.
  std::unordered_map<uint32_t, uint32_t> race_of_key;
  uint64_t rows_without_race = 0;

  // The row being read.
  const CsvRecord* record = nullptr;
  std::array<int, kColumnCount> field_of{};  // the field index of each column, -1 when absent
  // One entry per file, so that a problem found in Finish can still give the column's position.
  // Entry 0, the database, has no columns.
  std::vector<std::array<int, kColumnCount>> fields_of_file{NoColumns()};
  Source source;

  std::string Where(const Source& s) const {
    if (s.file == 0) return files[0];
    // The file being read is left out, as the problem itself names it. During Finish no file
    // matches, so the file is spelled out.
    if (s.file == source.file) return "line " + std::to_string(s.line);
    return files[s.file] + " line " + std::to_string(s.line);
  }

  void Fail(const Source& at, Column column, const std::string& message) {
    // Columns are reported counting from 1, with 0 where the file lacks the column.
    const int field = at.file < fields_of_file.size()
                          ? fields_of_file[at.file][static_cast<std::size_t>(column)]
                          : -1;
    problems.Add(files[at.file], at.line, field >= 0 ? field + 1 : 0, ColumnName(column), message);
  }
  void Fail(Column column, const std::string& message) { Fail(source, column, message); }

  // A column missing from the file reads like an empty field, so optional columns need no test of
  // their own. ReadFile passes on sound rows only at the header's width, which keeps the index in
  // range.
  std::string_view Field(Column column) const {
    const int field = field_of[static_cast<std::size_t>(column)];
    return field >= 0 ? record->fields[static_cast<std::size_t>(field)] : std::string_view();
  }

  // Parses a field; a bad one is a problem and `ok` becomes false.
  template <typename T>
  T Take(Column column, const Parsed<T>& parsed, bool& ok) {
    // ok is cleared here but not set, so one flag can run through many calls and a row reports
    // several bad fields at once. After a failure the value returned must not be used.
    if (!parsed.ok()) {
      Fail(column, parsed.error);
      ok = false;
    }
    return parsed.value;
  }

  // ------------------------------------------------------------- records

  // The entity of a name and a number (0 for none); -1 after a problem.
  int32_t Find(EntityTable& table, const std::string& name, int32_t number, Column name_column,
               const Source& at) {
    // With a number, the name must match the first one given for it; without, equal names share
    // one entity. A name given both ways makes two entities until ResolveNames joins them.
    if (number > 0) {
      NumberSlot& slot = table.by_number[static_cast<std::size_t>(number)];
      const uint64_t hash = NameHash(name);
      if (slot.id < 0) {
        slot.id = static_cast<int32_t>(table.entities.size());
        slot.name_hash = hash;
        table.entities.push_back(
            {number, name, UINT64_MAX, at, -1, {kUnset, kUnset, kUnset, kUnset}});
      } else if (slot.name_hash != hash) {  // another name: read the record only then
        Fail(at, name_column,
             table.kind + " " + std::to_string(number) + " is \"" + table.At(slot.id).name +
                 "\" on " + Where(table.At(slot.id).source) + ", not \"" + name + "\"");
        return -1;
      }
      return slot.id;
    }
    // The id offered is the position that push_back fills next, so the map and entities agree.
    const auto [it, added] =
        table.unnumbered.try_emplace(name, static_cast<int32_t>(table.entities.size()));
    if (added)
      table.entities.push_back({0, name, UINT64_MAX, at, -1, {kUnset, kUnset, kUnset, kUnset}});
    return it->second;
  }

  // A numbered record keeps its attributes in its slot until Finish.
  void SetAttribute(EntityTable& table, int32_t id, int32_t number, int index, int32_t value,
                    Column column, const Source& at) {
    // An empty field says nothing and cannot conflict. Otherwise the first value stays, and a
    // later, different one is a problem.
    if (value == kUnset) return;
    if (number > 0) {
      uint32_t& packed = table.by_number[static_cast<std::size_t>(number)].attributes;
      const int shift = 8 * index;
      const uint32_t byte = (packed >> shift) & 0xFF;
      if ((byte & 0x80) == 0) {
        // The value has to fit seven bits. Listed (index 3, value 1) sets byte 0x81, shifted by
        // 24.
        packed |= (0x80u | static_cast<uint32_t>(value)) << shift;
      } else if (static_cast<int32_t>(byte & 0x7F) != value) {
        Fail(at, column,
             "differs from what " + Where(table.At(id).source) + " gives for " + table.kind +
                 " \"" + table.At(id).name + "\"");
      }
      return;
    }
    // Unnumbered records have no slot. ResolveNames also comes this way, passing number 0 for a
    // numbered record.
    int32_t& held = table.At(id).attributes[static_cast<std::size_t>(index)];
    if (held == kUnset) {
      held = value;
    } else if (held != value) {
      Fail(at, column,
           "differs from what " + Where(table.At(id).source) + " gives for " + table.kind + " \"" +
               table.At(id).name + "\"");
    }
  }

  // The number column's value, 0 when empty, -1 after a problem.
  int32_t NumberField(Column column, int32_t limit) {
    const std::string_view text = Field(column);
    if (text.empty()) return 0;
    // A written 0 is refused, so a result of 0 can only mean the empty field.
    const Parsed<int> number = ParseInteger(text, 1, limit - 1);
    if (!number.ok()) {
      Fail(column, number.error);
      return -1;
    }
    return number.value;
  }

  // A person of the row: its entity (-1 for none) and the field's other
  // bits; false after a problem.
  bool PersonOfRow(EntityTable& table, Column name_column, uint64_t order, int32_t& id,
                   uint16_t& bits) {
    // Counts on Column listing name, number, section and bits in this order for both kinds of
    // people.
    const auto offset = [name_column](int k) {
      return static_cast<Column>(static_cast<int>(name_column) + k);
    };
    // What lies above the number: one bit for a trainer, two for a jockey. Jockey bits of 3 become
    // 3 << 14 = 0xC000.
    const int shift = &table == &trainers ? 15 : 14;
    bool ok = true;
    const std::string_view bits_text = Field(offset(3));
    bits = 0;
    if (!bits_text.empty())
      bits = static_cast<uint16_t>(
          Take(offset(3), ParseInteger(bits_text, 0, (1 << (16 - shift)) - 1), ok) << shift);
    id = -1;
    const std::string_view name_text = Field(name_column);
    const int32_t number = NumberField(offset(1), table.Limit());
    if (number < 0) return false;
    // No name means no person, yet the bits read above are kept for the field.
    if (name_text.empty()) {
      if (number > 0) {
        Fail(name_column, "a " + table.kind + " number is given without the name");
        return false;
      }
      return ok;
    }
    // Shared with HorseOfRow, so it holds a name only until the next one is read; Find copies it
    // into a new record.
    std::string& name = name_buffer;
    if (std::string error = ParseNameInto(name_text, kPersonNameLength, name); !error.empty()) {
      Fail(name_column, error);
      return false;
    }
    if (!ok) return false;
    int32_t section = kUnset;
    if (!Field(offset(2)).empty())
      section = Take(offset(2), ParseInteger(Field(offset(2)), 1, 2), ok);
    if (!ok) return false;
    // Comes after the field checks, so a person with a bad field is not entered.
    id = Find(table, name, number, name_column, source);
    if (id < 0) return false;
    // The earliest race counts, in whatever order the rows come.
    if (number == 0) table.At(id).order = std::min(table.At(id).order, order);
    SetAttribute(table, id, number, 0, section, offset(2), source);
    return true;
  }

  // The horse of the row; -1 after a problem.
  int32_t HorseOfRow(uint64_t order) {
    // Reads on after a fault, so that the horse's problems come out together, and enters the horse
    // only if its fields all passed.
    bool ok = true;
    std::string& name = name_buffer;
    if (std::string error = ParseNameInto(Field(Column::kHorse), kHorseNameLength, name);
        !error.empty()) {
      Fail(Column::kHorse, error);
      ok = false;
    }
    const int32_t number = NumberField(Column::kHorseNumber, kHorseNumberLimit);
    std::array<int32_t, 4> values{kUnset, kUnset, kUnset, kUnset};
    // Kept as years since 1980, 0 to 127, to fit the low seven bits of the birth byte: 1985 gives
    // 5.
    if (!Field(Column::kFoaled).empty())
      values[0] =
          Take(Column::kFoaled, ParseInteger(Field(Column::kFoaled), 1980, 2107), ok) - 1980;
    const std::string_view mark = Field(Column::kSexMark);
    if (mark == "+" || mark == "^") {
      values[1] = mark == "+" ? 1 : 0;
    } else if (!mark.empty()) {
      Fail(Column::kSexMark, "\"" + std::string(mark) + "\" is not a mark (+ or ^)");
      ok = false;
    }
    if (!Field(Column::kHorseSection).empty())
      values[2] = Take(Column::kHorseSection, ParseInteger(Field(Column::kHorseSection), 1, 2), ok);
    if (!Field(Column::kListed).empty())
      values[3] = Take(Column::kListed, ParseInteger(Field(Column::kListed), 0, 1), ok);
    if (!ok || number < 0) return -1;
    // Both callers have turned away an empty field, so this is a field whose parsed name has
    // nothing left.
    if (name.empty()) {
      Fail(Column::kHorse, "the horse's name is empty");
      return -1;
    }
    const int32_t id = Find(horses, name, number, Column::kHorse, source);
    if (id < 0) return -1;
    if (number == 0) horses.At(id).order = std::min(horses.At(id).order, order);
    for (int k = 0; k < 4; ++k)
      SetAttribute(horses, id, number, k, values[static_cast<std::size_t>(k)],
                   kHorseAttributes[static_cast<std::size_t>(k)], source);
    return id;
  }

  // --------------------------------------------------------------- races

  // The race's own columns; false after a problem.
  bool RaceOfRow(WriterRace& race) {
    bool ok = true;
    race.day = Take(Column::kDate, ParseIsoDate(Field(Column::kDate)), ok);
    race.track = Take(Column::kTrack, ParseTrack(Field(Column::kTrack)), ok);
    race.race_number = Take(Column::kRace, ParseInteger(Field(Column::kRace), 1, 15), ok);
    if (!Field(Column::kDistance).empty())
      race.distance = static_cast<uint16_t>(
          Take(Column::kDistance, ParseInteger(Field(Column::kDistance), 0, 65535), ok));
    else
      race.distance = 0;
    // The surface comes first, as the condition is parsed for that surface.
    const int kind = Take(Column::kSurface, ParseSurface(Field(Column::kSurface)), ok);
    const int condition =
        Take(Column::kCondition, ParseCondition(Field(Column::kCondition), kind), ok);
    const std::string_view marker = Field(Column::kMarker);
    if (!marker.empty() && marker != "*") {
      Fail(Column::kMarker, "\"" + std::string(marker) + "\" is not a marker (* or empty)");
      ok = false;
    }
    // Surface in bits 0-1, condition in 2-4, marker in 5: surface 1, condition 2 and "*" give 1 +
    // 8 + 32 = 41.
    race.surface_flags =
        static_cast<uint8_t>(kind | (condition << 2) | (marker.empty() ? 0 : 0x20));
    const std::string_view code = Field(Column::kConditionsCode);
    const std::string_view conditions = Field(Column::kConditions);
    // The code decides when it is given, and the race type is then just compared with it; without
    // a code the race type itself has to parse.
    if (!code.empty()) {
      race.conditions = Take(Column::kConditionsCode, ParseConditionsCode(code), ok);
      if (ok && !conditions.empty() &&
          !EqualsIgnoringAsciiCase(ConditionsName(race.conditions), conditions)) {
        Fail(Column::kConditions, "\"" + std::string(conditions) + "\" is not the race type of " +
                                      "conditions_code " + std::string(code) + " (" +
                                      ConditionsName(race.conditions) + ")");
        ok = false;
      }
    } else {
      race.conditions = Take(Column::kConditions, ParseConditions(conditions), ok);
    }
    race.final_time = Take(Column::kFinalTime, ParseSeconds(Field(Column::kFinalTime)), ok);
    race.par_figure = Take(Column::kPar, ParseFigure(Field(Column::kPar)), ok);
    const std::string_view variant = Field(Column::kVariant);
    // Stored with 120 added, modulo 256: -4 gives 116 and -128 gives 248. An empty variant is
    // stored like 0.
    race.variant_byte =
        variant.empty() ? uint8_t{120}
                        : static_cast<uint8_t>(
                              Take(Column::kVariant, ParseQuarters(variant, -128, 127), ok) + 120);
    race.section =
        Field(Column::kRaceSection).empty()
            ? 1
            : Take(Column::kRaceSection, ParseInteger(Field(Column::kRaceSection), 1, 2), ok);
    return ok;
  }

  // The first column whose value differs between two rows of one race.
  static std::optional<Column> RaceDifference(const WriterRace& a, const WriterRace& b) {
    // Date, track and race number are not compared, as the two rows share them through the key.
    if (a.distance != b.distance) return Column::kDistance;
    if ((a.surface_flags & 3) != (b.surface_flags & 3)) return Column::kSurface;
    if (((a.surface_flags >> 2) & 7) != ((b.surface_flags >> 2) & 7)) return Column::kCondition;
    // Surface and condition are equal by now, so what still differs is the marker.
    if (a.surface_flags != b.surface_flags) return Column::kMarker;
    if (a.conditions != b.conditions) return Column::kConditions;
    if (a.final_time != b.final_time) return Column::kFinalTime;
    if (a.par_figure != b.par_figure) return Column::kPar;
    if (a.variant_byte != b.variant_byte) return Column::kVariant;
    if (a.section != b.section) return Column::kRaceSection;
    return std::nullopt;
  }

  // The race of the row's key; nullptr when the row cannot join it.
  ImportRace* JoinRace(const WriterRace& fields) {
    // The pointer returned is good until races grows again; RaceRow turns it into an index at
    // once.
    const uint32_t key = RaceMapKey(fields.day, fields.track, fields.race_number);
    const auto [it, added] = race_of_key.try_emplace(key, static_cast<uint32_t>(races.size()));
    if (added) {
      if (races.size() >= static_cast<std::size_t>(kMaxChartMapEntries)) {
        Fail(Column::kDate, RaceName(fields) + " is one race more than the " +
                                std::to_string(kMaxChartMapEntries) + " the chart map holds");
        // Otherwise the key would lead to an index at which this race was not stored.
        race_of_key.erase(it);
        return nullptr;
      }
      races.push_back({fields, source, false, false, {}});
      races.back().starters.reserve(12);
      return &races.back();
    }
    ImportRace& race = races[it->second];
    if (race.from_database) {
      if (!replace) {
        // Said once for the race, not again for each of its starters.
        if (!race.reported)
          Fail(Column::kDate,
               RaceName(fields) + " is in the database already (--replace replaces it)");
        race.reported = true;
        return nullptr;
      }
      // Drops the database's starters along with its race columns. from_database is false from
      // here on, so the next rows join it like a new race.
      race = {fields, source, false, false, {}};
      return &race;
    }
    // The starters of a race must come from one file, so the same race in a second file is a
    // repeat even when it lists other horses.
    if (race.source.file != source.file) {
      if (!race.reported)
        Fail(Column::kDate, RaceName(fields) + " is given twice: in " + files[race.source.file] +
                                " too, from line " + std::to_string(race.source.line));
      race.reported = true;
      return nullptr;
    }
    if (const std::optional<Column> differs = RaceDifference(race.race, fields)) {
      Fail(*differs,
           "differs from line " + std::to_string(race.source.line) + " of " + RaceName(fields));
      return nullptr;
    }
    return &race;
  }

  // ---------------------------------------------------------------- rows

  // The race columns' text of the last row read, its race and the race's
  // index (-1 when the row could not join it): the rows of a race mostly
  // follow each other, and repeat these columns.
  std::string last_race_text;
  WriterRace last_race;
  int64_t last_race_index = -1;
  // No file has this index, so the first row is read in full.
  uint32_t last_race_file = UINT32_MAX;

  std::string race_text;
  std::string name_buffer;  // the name being read, kept for its memory

  void ReadRaceText() {
    race_text.clear();
    // Relies on the race columns standing first in Column, up to kRaceSection. The '\0' after each
    // keeps "1", "23" apart from "12", "3".
    for (int c = 0; c <= static_cast<int>(Column::kRaceSection); ++c) {
      race_text.append(Field(static_cast<Column>(c)));
      race_text.push_back('\0');
    }
  }

  void RaceRow() {
    ReadRaceText();
    // Equal text gives equal values, so parsing and JoinRace can be skipped. The file must match
    // as well, so that JoinRace still sees a race repeated in a second file.
    const bool same_race = last_race_file == source.file && race_text == last_race_text;
    WriterRace fields;
    bool ok = true;
    if (same_race)
      fields = last_race;
    else
      ok = RaceOfRow(fields);
    // At most 31, to fit the five low bits of the order below.
    const int place = Take(Column::kFinish, ParseInteger(Field(Column::kFinish), 1, 31), ok);
    ImportStarter starter;
    starter.place = static_cast<uint8_t>(place);
    starter.source = source;
    const std::string_view official = Field(Column::kOfficialFinish);
    if (!official.empty())
      starter.s.finish_pos =
          static_cast<uint8_t>(Take(Column::kOfficialFinish, ParseInteger(official, 0, 255), ok));
    const std::string_view beaten = Field(Column::kBeaten);
    starter.s.beaten_quarters =
        beaten.empty()
            ? uint8_t{255}
            : static_cast<uint8_t>(Take(Column::kBeaten, ParseQuarters(beaten, 0, 240), ok));
    starter.s.race_figure = Take(Column::kFigure, ParseFigure(Field(Column::kFigure)), ok);
    starter.s.figure_a = Take(Column::kFigureA, ParseFigure(Field(Column::kFigureA)), ok);
    starter.s.figure_b = Take(Column::kFigureB, ParseFigure(Field(Column::kFigureB)), ok);
    starter.s.figure_c = Take(Column::kFigureC, ParseFigure(Field(Column::kFigureC)), ok);
    if (Field(Column::kHorse).empty()) {
      Fail(Column::kHorse, "a starter needs the horse's name");
      ok = false;
    }
    // Stops before the horse and people are read, so a row with a bad race or result field enters
    // no names.
    if (!ok) return;
    // Ranks new names by race and then by finish place, so the number of a name that raced does
    // not depend on where its rows stand.
    const uint64_t order =
        (uint64_t{
             RaceKey::Make(fields.day, MakeRaceWord(fields.track, fields.race_number, 0)).Value()}
         << 5) |
        static_cast<uint64_t>(place);
    // Called before the people are tested, so that a bad horse and a bad trainer in one row are
    // both reported.
    const int32_t horse = HorseOfRow(order);
    if (!PersonOfRow(trainers, Column::kTrainer, order, starter.trainer, starter.s.trainer) ||
        !PersonOfRow(jockeys, Column::kJockey, order, starter.jockey, starter.s.jockey) ||
        horse < 0)
      return;
    starter.s.horse = horse;
    if (!same_race) {
      ImportRace* race = JoinRace(fields);
      // Swapped, not copied, so both strings keep their memory for the next rows.
      std::swap(last_race_text, race_text);
      last_race = fields;
      // A refusal is remembered as -1: rows of that race that follow directly are dropped without
      // repeating the problem.
      last_race_index = race == nullptr ? -1 : race - races.data();
      last_race_file = source.file;
    }
    if (last_race_index >= 0)
      races[static_cast<std::size_t>(last_race_index)].starters.push_back(starter);
  }

  void RowWithoutRace() {
    // Counts up, so names met only in such rows are numbered in row order.
    const uint64_t order = kNoRaceOrder + rows_without_race++;
    int32_t trainer = -1, jockey = -1;
    uint16_t trainer_bits = 0, jockey_bits = 0;
    const bool people = PersonOfRow(trainers, Column::kTrainer, order, trainer, trainer_bits) &&
                        PersonOfRow(jockeys, Column::kJockey, order, jockey, jockey_bits);
    // A row may name just a trainer or a jockey; they have been entered by now.
    if (Field(Column::kHorse).empty()) return;
    const int32_t horse = HorseOfRow(order);
    if (horse < 0 || !people) return;
    // A later row for the same entity replaces what an earlier one said.
    record_people[horse] = {trainer, trainer_bits, jockey, jockey_bits};
  }

  void Row() {
    if (!record->fault.empty()) {
      problems.Add(files[source.file], source.line, record->fault_column, "", record->fault);
      return;
    }
    // The date alone decides; in a row without one the other race columns are not looked at.
    if (Field(Column::kDate).empty())
      RowWithoutRace();
    else
      RaceRow();
  }

  // ------------------------------------------------------------- header

  bool Header(const CsvRecord& header) {
    field_of.fill(-1);
    bool ok = true;
    for (std::size_t f = 0; f < header.fields.size(); ++f) {
      std::string name(header.fields[f]);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      while (!name.empty() && name.front() == ' ') name.erase(0, 1);
      const auto known =
          std::find_if(kColumnNames.begin(), kColumnNames.end(),
                       [&](std::string_view n) { return EqualsIgnoringAsciiCase(n, name); });
      if (known == kColumnNames.end()) {
        // A notice, unlike a problem, does not stop the import.
        notices.push_back(files[source.file] + ": column " + std::to_string(f + 1) + " (" + name +
                          ") is not an exchange column and is left out");
        continue;
      }
      // kColumnNames must follow the order of Column, as the position found there is used as the
      // Column value.
      int& field = field_of[static_cast<std::size_t>(known - kColumnNames.begin())];
      if (field >= 0) {
        problems.Add(
            files[source.file], header.line, static_cast<int>(f) + 1, name,
            "the column is given twice (first as column " + std::to_string(field + 1) + ")");
        ok = false;
      }
      field = static_cast<int>(f);
    }
    for (Column column : kRequiredColumns) {
      if (field_of[static_cast<std::size_t>(column)] < 0) {
        problems.Add(files[source.file], header.line, 0, "",
                     "the header has no column \"" + std::string(ColumnName(column)) + "\"");
        ok = false;
      }
    }
    return ok;
  }

  // ----------------------------------------------------------- the end

  void ResolveNames(EntityTable& table, Column name_column,
                    const std::array<Column, 4>& attribute_columns, int attributes) {
    // Joins each unnumbered name to the one numbered record of that name. It has to run before
    // Number, or a known horse would get a second number.
    std::unordered_map<std::string, std::vector<int32_t>> numbered;
    for (std::size_t id = 0; id < table.entities.size(); ++id)
      if (table.entities[id].number > 0)
        numbered[table.entities[id].name].push_back(static_cast<int32_t>(id));
    for (std::size_t id = 0; id < table.entities.size(); ++id) {
      Entity& entity = table.entities[id];
      if (entity.number > 0) continue;
      const auto it = numbered.find(entity.name);
      if (it == numbered.end()) continue;
      // Several records share the name, so the name alone cannot tell which is meant. The message
      // gives the first two.
      if (it->second.size() > 1) {
        Fail(entity.source, name_column,
             "the name \"" + entity.name + "\" is " + table.kind + " " +
                 std::to_string(table.At(it->second[0]).number) + " and " + table.kind + " " +
                 std::to_string(table.At(it->second[1]).number) + "; the row needs the " +
                 table.kind + "'s number");
        continue;
      }
      const int32_t target = it->second[0];
      // Starters already hold this entity's id; the alias redirects them without a pass over the
      // races.
      entity.alias = target;
      table.At(target).order = std::min(table.At(target).order, entity.order);
      // Number 0 sends SetAttribute to the record itself, because the slots have been copied into
      // the records and are not read again.
      for (int k = 0; k < attributes; ++k)
        SetAttribute(table, target, 0, k, entity.attributes[static_cast<std::size_t>(k)],
                     attribute_columns[static_cast<std::size_t>(k)], entity.source);
    }
  }

  void Number(EntityTable& table, Column name_column, const std::string& holds) {
    // New numbers follow the highest in use and leave gaps alone: with 1, 2 and 7 taken, the next
    // are 8 and 9.
    int32_t highest = 0;
    std::vector<int32_t> fresh;
    for (std::size_t id = 0; id < table.entities.size(); ++id) {
      const Entity& entity = table.entities[id];
      if (entity.number > 0) highest = std::max(highest, entity.number);
      if (entity.number == 0 && entity.alias < 0) fresh.push_back(static_cast<int32_t>(id));
    }
    std::stable_sort(fresh.begin(), fresh.end(),
                     [&](int32_t a, int32_t b) { return table.At(a).order < table.At(b).order; });
    for (int32_t id : fresh) {
      // One message is enough, as each further name would be over the limit too.
      if (++highest >= table.Limit()) {
        Fail(table.At(id).source, name_column,
             "\"" + table.At(id).name + "\" is one " + table.kind + " more than the " +
                 std::to_string(table.Limit() - 1) + " " + holds);
        return;
      }
      table.At(id).number = highest;
    }
  }

  // Gives 0 for nobody, which adds nothing when it is joined with a field's bits.
  int32_t NumberOf(const EntityTable& table, int32_t id) const {
    return id < 0 ? 0 : table.entities[static_cast<std::size_t>(table.Resolved(id))].number;
  }

  // Sorts each race's starters and checks its finish positions and horses.
  void CheckRaces() {
    // Each race takes its starters and two records more, counted from 1: a first race of 8
    // starters brings the count to 11. Database races count as well, since Build writes them too.
    int64_t chart_records = 1;
    bool over = false;
    // The race each horse number was last seen in, and the starter there.
    std::vector<uint32_t> seen_race(kHorseNumberLimit, UINT32_MAX);
    std::vector<uint32_t> seen_starter(kHorseNumberLimit, 0);
    for (std::size_t r = 0; r < races.size(); ++r) {
      ImportRace& race = races[r];
      std::stable_sort(
          race.starters.begin(), race.starters.end(),
          [](const ImportStarter& a, const ImportStarter& b) { return a.place < b.place; });
      chart_records += static_cast<int64_t>(race.starters.size()) + 2;
      if (!over && chart_records > kChartLineLimit) {
        over = true;
        Fail(race.source, Column::kFinish,
             "with " + RaceName(race.race) + " the races need " + std::to_string(chart_records) +
                 " chart records; lines at or beyond record " + std::to_string(kChartLineLimit) +
                 " are not found");
      }
      // A database starter may be a horse without a record, held as a negative id. NumberOf gives
      // 0 for each of those, so two of them would look like one horse running twice.
      if (race.from_database) continue;
      bool repeated = false;
      for (std::size_t i = 0; i < race.starters.size(); ++i) {
        const ImportStarter& s = race.starters[i];
        if (i > 0 && race.starters[i - 1].place == s.place) {
          Fail(s.source, Column::kFinish,
               "finish position " + std::to_string(s.place) + " of " + RaceName(race.race) +
                   " is given twice (also on " + Where(race.starters[i - 1].source) + ")");
          repeated = true;
          continue;
        }
        // Compared by number, so a horse named once with its number and once without is still
        // found twice.
        const auto horse = static_cast<std::size_t>(NumberOf(horses, s.s.horse));
        // The arrays need no clearing between races, as an entry left by an earlier race holds
        // another index.
        if (seen_race[horse] == r) {
          Fail(s.source, Column::kHorse,
               "\"" + horses.At(horses.Resolved(s.s.horse)).name + "\" runs twice in " +
                   RaceName(race.race) + " (also on " +
                   Where(race.starters[seen_starter[horse]].source) + ")");
        }
        seen_race[horse] = static_cast<uint32_t>(r);
        seen_starter[horse] = static_cast<uint32_t>(i);
      }
      // After the sort and without repeats, place i + 1 must stand at index i: places 1, 2, 4 stop
      // at index 2 with no position 3. With a repeat such as 1, 2, 2, 3 the same test would call 3
      // missing, so it is left out.
      for (std::size_t i = 0; i < race.starters.size() && !repeated; ++i) {
        if (race.starters[i].place == i + 1) continue;
        Fail(race.source, Column::kFinish,
             RaceName(race.race) + " has " + std::to_string(race.starters.size()) +
                 " starters but no finish position " + std::to_string(i + 1));
        break;
      }
    }
  }

  WriterStarter Output(const ImportStarter& s) const {
    WriterStarter out = s.s;
    // -10 comes back as 9, a database number without a record; an id gives the number of the
    // entity it resolves to.
    out.horse = s.s.horse < 0 ? -1 - s.s.horse : NumberOf(horses, s.s.horse);
    // With no entity the number is 0 and the held bits stand alone, which for a database field of
    // an unknown person is its whole value.
    out.trainer = static_cast<uint16_t>(s.s.trainer | NumberOf(trainers, s.trainer));
    out.jockey = static_cast<uint16_t>(s.s.jockey | NumberOf(jockeys, s.jockey));
    return out;
  }

  static int32_t Or(int32_t value, int32_t otherwise) {
    return value == kUnset ? otherwise : value;
  }

  void AddPersons(const EntityTable& table, DatabaseWriter& writer, bool trainer_kind) {
    std::vector<WriterPerson> persons;
    // An alias is left out, as the record it points to is in the list itself.
    for (const Entity& e : table.entities)
      if (e.alias < 0)
        persons.push_back({static_cast<uint16_t>(e.number), e.name, Or(e.attributes[0], 1)});
    std::sort(persons.begin(), persons.end(),
              [](const WriterPerson& a, const WriterPerson& b) { return a.number < b.number; });
    for (WriterPerson& p : persons) {
      if (trainer_kind)
        writer.AddTrainer(std::move(p));
      else
        writer.AddJockey(std::move(p));
    }
  }

  DatabaseWriter Build() {
    // The races are moved out of the state below, so Build can be run only once.
    DatabaseWriter writer;
    AddPersons(trainers, writer, true);
    AddPersons(jockeys, writer, false);
    std::vector<int32_t> order;
    for (std::size_t id = 0; id < horses.entities.size(); ++id)
      if (horses.entities[id].alias < 0) order.push_back(static_cast<int32_t>(id));
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b) { return horses.At(a).number < horses.At(b).number; });
    // Keyed by the resolved id, as a row may have named the horse without its number. The pointers
    // hold because record_people does not change here.
    std::unordered_map<int32_t, const RecordPeople*> people_of;
    for (const auto& [id, people] : record_people) people_of[horses.Resolved(id)] = &people;
    for (int32_t id : order) {
      const Entity& e = horses.At(id);
      WriterHorse horse;
      horse.number = e.number;
      horse.name = e.name;
      // Year 5 with the mark gives 0x85, foaled 1985 and "+". Where nothing was given it becomes
      // 1980 without the mark.
      horse.birth_byte =
          static_cast<uint8_t>(Or(e.attributes[0], 0) | (Or(e.attributes[1], 0) << 7));
      horse.section = Or(e.attributes[kSectionAttribute], 1);
      horse.listed = Or(e.attributes[3], 1) == 1;
      // The trainer and jockey of a row that names the horse without a race.
      if (const auto it = people_of.find(id); it != people_of.end()) {
        const RecordPeople& people = *it->second;
        horse.trainer =
            static_cast<uint16_t>(people.trainer_bits | NumberOf(trainers, people.trainer));
        horse.jockey = static_cast<uint16_t>(people.jockey_bits | NumberOf(jockeys, people.jockey));
      }
      writer.AddHorse(std::move(horse));
    }
    for (ImportRace& race : races) {
      if (race.starters.empty()) continue;
      WriterRace out = std::move(race.race);
      out.starters.reserve(race.starters.size());
      for (const ImportStarter& s : race.starters) out.starters.push_back(Output(s));
      // Gives the memory back at once, which clear would not, so the starters of all races are not
      // held twice.
      std::vector<ImportStarter>().swap(race.starters);
      writer.AddRace(std::move(out));
    }
    return writer;
  }
};

CsvImport::CsvImport() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, as unique_ptr needs that to delete it.
CsvImport::~CsvImport() = default;

const ImportProblems& CsvImport::Problems() const { return state_->problems; }
const std::vector<std::string>& CsvImport::Notices() const { return state_->notices; }

void CsvImport::StartFrom(const ExchangeDatabase& db, const std::string& name, bool replace) {
  State& s = *state_;
  s.files[0] = name;
  s.replace = replace;
  const Source here{0, 0};
  // People and horses are entered before the races, since the horses' and starters' fields are
  // looked up by number in these tables.
  for (const WriterPerson& p : db.trainers)
    s.SetAttribute(s.trainers, s.Find(s.trainers, p.name, p.number, Column::kTrainer, here),
                   p.number, 0, p.section, Column::kTrainerSection, here);
  for (const WriterPerson& p : db.jockeys)
    s.SetAttribute(s.jockeys, s.Find(s.jockeys, p.name, p.number, Column::kJockey, here), p.number,
                   0, p.section, Column::kJockeySection, here);
  // A field whose number is no known person keeps its whole value.
  const auto person = [](EntityTable& table, uint16_t field, uint16_t mask, int32_t& id) {
    // Output joins the two parts again, so a field from the database comes out as it went in.
    id = table.IdOfNumber(field & mask);
    return id >= 0 ? static_cast<uint16_t>(field & ~mask) : field;
  };
  for (const WriterHorse& h : db.horses) {
    const int32_t id = s.Find(s.horses, h.name, h.number, Column::kHorse, here);
    const std::array<int32_t, 4> values = {h.birth_byte & 0x7F, h.birth_byte >> 7, h.section,
                                           h.listed ? 1 : 0};
    for (int k = 0; k < 4; ++k)
      s.SetAttribute(s.horses, id, h.number, k, values[static_cast<std::size_t>(k)],
                     kHorseAttributes[static_cast<std::size_t>(k)], here);
    // If just one of them is present, the other is stored as 0 and Build then sets both.
    if (h.trainer || h.jockey) {
      RecordPeople people;
      people.trainer_bits =
          person(s.trainers, h.trainer.value_or(0), kTrainerNumberMask, people.trainer);
      people.jockey_bits =
          person(s.jockeys, h.jockey.value_or(0), kJockeyNumberMask, people.jockey);
      s.record_people[id] = people;
    }
  }
  for (const WriterRace& race : db.races) {
    ImportRace entry{race, here, true, false, {}};
    entry.race.starters.clear();
    for (std::size_t i = 0; i < race.starters.size(); ++i) {
      const WriterStarter& w = race.starters[i];
      ImportStarter starter;
      starter.s = w;
      // The database keeps a race's starters in finish order, so the index gives the place.
      starter.place = static_cast<uint8_t>(i + 1);
      const int32_t horse =
          w.horse > 0 && w.horse < kHorseNumberLimit ? s.horses.IdOfNumber(w.horse) : -1;
      starter.s.horse = horse >= 0 ? horse : -1 - w.horse;
      starter.s.trainer = person(s.trainers, w.trainer, kTrainerNumberMask, starter.trainer);
      starter.s.jockey = person(s.jockeys, w.jockey, kJockeyNumberMask, starter.jockey);
      entry.starters.push_back(starter);
    }
    s.race_of_key[RaceMapKey(race.day, race.track, race.race_number)] =
        static_cast<uint32_t>(s.races.size());
    s.races.push_back(std::move(entry));
  }
}

void CsvImport::ReadFile(const std::string& path, const ExchangeProgress& progress) {
  State& s = *state_;
  CsvReader reader(path);
  s.files.push_back(path == "-" ? "standard input" : path);
  // Added along with the file's name, so both lists stay in step even when the header is refused.
  s.fields_of_file.push_back(NoColumns());
  s.source.file = static_cast<uint32_t>(s.files.size() - 1);
  CsvRecord record;
  // Points at a local variable, so Field can be used only until this method returns; Finish works
  // from the stored sources instead.
  s.record = &record;
  if (!reader.Next(record)) {
    s.problems.Add(s.files.back(), 0, 0, "", "the file is empty; it needs a header row");
    return;
  }
  s.source.line = static_cast<uint32_t>(record.line);
  if (!record.fault.empty()) {
    s.problems.Add(s.files.back(), record.line, record.fault_column, "header", record.fault);
    return;
  }
  const bool header_ok = s.Header(record);
  s.fields_of_file.back() = s.field_of;
  if (!header_ok) return;
  const std::size_t width = record.fields.size();
  // From here the batch reader's thread calls reader.Next, so this method must take its rows from
  // rows alone.
  CsvBatchReader rows(reader);
  for (int64_t count = 0; rows.Next(record); ++count) {
    if (progress && count % 65536 == 0 && reader.FileSize() > 0)
      progress("reading " + std::filesystem::path(path).filename().string(),
               static_cast<double>(reader.BytesRead()) / static_cast<double>(reader.FileSize()));
    s.source.line = static_cast<uint32_t>(record.line);
    // A row with a fault goes on to Row, which reports the fault and not the width.
    if (record.fields.size() != width && record.fault.empty()) {
      s.problems.Add(s.files.back(), record.line, 0, "",
                     "the row has " + std::to_string(record.fields.size()) +
                         " fields; the header has " + std::to_string(width));
      continue;
    }
    s.Row();
  }
}

std::optional<DatabaseWriter> CsvImport::Finish() {
  State& s = *state_;
  s.source.file = UINT32_MAX;  // no file is being read: every problem names its own
  // The order matters: attributes leave the slots, bare names find their numbered records, and
  // what is left gets numbers. These steps run despite earlier problems, so that one import
  // reports more of them together.
  for (EntityTable* table : {&s.horses, &s.trainers, &s.jockeys}) table->TakeSlotAttributes();
  s.ResolveNames(s.horses, Column::kHorse, kHorseAttributes, 4);
  s.ResolveNames(s.trainers, Column::kTrainer, {Column::kTrainerSection}, 1);
  s.ResolveNames(s.jockeys, Column::kJockey, {Column::kJockeySection}, 1);
  s.Number(s.horses, Column::kHorse, "numbers the horse map holds");
  s.Number(s.trainers, Column::kTrainer, "numbers a trainer field holds");
  s.Number(s.jockeys, Column::kJockey, "numbers a jockey field holds");
  // CheckRaces needs the final numbers: names left at 0 by a problem above would all look like the
  // same horse.
  if (!s.problems.Empty()) return std::nullopt;
  s.CheckRaces();
  if (!s.problems.Empty()) return std::nullopt;
  return s.Build();
}

}  // namespace quorrel
