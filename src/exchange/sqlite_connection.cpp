/*
 * Wraps SQLite's C calls so that an error code becomes an IoError and the handles are freed by
 * destructors. A statement refers to its connection to raise errors, so it must be destroyed
 * first. A row is written by chaining Int and Text in the order of the placeholders and ending
 * with Step.
 */
#include "exchange/sqlite_connection.h"

#include "platform/io_error.h"

namespace quorrel {

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
  // One thread uses the connection: no mutex around each call.
  if (sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) == SQLITE_OK)
    return;
  // A connection that failed to open is still made, and must be closed.
  IoError failure(sqlite3_errcode(db_), sqlite3_errmsg(db_), path_);
  sqlite3_close(db_);
  throw failure;
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::Run(std::string_view sql) {
  // sqlite3_exec needs a closing zero, which a string_view does not promise.
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

void SqliteConnection::Fail() const {
  throw IoError(sqlite3_errcode(db_), sqlite3_errmsg(db_), path_);
}

SqliteStatement::SqliteStatement(SqliteConnection& db, const char* sql) : db_(db) {
  if (sqlite3_prepare_v2(db.Handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) db.Fail();
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Int(int64_t value) {
  // SQLite numbers parameters from 1, so the counter goes up before it is used.
  Check(sqlite3_bind_int64(statement_, ++bound_, value));
  return *this;
}

SqliteStatement& SqliteStatement::Text(std::string_view text) {
  Check(sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT));
  return *this;
}

void SqliteStatement::Step() {
  // A statement that returns a row ends up here as a failure too.
  if (sqlite3_step(statement_) != SQLITE_DONE) db_.Fail();
  sqlite3_reset(statement_);
  bound_ = 0;
}

void SqliteStatement::Check(int result) {
  if (result != SQLITE_OK) db_.Fail();
}

}  // namespace quorrel
