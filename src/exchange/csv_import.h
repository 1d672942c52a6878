#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_database.h"
#include "exchange/import_problems.h"
#include "writer/database_writer.h"

namespace quorrel {

// Builds a database from exchange CSV files: rows in any order and over
// several files; horses, trainers and jockeys are known by their numbers
// where the rows give them, else by their names, and the new ones are
// numbered after the highest number in use, in the order of their first
// race. Every problem is collected with its file, line and column.
class CsvImport {
 public:
  CsvImport();
  ~CsvImport();
  CsvImport(const CsvImport&) = delete;
  CsvImport& operator=(const CsvImport&) = delete;

  // Starts from an existing database (`name` says where it is): its records
  // stay, and a race of the files that it holds already is a problem, unless
  // `replace`, when the file's race takes its place.
  void StartFrom(const ExchangeDatabase& db, const std::string& name, bool replace);
  // Reads the rows of one file ("-" standard input). Raises IoError when it
  // cannot be read.
  void ReadFile(const std::string& path, const ExchangeProgress& progress = {});
  // Numbers the new records and checks every race: the database to write,
  // or nothing when there are problems.
  [[nodiscard]] std::optional<DatabaseWriter> Finish();

  const ImportProblems& Problems() const;
  // What was read but not used (columns the format does not have).
  const std::vector<std::string>& Notices() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quorrel
