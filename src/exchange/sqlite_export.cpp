/*
 * Writes the whole export into a temporary database, then gives it the final name. Schema, rows
 * and indexes go in within one transaction; the small tables are inserted row by row here, while
 * horses, races and starters are copied by CopyRecordRows. The connection closes before the file
 * is synced, and the sync comes before the rename. A second handle on the same file serves the
 * early writeback and the final sync. An exception on the way removes the temporary file and goes
 * on to the caller.
 */
#include "exchange/sqlite_export.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>

#include "data/text_helpers.h"
#include "data/track_table.h"
#include "exchange/exchange_fields.h"
#include "exchange/sqlite_connection.h"
#include "exchange/sqlite_export_rows.h"
#include "platform/io_error.h"

namespace quorrel {

// The column names must match the column lists of the INSERT statements, here and in the row copy.
// Two races with the same date, track and number break the UNIQUE rule and end the export. WITHOUT
// ROWID stores the starters in key order, which is also the order they arrive in, so each insert
// goes at the end of the table.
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

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  // The text takes 20 characters and a closing zero for a four-digit year, well within the buffer.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

void WritePersons(SqliteConnection& db, const char* sql, const std::vector<WriterPerson>& persons) {
  // One prepared statement serves all the rows; `sql` must have three placeholders, for number,
  // name and section in that order.
  SqliteStatement insert(db, sql);
  for (const WriterPerson& p : persons) insert.Int(p.number).Text(p.name).Int(p.section).Step();
}

void WriteTables(SqliteConnection& db, const ExchangeDatabase& data, const std::string& source,
                 const ExchangeProgress& progress) {
  {
    SqliteStatement meta(db, "INSERT INTO meta (key, value) VALUES (?, ?)");
    meta.Text("format_version").Text("1").Step();
    meta.Text("source_folder").Text(source).Step();
    meta.Text("export_time").Text(UtcNow()).Step();
  }
  {
    SqliteStatement track(db, "INSERT INTO tracks (code, abbrev, name) VALUES (?, ?, ?)");
    // Every track code gets a row, whether or not a race uses it.
    for (int code = 0; code < kTrackCount; ++code)
      track.Int(code).Text(TrackAbbrev(code)).Text(TrimTrailingBlanks(TrackName(code))).Step();
  }
  // Trainers and jockeys are in place before the horses and starters that refer to them.
  WritePersons(db, "INSERT INTO trainers (number, name, section) VALUES (?, ?, ?)", data.trainers);
  WritePersons(db, "INSERT INTO jockeys (number, name, section) VALUES (?, ?, ?)", data.jockeys);
  CopyRecordRows(db, data, progress);
}

// The export's file as the kernel holds it, apart from SQLite's handle.
class WrittenFile {
 public:
  explicit WrittenFile(const std::string& path)
      : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    // Throwing from the constructor means the destructor does not run, so a failed handle is not
    // closed.
    if (fd_ < 0) throw IoError::FromErrno(errno, path_);
  }
  ~WrittenFile() { ::close(fd_); }
  WrittenFile(const WrittenFile&) = delete;
  WrittenFile& operator=(const WrittenFile&) = delete;

  // Starts writing what the file holds so far to the disk, without waiting,
  // so that the sync at the end has less left to wait for.
  void StartWriteback() const { ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE); }
  void Sync() const {
    if (::fsync(fd_) != 0) throw IoError::FromErrno(errno, path_);
  }

 private:
  std::string path_;
  int fd_;
};

// Threads SQLite may start to sort the indexes: a few, leaving one core free.
int SorterThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns the resulting -1
  // into 0 extra threads. Four cores give 3, sixteen give 4.
  return std::clamp(cores - 1, 0, 4);
}

}  // namespace

void WriteSqliteExport(const ExchangeDatabase& data, const std::string& path,
                       const std::string& source, const ExchangeProgress& progress) {
  // The process number keeps two exports to the same path apart. Lying beside `path`, the file is
  // in the same directory, as a rename that replaces a file in one step needs.
  const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
  std::error_code error;
  // A leftover file of this name would be opened with its tables, and creating them again would
  // fail.
  std::filesystem::remove(temporary, error);
  try {
    // Declared outside the inner block so that the handle is still open for the sync after the
    // connection has closed.
    std::optional<WrittenFile> file;
    {
      SqliteConnection db(temporary);
      // No journal and no syncs until the end: a failed export leaves only a
      // temporary file. The page cache keeps its default size: a large one
      // makes each insert slower, as SQLite walks its dirty pages. The index
      // sorts may use a few threads beside this one.
      db.Run(
          "PRAGMA page_size = 8192; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
          "PRAGMA locking_mode = EXCLUSIVE; PRAGMA threads = " +
          std::to_string(SorterThreads()));
      // Without one transaction around it all, each insert would commit on its own.
      db.Run("BEGIN");
      db.Run(kSqliteSchema);
      WriteTables(db, data, source, progress);
      // Pages still in SQLite's cache are not in the file yet; they follow by the commit, and the
      // final sync covers them.
      file.emplace(temporary);
      file->StartWriteback();
      if (progress) progress("indexing", 1.0);
      // Building the indexes after the rows sorts each one once, where earlier indexes would have
      // to be updated at every insert.
      db.Run(kSqliteIndexes);
      db.Run("COMMIT");
    }
    // The file is whole on the disk before it takes the name.
    file->Sync();
    if (std::rename(temporary.c_str(), path.c_str()) != 0) throw IoError::FromErrno(errno, path);
  } catch (...) {
    // The connection and the handle are already closed here, as the try block's locals are gone.
    // The error code overload keeps a failed removal from replacing the exception being passed on.
    std::filesystem::remove(temporary, error);
    throw;
  }
}

}  // namespace quorrel
