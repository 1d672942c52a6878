#include "exchange/sqlite_export.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "data/horse_format.h"
#include "data/person_format.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "exchange/exchange_fields.h"
#include "platform/io_error.h"

namespace quorrel {

const std::string_view kSqliteSchema = R"sql(CREATE TABLE meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
CREATE TABLE tracks (
  code INTEGER PRIMARY KEY,      -- 0 .. 127
  abbrev TEXT NOT NULL,
  name TEXT NOT NULL);
CREATE TABLE trainers (
  number INTEGER PRIMARY KEY,    -- 1 .. 32767
  name TEXT NOT NULL,
  section INTEGER NOT NULL);
CREATE TABLE jockeys (
  number INTEGER PRIMARY KEY,    -- 1 .. 16383
  name TEXT NOT NULL,
  section INTEGER NOT NULL);
CREATE TABLE horses (
  number INTEGER PRIMARY KEY,    -- 1 .. 524287
  name TEXT NOT NULL,
  foaled INTEGER NOT NULL,       -- year of birth
  sex_mark TEXT NOT NULL,        -- '+' or '^'
  section INTEGER NOT NULL,
  listed INTEGER NOT NULL,       -- 1 when its trainer's and jockey's lists name it
  trainer INTEGER REFERENCES trainers (number),  -- of its latest race
  jockey INTEGER REFERENCES jockeys (number));
CREATE TABLE races (
  id INTEGER PRIMARY KEY,
  date TEXT NOT NULL,            -- YYYY-MM-DD
  track INTEGER NOT NULL REFERENCES tracks (code),
  race INTEGER NOT NULL,         -- 1 .. 15
  distance INTEGER NOT NULL,     -- yards
  surface TEXT NOT NULL,         -- dirt, turf, artificial, inner-turf
  condition TEXT NOT NULL,       -- fast, good, slop, ... firm, yldg, soft, ...
  marker INTEGER NOT NULL,       -- 1 for the * marker
  conditions TEXT NOT NULL,      -- race type: C25, MSW, A1, S2, ...
  conditions_code TEXT NOT NULL, -- the 8 bytes of the conditions in hex
  final_time REAL NOT NULL,      -- seconds
  par INTEGER,                   -- figure points, NULL for none
  variant REAL NOT NULL,         -- points
  section INTEGER NOT NULL,
  starters INTEGER NOT NULL,
  UNIQUE (date, track, race));
CREATE TABLE starters (
  race_id INTEGER NOT NULL REFERENCES races (id),
  finish INTEGER NOT NULL,       -- place in the chart, 1 .. 31
  official_finish INTEGER NOT NULL,  -- as the pages print it; 0 for none
  beaten REAL,                   -- lengths behind the winner, NULL when not recorded
  figure INTEGER,                -- the race figure, NULL for none
  figure_a INTEGER,
  figure_b INTEGER,
  figure_c INTEGER,
  horse INTEGER REFERENCES horses (number),
  trainer INTEGER REFERENCES trainers (number),
  jockey INTEGER REFERENCES jockeys (number),
  PRIMARY KEY (race_id, finish)) WITHOUT ROWID;
)sql";

const std::string_view kSqliteIndexes = R"sql(CREATE INDEX starters_horse ON starters (horse);
CREATE INDEX starters_trainer ON starters (trainer);
CREATE INDEX starters_jockey ON starters (jockey);
CREATE INDEX races_track ON races (track, date);
CREATE INDEX horses_name ON horses (name);
CREATE INDEX trainers_name ON trainers (name);
CREATE INDEX jockeys_name ON jockeys (name);
)sql";

namespace {

class Sqlite {
 public:
  explicit Sqlite(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      Fail();
  }
  ~Sqlite() { sqlite3_close(db_); }
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  void Run(std::string_view sql) {
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() const {
    throw IoError(sqlite3_errcode(db_), sqlite3_errmsg(db_), path_);
  }
  sqlite3* Handle() const { return db_; }

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
};

// A prepared statement: values are bound, never written into the SQL.
class Statement {
 public:
  Statement(Sqlite& db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) db.Fail();
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Int(int64_t value) {
    Check(sqlite3_bind_int64(statement_, ++bound_, value));
    return *this;
  }
  Statement& Real(double value) {
    Check(sqlite3_bind_double(statement_, ++bound_, value));
    return *this;
  }
  Statement& Null() {
    Check(sqlite3_bind_null(statement_, ++bound_));
    return *this;
  }
  Statement& Text(std::string_view text) {
    Check(sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }
  // A figure byte: its points, or NULL for none.
  Statement& Figure(uint8_t byte) { return byte > 240 ? Null() : Int(byte - 120); }
  // A person or horse number, NULL for 0.
  Statement& Number(int64_t number) { return number == 0 ? Null() : Int(number); }

  void Step() {
    if (sqlite3_step(statement_) != SQLITE_DONE) db_.Fail();
    sqlite3_reset(statement_);
    bound_ = 0;
  }

 private:
  void Check(int result) {
    if (result != SQLITE_OK) db_.Fail();
  }
  Sqlite& db_;
  sqlite3_stmt* statement_ = nullptr;
  int bound_ = 0;
};

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// One starter's values, as its row holds them.
struct StarterRow {
  int64_t race_id;
  int finish;
  int official_finish;
  int beaten_quarters;             // -1 for not recorded
  std::array<uint8_t, 4> figures;  // figure bytes: race figure, a, b, c
  int64_t horse, trainer, jockey;  // 0 for none
};

void BindStarter(Statement& insert, const StarterRow& row) {
  insert.Int(row.race_id).Int(row.finish).Int(row.official_finish);
  if (row.beaten_quarters < 0)
    insert.Null();
  else
    insert.Real(row.beaten_quarters / 4.0);
  for (uint8_t figure : row.figures) insert.Figure(figure);
  insert.Number(row.horse).Number(row.trainer).Number(row.jockey);
}

// The starters go in many rows to a statement: the rows are the most of
// the database, and each step of a statement costs more than a row in it.
class StarterInserts {
 public:
  static constexpr int kRowsPerStatement = 64;

  explicit StarterInserts(Sqlite& db)
      : many_(db, Sql(kRowsPerStatement).c_str()), one_(db, Sql(1).c_str()) {
    pending_.reserve(kRowsPerStatement);
  }
  void Add(const StarterRow& row) {
    pending_.push_back(row);
    if (static_cast<int>(pending_.size()) < kRowsPerStatement) return;
    for (const StarterRow& r : pending_) BindStarter(many_, r);
    many_.Step();
    pending_.clear();
  }
  void Finish() {
    for (const StarterRow& r : pending_) {
      BindStarter(one_, r);
      one_.Step();
    }
    pending_.clear();
  }

 private:
  static std::string Sql(int rows) {
    std::string sql =
        "INSERT INTO starters (race_id, finish, official_finish, beaten, figure, figure_a, "
        "figure_b, figure_c, horse, trainer, jockey) VALUES ";
    for (int r = 0; r < rows; ++r)
      sql += r == 0 ? "(?,?,?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?,?,?)";
    return sql;
  }
  Statement many_;
  Statement one_;
  std::vector<StarterRow> pending_;
};

void WritePersons(Sqlite& db, const char* sql, const std::vector<WriterPerson>& persons) {
  Statement insert(db, sql);
  for (const WriterPerson& p : persons) {
    insert.Int(p.number).Text(p.name).Int(p.section);
    insert.Step();
  }
}

void WriteTables(Sqlite& db, const ExchangeDatabase& data, const std::string& source,
                 const ExchangeProgress& progress) {
  {
    Statement meta(db, "INSERT INTO meta (key, value) VALUES (?, ?)");
    meta.Text("format_version").Text("1").Step();
    meta.Text("source_folder").Text(source).Step();
    meta.Text("export_time").Text(UtcNow()).Step();
  }
  {
    Statement track(db, "INSERT INTO tracks (code, abbrev, name) VALUES (?, ?, ?)");
    for (int code = 0; code < kTrackCount; ++code)
      track.Int(code).Text(TrackAbbrev(code)).Text(TrimTrailingBlanks(TrackName(code))).Step();
  }
  WritePersons(db, "INSERT INTO trainers (number, name, section) VALUES (?, ?, ?)", data.trainers);
  WritePersons(db, "INSERT INTO jockeys (number, name, section) VALUES (?, ?, ?)", data.jockeys);
  std::vector<bool> trainer_known(kTrainerNumberMask + 1u), jockey_known(kJockeyNumberMask + 1u);
  for (const WriterPerson& p : data.trainers) trainer_known[p.number] = true;
  for (const WriterPerson& p : data.jockeys) jockey_known[p.number] = true;
  const auto trainer = [&](uint16_t field) {
    const uint16_t n = field & kTrainerNumberMask;
    return trainer_known[n] ? n : 0;
  };
  const auto jockey = [&](uint16_t field) {
    const uint16_t n = field & kJockeyNumberMask;
    return jockey_known[n] ? n : 0;
  };

  // A horse's trainer and jockey are those of its latest race, as the writer sets them.
  std::vector<uint32_t> latest(kHorseNumberLimit, UINT32_MAX);
  std::vector<uint16_t> latest_trainer(kHorseNumberLimit), latest_jockey(kHorseNumberLimit);
  for (const WriterRace& race : data.races) {
    const uint32_t key = (uint32_t{race.day} << 16) | static_cast<uint32_t>(race.track << 8) |
                         static_cast<uint32_t>(race.race_number);
    for (const WriterStarter& s : race.starters) {
      if (s.horse <= 0 || s.horse >= kHorseNumberLimit) continue;
      const auto h = static_cast<std::size_t>(s.horse);
      if (latest[h] == UINT32_MAX || latest[h] < key) {
        latest[h] = key;
        latest_trainer[h] = s.trainer;
        latest_jockey[h] = s.jockey;
      }
    }
  }
  std::vector<bool> horse_known(kHorseNumberLimit);
  {
    Statement insert(db,
                     "INSERT INTO horses (number, name, foaled, sex_mark, section, listed, "
                     "trainer, jockey) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const WriterHorse& h : data.horses) {
      horse_known[static_cast<std::size_t>(h.number)] = true;
      const auto n = static_cast<std::size_t>(h.number);
      insert.Int(h.number)
          .Text(h.name)
          .Int(1980 + (h.birth_byte & 0x7F))
          .Text((h.birth_byte & 0x80) ? "+" : "^")
          .Int(h.section)
          .Int(h.listed ? 1 : 0)
          .Number(trainer(h.trainer.value_or(latest_trainer[n])))
          .Number(jockey(h.jockey.value_or(latest_jockey[n])));
      insert.Step();
    }
  }
  Statement race_insert(db,
                        "INSERT INTO races (id, date, track, race, distance, surface, condition, "
                        "marker, conditions, conditions_code, final_time, par, variant, section, "
                        "starters) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  StarterInserts starter_inserts(db);
  for (std::size_t r = 0; r < data.races.size(); ++r) {
    if (progress && r % 4096 == 0)
      progress("writing races", static_cast<double>(r) / static_cast<double>(data.races.size()));
    const WriterRace& race = data.races[r];
    const int kind = race.surface_flags & 3;
    const auto id = static_cast<int64_t>(r + 1);
    race_insert.Int(id)
        .Text(IsoDate(race.day))
        .Int(race.track)
        .Int(race.race_number)
        .Int(race.distance)
        .Text(SurfaceName(kind))
        .Text(ConditionName(kind, (race.surface_flags >> 2) & 7))
        .Int((race.surface_flags & 0x20) ? 1 : 0)
        .Text(ConditionsName(race.conditions))
        .Text(ConditionsCode(race.conditions))
        .Real(race.final_time / 100.0)
        .Figure(race.par_figure)
        .Real(static_cast<int8_t>(static_cast<uint8_t>(race.variant_byte - 120)) / 4.0)
        .Int(race.section)
        .Int(static_cast<int64_t>(race.starters.size()));
    race_insert.Step();
    for (std::size_t i = 0; i < race.starters.size(); ++i) {
      const WriterStarter& s = race.starters[i];
      const int place = static_cast<int>(i) + 1;
      const bool horse = s.horse > 0 && s.horse < kHorseNumberLimit &&
                         horse_known[static_cast<std::size_t>(s.horse)];
      starter_inserts.Add({id,
                           place,
                           s.finish_pos.value_or(static_cast<uint8_t>(place)),
                           s.beaten_quarters > 240 ? -1 : s.beaten_quarters,
                           {s.race_figure, s.figure_a, s.figure_b, s.figure_c},
                           horse ? s.horse : 0,
                           trainer(s.trainer),
                           jockey(s.jockey)});
    }
  }
  starter_inserts.Finish();
}

}  // namespace

void WriteSqliteExport(const ExchangeDatabase& data, const std::string& path,
                       const std::string& source, const ExchangeProgress& progress) {
  const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
  std::error_code error;
  std::filesystem::remove(temporary, error);
  try {
    {
      Sqlite db(temporary);
      // No journal and no syncs until the end: a failed export leaves only a
      // temporary file. The page cache keeps its default size: a large one
      // makes each insert slower, as SQLite walks its dirty pages.
      db.Run(
          "PRAGMA page_size = 8192; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
          "PRAGMA locking_mode = EXCLUSIVE;");
      db.Run("BEGIN");
      db.Run(kSqliteSchema);
      WriteTables(db, data, source, progress);
      if (progress) progress("indexing", 1.0);
      db.Run(kSqliteIndexes);
      db.Run("COMMIT");
    }
    // The file is whole on the disk before it takes the name.
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
      const int failure = errno;
      if (fd >= 0) ::close(fd);
      throw IoError::FromErrno(failure, temporary);
    }
    ::close(fd);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) throw IoError::FromErrno(errno, path);
  } catch (...) {
    std::filesystem::remove(temporary, error);
    throw;
  }
}

}  // namespace quorrel
