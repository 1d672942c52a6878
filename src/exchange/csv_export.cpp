/*
 * Flattens the database into one wide CSV table. A first pass writes a row for each starter and
 * marks the horse, trainer and jockey it names; the later passes write rows just for records still
 * unmarked, so the order of the passes matters. Texts that repeat, such as a race's or a person's
 * columns, are joined once and copied into the rows as they stand. Each kind of row fills the same
 * 34 columns, which the column counts below keep in step.
 */
#include "exchange/csv_export.h"

#include <string>

#include "data/horse_format.h"
#include "data/person_format.h"
#include "data/track_table.h"
#include "exchange/exchange_columns.h"
#include "exchange/exchange_fields.h"

namespace quorrel {
namespace {

// Fields joined as CSV, without a leading or trailing comma.
class FieldText {
 public:
  // Quotes a field that holds a comma, a quote or a line break and doubles its inner quotes: a "b"
  // becomes "a ""b""". The flag, not an empty text_, tells the first field, since that field may
  // itself be empty.
  FieldText& Add(std::string_view field) {
    if (!first_) text_.push_back(',');
    first_ = false;
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
      text_.append(field);
    } else {
      text_.push_back('"');
      for (char c : field) {
        if (c == '"') text_.push_back('"');
        text_.push_back(c);
      }
      text_.push_back('"');
    }
    return *this;
  }
  FieldText& Add(int64_t number) { return Add(std::string_view(std::to_string(number))); }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  bool first_ = true;
};

// date .. race_section
std::string RaceColumns(const WriterRace& race) {
  // Bits 0-1 hold the surface, 2-4 the condition, 5 the marker: 41 (1 + 8 + 32) is surface 1,
  // condition 2, marked.
  const int kind = race.surface_flags & 3;
  FieldText t;
  // Thirteen fields, as kRaceColumns counts them. The variant is stored with 120 added, so byte
  // 116 gives -4; going through int8_t lets 255 give -121, which the import turns back into 255.
  t.Add(IsoDate(race.day))
      .Add(TrackAbbrev(race.track))
      .Add(race.race_number)
      .Add(race.distance)
      .Add(SurfaceName(kind))
      .Add(ConditionName(kind, (race.surface_flags >> 2) & 7))
      .Add((race.surface_flags & 0x20) ? "*" : "")
      .Add(ConditionsName(race.conditions))
      .Add(ConditionsCode(race.conditions))
      .Add(SecondsText(race.final_time))
      .Add(FigureText(race.par_figure))
      .Add(QuartersText(static_cast<int8_t>(static_cast<uint8_t>(race.variant_byte - 120))))
      .Add(race.section);
  return t.Take();
}

constexpr int kRaceColumns = 13;
constexpr int kStarterColumns = 7;
constexpr int kHorseColumns = 6;
constexpr int kPersonColumns = 3;  // name, number, section; the bits follow

// birth_byte packs the years since 1980 in its low seven bits and the mark in bit 7: 0x85 gives
// 1985 and "+".
std::string HorseColumns(const WriterHorse& horse) {
  FieldText t;
  t.Add(horse.name)
      .Add(horse.number)
      .Add(1980 + (horse.birth_byte & 0x7F))
      .Add((horse.birth_byte & 0x80) ? "+" : "^")
      .Add(horse.section)
      .Add(horse.listed ? 1 : 0);
  return t.Take();
}

std::string PersonColumns(const WriterPerson& person) {
  FieldText t;
  t.Add(person.name).Add(person.number).Add(person.section);
  return t.Take();
}

// The pre-joined columns of each person by number, empty for none.
std::vector<std::string> PersonTexts(const std::vector<WriterPerson>& persons, uint16_t mask) {
  // Indexed by number, so each person's number must lie within mask. A known person's text holds
  // at least its commas, so an empty text can only mean nobody.
  std::vector<std::string> texts(mask + 1u);
  for (const WriterPerson& person : persons) texts[person.number] = PersonColumns(person);
  return texts;
}

class RowWriter {
 public:
  RowWriter(const ExchangeDatabase& db, CsvWriter& out)
      : out_(out),
        trainers_(PersonTexts(db.trainers, kTrainerNumberMask)),
        jockeys_(PersonTexts(db.jockeys, kJockeyNumberMask)) {}

  void Header() {
    for (std::string_view name : kColumnNames) out_.Text(name);
    out_.EndRow();
  }

  void Empties(int count) {
    for (int i = 0; i < count; ++i) out_.Empty();
  }

  // A person's columns and the field's bits beyond the number; a field
  // naming no known person leaves the name and number empty.
  void Person(const std::vector<std::string>& texts, uint16_t field, uint16_t mask, int shift) {
    const std::string& text = texts[field & mask];
    if (text.empty())
      Empties(kPersonColumns);
    else
      out_.Raw(text);
    // Written for an unknown person too; a jockey field of 0xC000 gives 3 here.
    out_.Number(field >> shift);
  }
  void Trainer(uint16_t field) { Person(trainers_, field, kTrainerNumberMask, 15); }
  void Jockey(uint16_t field) { Person(jockeys_, field, kJockeyNumberMask, 14); }

  void Starter(const std::string& race, const WriterStarter& s, int place,
               const std::string& horse) {
    out_.Raw(race);
    out_.Number(place);
    // An absent official position counts as the place, and one equal to the place is left empty,
    // so a value appears just where the two differ.
    const uint8_t official = s.finish_pos.value_or(static_cast<uint8_t>(place));
    if (official == place)
      out_.Empty();
    else
      out_.Number(official);
    // Values above 240 are written empty, and the import reads an empty field as 255.
    if (s.beaten_quarters > 240)
      out_.Empty();
    else
      out_.Raw(QuartersText(s.beaten_quarters));
    out_.Raw(FigureText(s.race_figure));
    out_.Raw(FigureText(s.figure_a));
    out_.Raw(FigureText(s.figure_b));
    out_.Raw(FigureText(s.figure_c));
    if (horse.empty())
      Empties(kHorseColumns);
    else
      out_.Raw(horse);
    Trainer(s.trainer);
    Jockey(s.jockey);
    out_.EndRow();
  }

  void HorseOnly(const std::string& horse, uint16_t trainer, uint16_t jockey) {
    Empties(kRaceColumns + kStarterColumns);
    out_.Raw(horse);
    Trainer(trainer);
    Jockey(jockey);
    out_.EndRow();
  }

  // The bare number serves as the field, so the bits column comes out 0. The empties after it
  // cover the jockey's three columns and bits.
  void TrainerOnly(uint16_t number) {
    Empties(kRaceColumns + kStarterColumns + kHorseColumns);
    Trainer(number);
    Empties(kPersonColumns + 1);
    out_.EndRow();
  }
  void JockeyOnly(uint16_t number) {
    Empties(kRaceColumns + kStarterColumns + kHorseColumns + kPersonColumns + 1);
    Jockey(number);
    out_.EndRow();
  }

 private:
  CsvWriter& out_;
  std::vector<std::string> trainers_;
  std::vector<std::string> jockeys_;
};

}  // namespace

void WriteExchangeCsv(const ExchangeDatabase& db, CsvWriter& out,
                      const ExchangeProgress& progress) {
  RowWriter rows(db, out);
  rows.Header();
  // Joined once per horse, as the text recurs in each of its starts. An empty entry is a number
  // without a record.
  std::vector<std::string> horse_texts(kHorseNumberLimit);
  for (const WriterHorse& horse : db.horses)
    horse_texts[static_cast<std::size_t>(horse.number)] = HorseColumns(horse);
  std::vector<bool> raced(kHorseNumberLimit, false);
  std::vector<bool> trainer_named(kTrainerNumberMask + 1u, false);
  std::vector<bool> jockey_named(kJockeyNumberMask + 1u, false);
  const std::string no_horse;

  for (std::size_t r = 0; r < db.races.size(); ++r) {
    if (progress && r % 4096 == 0)
      progress("writing races", static_cast<double>(r) / static_cast<double>(db.races.size()));
    const WriterRace& race = db.races[r];
    const std::string race_text = RaceColumns(race);
    for (std::size_t i = 0; i < race.starters.size(); ++i) {
      const WriterStarter& s = race.starters[i];
      // A number outside 1..kHorseNumberLimit - 1 cannot index the tables, so its horse columns
      // stay empty.
      const bool known = s.horse > 0 && s.horse < kHorseNumberLimit;
      if (known) raced[static_cast<std::size_t>(s.horse)] = true;
      trainer_named[s.trainer & kTrainerNumberMask] = true;
      jockey_named[s.jockey & kJockeyNumberMask] = true;
      rows.Starter(race_text, s, static_cast<int>(i) + 1,
                   known ? horse_texts[static_cast<std::size_t>(s.horse)] : no_horse);
    }
  }
  // Has to follow the race loop, which fills raced, and come before the two loops over people,
  // since a trainer or jockey named here needs no row of their own.
  for (const WriterHorse& horse : db.horses) {
    if (raced[static_cast<std::size_t>(horse.number)]) continue;
    const uint16_t trainer = horse.trainer.value_or(0), jockey = horse.jockey.value_or(0);
    trainer_named[trainer & kTrainerNumberMask] = true;
    jockey_named[jockey & kJockeyNumberMask] = true;
    rows.HorseOnly(horse_texts[static_cast<std::size_t>(horse.number)], trainer, jockey);
  }
  for (const WriterPerson& trainer : db.trainers)
    if (!trainer_named[trainer.number]) rows.TrainerOnly(trainer.number);
  for (const WriterPerson& jockey : db.jockeys)
    if (!jockey_named[jockey.number]) rows.JockeyOnly(jockey.number);
  // Flushed before the last report, so 1.0 is not announced if the flush throws.
  out.Flush();
  if (progress) progress("writing races", 1.0);
}

}  // namespace quorrel
