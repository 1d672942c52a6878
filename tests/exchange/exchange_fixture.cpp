/*
 * Gives the exchange tests whole operations on folders and files: writing a demo database,
 * exporting it as CSV, importing CSV and reading or writing raw text. Import and export go through
 * the program's own exchange code, so a test can import, export and compare the text. A failed
 * import returns its problem lines before the folder is replaced.
 */
#include "exchange_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/day_number.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "writer/database_replacement.h"
#include "writer/demo_database.h"

namespace quorrel::testing {

void WriteSmallDemo(const std::string& folder) {
  DemoOptions options;
  options.size = DemoSize::kSmall;
  // A fixed last day keeps the demo independent of the day the tests run.
  options.last_day = static_cast<DayNumber>(DateToDay({2026, 12, 20}));
  WriteDemoDatabase(folder, options);
}

void ExportCsvFile(const std::string& folder, const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  {
    CsvWriter out(fd, path);
    WriteExchangeCsv(ReadExchangeDatabase(folder), out);
  }
  ::close(fd);
}

std::vector<std::string> ImportCsvFiles(const std::vector<std::string>& files,
                                        const std::string& folder, bool append, bool replace) {
  CsvImport import;
  // The existing database is loaded before the files are read, so their names can be matched to
  // its records.
  if (append) import.StartFrom(ReadExchangeDatabase(folder), folder, replace);
  for (const std::string& file : files) import.ReadFile(file);
  const std::optional<DatabaseWriter> writer = import.Finish();
  if (!writer) return import.Problems().Lines();
  ReplaceDatabaseFolder(folder, *writer);
  return {};
}

std::string ReadText(const std::string& path) {
  // Binary mode keeps the \r\n row ends that tests compare.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace quorrel::testing
