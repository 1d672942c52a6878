// The SQLite export of the demo database answers the example queries of
// docs/EXCHANGE_FORMAT.md, read from that page.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

#include "exchange/exchange_database.h"
#include "exchange/sqlite_export.h"
#include "exchange_fixture.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

// Takes the text of each sql block on the page. Blocks that begin with CREATE show tables rather
// than ask for rows, and are passed over.
std::vector<std::string> ExampleQueries() {
  const std::string page = testing::ReadText(QUORREL_DOCS_DIR "/EXCHANGE_FORMAT.md");
  std::vector<std::string> queries;
  // The class stops at the first backtick, so a match cannot run on into a later block; a query
  // that itself held a backtick would not be found.
  const std::regex block("```sql\n([^`]*)```");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), block);
       it != std::sregex_iterator(); ++it) {
    const std::string sql = (*it)[1];
    if (sql.rfind("CREATE", 0) != 0) queries.push_back(sql);
  }
  return queries;
}

TEST(SqliteExport, TheExampleQueriesReturnRowsOnTheDemo) {
  testing::TempFolder scratch;
  testing::WriteSmallDemo(scratch.Path() + "demo/");
  const std::string path = scratch.Path() + "demo.sqlite";
  const ExchangeDatabase db = ReadExchangeDatabase(scratch.Path() + "demo/");
  WriteSqliteExport(db, path, scratch.Path() + "demo/");
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);

  // For queries of one number: COUNT(*) gives a row even over an empty table, so a missing row is
  // a failure. The statement is finalized here, before the handle is closed.
  const auto single = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
    EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW) << sql;
    const int64_t value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
  };
  int64_t starters = 0;
  for (const WriterRace& race : db.races) starters += static_cast<int64_t>(race.starters.size());
  EXPECT_EQ(single("SELECT COUNT(*) FROM races"), static_cast<int64_t>(db.races.size()));
  EXPECT_EQ(single("SELECT COUNT(*) FROM starters"), starters);
  EXPECT_EQ(single("SELECT COUNT(*) FROM horses"), static_cast<int64_t>(db.horses.size()));
  // An official winner is first in finish order or, in a dead heat, second with official finish 1.
  // A dead heat of two adds 2 on the left and 1 + 1 on the right.
  EXPECT_EQ(single("SELECT COUNT(*) FROM starters WHERE official_finish = 1"),
            single("SELECT COUNT(*) FROM starters WHERE finish = 1") +
                single("SELECT COUNT(*) FROM starters WHERE finish = 2 AND official_finish = 1"));
  EXPECT_EQ(single("SELECT COUNT(*) FROM pragma_foreign_key_check"), 0);
  EXPECT_EQ(single("SELECT COUNT(*) FROM meta WHERE key IN ('format_version', 'source_folder', "
                   "'export_time')"),
            3);

  const std::vector<std::string> queries = ExampleQueries();
  // The fixed count catches a block that the pattern no longer matches, which would otherwise go
  // untested in silence.
  ASSERT_EQ(queries.size(), 5u);
  for (const std::string& sql : queries) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle) << "\n"
        << sql;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      ++rows;
      // Only the first row's columns are checked for NULL; later rows are just counted.
      for (int c = 0; rows == 1 && c < sqlite3_column_count(statement); ++c) {
        EXPECT_NE(sqlite3_column_type(statement, c), SQLITE_NULL) << sql;
      }
    }
    sqlite3_finalize(statement);
    EXPECT_GE(rows, 2) << sql;
  }
  sqlite3_close(handle);
}

}  // namespace
}  // namespace quorrel
