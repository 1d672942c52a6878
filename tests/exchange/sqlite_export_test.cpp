// The SQLite export holds each record's values, and replaces its file whole or not at all.
#include "exchange/sqlite_export.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "exchange/exchange_database.h"
#include "platform/io_error.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

// Each row of `sql` with its values joined by "|", NULL for none (the sqlite3 shell's form).
std::vector<std::string> Rows(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  std::vector<std::string> rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      if (c > 0) row += '|';
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      row += text == nullptr ? "NULL" : text;
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class RunnerExport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new testing::TempFolder;
    testing::RunnerDatabase().Write(scratch_->Path() + "data/");
    WriteSqliteExport(ReadExchangeDatabase(scratch_->Path() + "data/"), Path(),
                      scratch_->Path() + "data/");
  }
  static void TearDownTestSuite() { delete scratch_; }
  static std::string Path() { return scratch_->Path() + "runner.sqlite"; }
  static testing::TempFolder* scratch_;
};
testing::TempFolder* RunnerExport::scratch_ = nullptr;

TEST_F(RunnerExport, StartersAndTheirRacesHoldTheChartsValues) {
  // RUNNER's latest races: a figure below the scale's base; a start without
  // an official finish, beaten margin or figure; a fourth in the slop; a
  // win on the turf with a flag bit above its trainer's number.
  const std::vector<std::string> expected = {
      "2018-05-19|1|1|1320|dirt|fast|0|C0|0000000000000000|70.0|40|0.0|1|2|2|2|1.0|-80|0|0|0|1|1",
      "2018-05-29|46|1|1540|artificial|fast|0|C0|0000000000000000|70.0|20|0.0|1|2|2|0|NULL|NULL|"
      "0|0|0|1|1",
      "2018-07-27|2|3|1320|dirt|slop|0|C25|0000640000000000|70.0|20|0.0|1|4|4|4|5.5|15|0|0|0|2|2",
      "2018-08-25|39|7|1760|turf|firm|0|MSW|0900000000000000|72.34|40|-1.75|1|3|1|1|0.0|0|4|8|0|"
      "2|1",
  };
  EXPECT_EQ(Rows(Path(),
                 "SELECT r.date, r.track, r.race, r.distance, r.surface, r.condition, r.marker, "
                 "r.conditions, r.conditions_code, r.final_time, r.par, r.variant, r.section, "
                 "r.starters, s.finish, s.official_finish, s.beaten, s.figure, s.figure_a, "
                 "s.figure_b, s.figure_c, s.trainer, s.jockey "
                 "FROM starters s JOIN races r ON r.id = s.race_id "
                 "WHERE s.horse = 1 AND r.date >= '2018-05-19' ORDER BY r.date"),
            expected);
  // Races in the chart map's order, each with its starters in finish order.
  EXPECT_EQ(Rows(Path(), "SELECT race_id, finish, horse FROM starters WHERE race_id >= 13"),
            (std::vector<std::string>{"13|1|7", "13|2|8", "14|1|1", "14|2|3", "14|3|4"}));
  EXPECT_EQ(Rows(Path(), "SELECT COUNT(*), MAX(id) FROM races"), std::vector<std::string>{"14|14"});
}

TEST_F(RunnerExport, AHorsesTrainerAndJockeyAreThoseOfItsLatestRaceOrItsRecord) {
  EXPECT_EQ(Rows(Path(), "SELECT * FROM horses WHERE number <= 3"),
            (std::vector<std::string>{"1|RUNNER|2013|+|1|1|2|1", "2|UNRACED|2016|^|1|1|1|NULL",
                                      "3|FILLER A|1980|^|1|1|1|1"}));
  EXPECT_EQ(Rows(Path(), "SELECT * FROM trainers"),
            (std::vector<std::string>{"1|OLD BARN|1", "2|NEW BARN|1"}));
}

// A failed export keeps what the file's name held and leaves nothing beside it.
TEST(SqliteExport, AFailedExportLeavesNoFileBehind) {
  testing::TempFolder scratch;
  testing::RunnerDatabase().Write(scratch.Path() + "data/");
  const ExchangeDatabase db = ReadExchangeDatabase(scratch.Path() + "data/");
  std::filesystem::create_directory(scratch.Path() + "taken");
  EXPECT_THROW(WriteSqliteExport(db, scratch.Path() + "taken", "data"), IoError);
  EXPECT_THROW(WriteSqliteExport(db, scratch.Path() + "none/x.sqlite", "data"), IoError);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"data", "taken"}));
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path() + "taken"));
}

}  // namespace
}  // namespace quorrel
