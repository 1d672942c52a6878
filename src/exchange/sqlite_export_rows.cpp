/*
 * Presents the in-memory horses, races and starters as row sources that SQLite reads through a
 * temporary table, so each kind is copied by a single INSERT ... SELECT. SQLite drives the loop:
 * it calls Start, then Column for the values of the current row, then Next until that returns
 * false. Stored bytes are turned into the export's values only in Column. Trainer, jockey and
 * horse numbers are checked against lookup tables built beforehand, and the sources hold
 * references, so those tables and the records must outlive the copy.
 */
#include "exchange/sqlite_export_rows.h"

#include <sqlite3.h>

#include "data/horse_format.h"
#include "data/person_format.h"
#include "exchange/exchange_fields.h"
#include "exchange/sqlite_row_table.h"

namespace quorrel {
namespace {

void ResultText(sqlite3_context* context, std::string_view text) {
  // SQLite must copy the text, since many callers pass a temporary string that is gone after the
  // call.
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
// A figure byte: its points, or NULL for none.
void ResultFigure(sqlite3_context* context, uint8_t byte) {
  // Points are stored with 120 added: 0 gives -120, 130 gives 10 and 240 gives 120.
  if (byte > 240)
    sqlite3_result_null(context);
  else
    sqlite3_result_int(context, byte - 120);
}
// A person or horse number, NULL for 0.
void ResultNumber(sqlite3_context* context, int64_t number) {
  if (number == 0)
    sqlite3_result_null(context);
  else
    sqlite3_result_int64(context, number);
}

// Person numbers that name a trainer or jockey of the export; others go out as NULL.
class KnownPersons {
 public:
  // There is one flag for each number the mask can produce, so a mask of 16383 gives 16384 flags
  // and a masked field cannot index past the end. The persons' own numbers are not masked and must
  // already lie in that range.
  KnownPersons(const std::vector<WriterPerson>& persons, uint16_t mask)
      : known_(mask + 1u), mask_(mask) {
    for (const WriterPerson& p : persons) known_[p.number] = true;
  }
  uint16_t operator()(uint16_t field) const {
    // Bits above the mask are dropped: with a mask of 16383, a field of 16389 is looked up as 5.
    // An unknown number becomes 0, which ResultNumber writes as NULL.
    const uint16_t n = field & mask_;
    return known_[n] ? n : 0;
  }

 private:
  std::vector<bool> known_;
  uint16_t mask_;
};

// Walks a vector's items for a row source.
template <typename Item>
class ItemRows : public SqliteRowSource {
 public:
  explicit ItemRows(const std::vector<Item>& items) : items_(items) {}
  bool Start() override {
    // Going back to the first item lets SQLite read the rows again from the start; an empty vector
    // gives false at once.
    at_ = 0;
    return at_ < items_.size();
  }
  bool Next() override { return ++at_ < items_.size(); }

 protected:
  const Item& Current() const { return items_[at_]; }
  std::size_t At() const { return at_; }

 private:
  const std::vector<Item>& items_;
  std::size_t at_ = 0;
};

// The order counts: the case numbers in Column are positions in this list, from 0 for number to 7
// for jockey. The same holds for the race and starter lists.
constexpr const char* kHorseColumns =
    "number, name, foaled, sex_mark, section, listed, trainer, jockey";

// A horse's trainer and jockey are those of its latest race, as the writer sets them.
class HorseRows : public ItemRows<WriterHorse> {
 public:
  HorseRows(const ExchangeDatabase& data, const KnownPersons& trainer, const KnownPersons& jockey)
      : ItemRows(data.horses),
        trainer_(trainer),
        jockey_(jockey),
        latest_trainer_(kHorseNumberLimit),
        latest_jockey_(kHorseNumberLimit) {
    // UINT32_MAX marks a horse for which no race has been seen.
    std::vector<uint32_t> latest(kHorseNumberLimit, UINT32_MAX);
    for (const WriterRace& race : data.races) {
      // Orders races by day, then track, then race number, as long as the last two fit in a byte
      // each: day 2, track 5, race 3 gives 2 * 65536 + 5 * 256 + 3 = 132355.
      const uint32_t key = (uint32_t{race.day} << 16) | static_cast<uint32_t>(race.track << 8) |
                           static_cast<uint32_t>(race.race_number);
      for (const WriterStarter& s : race.starters) {
        // The number is used as an index below, so one out of range has to be skipped first.
        if (s.horse <= 0 || s.horse >= kHorseNumberLimit) continue;
        const auto h = static_cast<std::size_t>(s.horse);
        // The unseen mark needs its own test, as no key is greater than it. On equal keys the
        // starter found first stays.
        if (latest[h] == UINT32_MAX || latest[h] < key) {
          latest[h] = key;
          latest_trainer_[h] = s.trainer;
          latest_jockey_[h] = s.jockey;
        }
      }
    }
  }

  void Column(sqlite3_context* context, int column) override {
    const WriterHorse& h = Current();
    const auto n = static_cast<std::size_t>(h.number);
    switch (column) {
      case 0:
        sqlite3_result_int64(context, h.number);
        break;
      case 1:  // the name stays in place until the export ends
        sqlite3_result_text(context, h.name.data(), static_cast<int>(h.name.size()), SQLITE_STATIC);
        break;
      case 2:
        // The low seven bits count years from 1980 and the top bit picks the sex mark: 0x94 gives
        // 2000 and "+".
        sqlite3_result_int(context, 1980 + (h.birth_byte & 0x7F));
        break;
      case 3:
        ResultText(context, (h.birth_byte & 0x80) ? "+" : "^");
        break;
      case 4:
        sqlite3_result_int(context, h.section);
        break;
      case 5:
        sqlite3_result_int(context, h.listed ? 1 : 0);
        break;
      case 6:
        // A trainer set on the horse itself wins over the one from its latest race. A horse with
        // neither has 0 here and goes out as NULL; the jockey below works the same way.
        ResultNumber(context, trainer_(h.trainer.value_or(latest_trainer_[n])));
        break;
      default:
        ResultNumber(context, jockey_(h.jockey.value_or(latest_jockey_[n])));
        break;
    }
  }

 private:
  const KnownPersons& trainer_;
  const KnownPersons& jockey_;
  std::vector<uint16_t> latest_trainer_, latest_jockey_;
};

constexpr const char* kRaceColumns =
    "id, date, track, race, distance, surface, condition, marker, conditions, conditions_code, "
    "final_time, par, variant, section, starters";

// A race's id is its place in the chart map's order, 1 on.
class RaceRows : public ItemRows<WriterRace> {
 public:
  using ItemRows::ItemRows;

  void Column(sqlite3_context* context, int column) override {
    const WriterRace& race = Current();
    // The flags pack three values: kind in bits 0-1, condition in bits 2-4 and marker in bit 5.
    // 0x2D is kind 1, condition 3, marker set.
    const int kind = race.surface_flags & 3;
    switch (column) {
      case 0:
        sqlite3_result_int64(context, static_cast<int64_t>(At() + 1));
        // StarterRows computes race_id the same way from the same vector, which is what ties
        // starters to their race. Both must change together.
        break;
      case 1:
        ResultText(context, IsoDate(race.day));
        break;
      case 2:
        sqlite3_result_int(context, race.track);
        break;
      case 3:
        sqlite3_result_int(context, race.race_number);
        break;
      case 4:
        sqlite3_result_int(context, race.distance);
        break;
      case 5:
        ResultText(context, SurfaceName(kind));
        break;
      case 6:
        ResultText(context, ConditionName(kind, (race.surface_flags >> 2) & 7));
        break;
      case 7:
        sqlite3_result_int(context, (race.surface_flags & 0x20) ? 1 : 0);
        break;
      case 8:
        ResultText(context, ConditionsName(race.conditions));
        break;
      case 9:
        ResultText(context, ConditionsCode(race.conditions));
        break;
      case 10:
        sqlite3_result_double(context, race.final_time / 100.0);
        break;
      case 11:
        ResultFigure(context, race.par_figure);
        break;
      case 12:
        // The difference is cut to eight bits and read as signed quarters, so it wraps: 130 gives
        // 10 and 2.5 points, 110 gives -10 and -2.5, while 250 gives 130, read as -126, and -31.5.
        sqlite3_result_double(
            context, static_cast<int8_t>(static_cast<uint8_t>(race.variant_byte - 120)) / 4.0);
        break;
      case 13:
        sqlite3_result_int(context, race.section);
        break;
      default:
        sqlite3_result_int64(context, static_cast<int64_t>(race.starters.size()));
        break;
    }
  }
};

constexpr const char* kStarterColumns =
    "race_id, finish, official_finish, beaten, figure, figure_a, figure_b, figure_c, horse, "
    "trainer, jockey";

// Every race's starters in turn, in finish order.
class StarterRows : public SqliteRowSource {
 public:
  StarterRows(const ExchangeDatabase& data, const std::vector<bool>& horse_known,
              const KnownPersons& trainer, const KnownPersons& jockey,
              const ExchangeProgress& progress)
      : races_(data.races),
        horse_known_(horse_known),
        trainer_(trainer),
        jockey_(jockey),
        progress_(progress) {}

  bool Start() override {
    race_ = 0;
    starter_ = 0;
    // The first race may have no starters, so even the first row has to be searched for.
    return Settle();
  }
  bool Next() override {
    ++starter_;
    return Settle();
  }

  void Column(sqlite3_context* context, int column) override {
    const WriterStarter& s = races_[race_].starters[starter_];
    // The place comes from the starter's position in the vector, so the vector must already be in
    // finish order.
    const int place = static_cast<int>(starter_) + 1;
    switch (column) {
      case 0:
        sqlite3_result_int64(context, static_cast<int64_t>(race_ + 1));
        break;
      case 1:
        sqlite3_result_int(context, place);
        break;
      case 2:
        // A stored position wins, even a stored 0; the place stands in only when none is set.
        sqlite3_result_int(context, s.finish_pos.value_or(static_cast<uint8_t>(place)));
        break;
      case 3:
        // Lengths are stored in quarters: 13 gives 3.25. Values above 240 mean that no distance
        // was recorded.
        if (s.beaten_quarters > 240)
          sqlite3_result_null(context);
        else
          sqlite3_result_double(context, s.beaten_quarters / 4.0);
        break;
      case 4:
        ResultFigure(context, s.race_figure);
        break;
      case 5:
        ResultFigure(context, s.figure_a);
        break;
      case 6:
        ResultFigure(context, s.figure_b);
        break;
      case 7:
        ResultFigure(context, s.figure_c);
        break;
      case 8: {
        // The range tests come first because they guard the index into the flags.
        const bool known = s.horse > 0 && s.horse < kHorseNumberLimit &&
                           horse_known_[static_cast<std::size_t>(s.horse)];
        ResultNumber(context, known ? s.horse : 0);
        break;
      }
      case 9:
        ResultNumber(context, trainer_(s.trainer));
        break;
      default:
        ResultNumber(context, jockey_(s.jockey));
        break;
    }
  }

 private:
  // Steps over races without starters (and past the last one's) to a starter; false at the end.
  bool Settle() {
    // A loop rather than a single step, since several races in a row may be empty. The test on
    // race_ comes first and keeps the index inside the vector.
    while (race_ < races_.size() && starter_ >= races_[race_].starters.size()) {
      ++race_;
      starter_ = 0;
      // Progress is reported only on leaving a race, once per 4096 of them, so the callback costs
      // little per row.
      if (progress_ && race_ % 4096 == 0)
        progress_("writing races", static_cast<double>(race_) / static_cast<double>(races_.size()));
    }
    return race_ < races_.size();
  }

  const std::vector<WriterRace>& races_;
  const std::vector<bool>& horse_known_;
  const KnownPersons& trainer_;
  const KnownPersons& jockey_;
  const ExchangeProgress& progress_;
  std::size_t race_ = 0, starter_ = 0;
};

// Copies the rows of `source` into `table` in one statement.
void CopyRows(SqliteConnection& db, const std::string& table, const char* columns,
              SqliteRowSource& source) {
  // The source needs a name of its own, such as horses_rows, because the statement names both
  // tables.
  const std::string rows = table + "_rows";
  // Must stay alive until the statement has run, as its destructor takes the table away from the
  // connection.
  SqliteRowTable reading(db, rows, columns, source);
  // Using one column list on both sides makes the values line up by position.
  db.Run("INSERT INTO " + table + " (" + columns + ") SELECT " + columns + " FROM " + rows);
}

}  // namespace

void CopyRecordRows(SqliteConnection& db, const ExchangeDatabase& data,
                    const ExchangeProgress& progress) {
  const KnownPersons trainer(data.trainers, kTrainerNumberMask);
  const KnownPersons jockey(data.jockeys, kJockeyNumberMask);
  {
    // The inner block frees the large per-horse tables before the races and starters are copied.
    HorseRows horses(data, trainer, jockey);
    CopyRows(db, "horses", kHorseColumns, horses);
  }
  // Needed only by the starters, whose horse number is written only if data.horses has it.
  std::vector<bool> horse_known(kHorseNumberLimit);
  for (const WriterHorse& h : data.horses) horse_known[static_cast<std::size_t>(h.number)] = true;
  RaceRows races(data.races);
  CopyRows(db, "races", kRaceColumns, races);
  StarterRows starters(data, horse_known, trainer, jockey, progress);
  CopyRows(db, "starters", kStarterColumns, starters);
}

}  // namespace quorrel
