#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quorrel {

// One connection to an SQLite database file, used from one thread. Every
// failure raises IoError with SQLite's code and message, naming the file.
class SqliteConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs statements that take no values.
  void Run(std::string_view sql);
  [[noreturn]] void Fail() const;
  sqlite3* Handle() const { return db_; }

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
};

// A prepared statement: values are bound, never written into the SQL.
class SqliteStatement {
 public:
  SqliteStatement(SqliteConnection& db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Int(int64_t value);
  // Text that SQLite copies.
  SqliteStatement& Text(std::string_view text);
  // Runs the statement with the values bound so far, then clears them.
  void Step();

 private:
  void Check(int result);
  SqliteConnection& db_;
  sqlite3_stmt* statement_ = nullptr;
  int bound_ = 0;
};

}  // namespace quorrel
