#pragma once

#include <sqlite3.h>

#include <string>

#include "exchange/sqlite_connection.h"

namespace quorrel {

// Rows the program holds, which SQLite reads as a table: one
// `INSERT INTO t SELECT ... FROM` copies them all, where a statement per
// row would bind each value and step once for each.
class SqliteRowSource {
 public:
  virtual ~SqliteRowSource() = default;
  // Moves to the first row, or the next one; false when there is none.
  virtual bool Start() = 0;
  virtual bool Next() = 0;
  // Gives SQLite the value of `column` (0 on) of the current row.
  virtual void Column(sqlite3_context* context, int column) = 0;
};

// While it lives, the connection reads `source` as the table `name`, whose
// columns `columns` names (comma separated). One scan of it at a time.
class SqliteRowTable {
 public:
  SqliteRowTable(SqliteConnection& db, const std::string& name, const std::string& columns,
                 SqliteRowSource& source);
  ~SqliteRowTable();
  SqliteRowTable(const SqliteRowTable&) = delete;
  SqliteRowTable& operator=(const SqliteRowTable&) = delete;

 private:
  SqliteConnection& db_;
  std::string name_;
};

}  // namespace quorrel
