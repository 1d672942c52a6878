/*
 * Moves whole databases between the data folder and exchange files. Export reads the folder once
 * into memory, then writes the CSV, the SQLite database or both from that copy. Import gathers the
 * CSV files into one CsvImport, on top of the existing database when appending, and replaces the
 * folder only once Finish has yielded a writer. Bad input and refusals end in status 2; I/O errors
 * are left to the caller, except a standard output closed by its reader.
 */
#include "cli/exchange_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/progress_line.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "exchange/sqlite_export.h"
#include "platform/file_name_lookup.h"
#include "platform/io_error.h"
#include "platform/terminal.h"
#include "writer/database_replacement.h"

namespace quorrel {
namespace {

// An empty path means that format was not asked for.
struct ExportArguments {
  std::string csv;
  std::string sqlite;
};

struct ImportArguments {
  std::vector<std::string> csv;
  bool append = false;
  bool replace = false;
  bool force = false;
};

// The progress of long work, on a terminal only.
class TerminalProgress {
 public:
  TerminalProgress() {
    if (StandardErrorIsTerminal()) line_.emplace();
  }
  ExchangeProgress Callback() {
    // Off a terminal the callback is empty. Otherwise it captures this object, which must outlive
    // it.
    if (!line_) return {};
    return [this](std::string_view phase, double fraction) { line_->Show(phase, fraction); };
  }
  // Ends the line. No callback handed out earlier may run after this, since it would reach an
  // empty line_.
  void Done() { line_.reset(); }

 private:
  std::optional<ProgressLine> line_;
};

// Writes the CSV through a temporary file beside `path` that takes its name
// once complete, or to standard output for "-".
void ExportCsv(const ExchangeDatabase& db, const std::string& path,
               const ExchangeProgress& progress) {
  if (path == "-") {
    // CsvWriter works on the descriptor, past std::cout's buffer, so buffered text has to go out
    // first to keep its place.
    std::cout.flush();
    CsvWriter out(STDOUT_FILENO, "standard output");
    WriteExchangeCsv(db, out, progress);
    return;
  }
  // The process number keeps two running exports apart: process 4312 writes races.csv.tmp-4312.
  // Staying in the same folder keeps the later rename within one file system.
  const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Errors name the file the user asked for, not the temporary one.
  if (fd < 0) throw IoError::FromErrno(errno, path);
  try {
    CsvWriter out(fd, path);
    WriteExchangeCsv(db, out, progress);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0) throw IoError::FromErrno(errno, path);
    if (::close(fd) != 0) throw IoError::FromErrno(errno, path);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first because unlink may overwrite errno.
    const int error = errno;
    ::unlink(temporary.c_str());
    throw IoError::FromErrno(error, path);
  }
}

int64_t StarterCount(const ExchangeDatabase& db) {
  int64_t starters = 0;
  for (const WriterRace& race : db.races) starters += static_cast<int64_t>(race.starters.size());
  return starters;
}

bool HoldsDatabase(const std::string& folder) {
  std::error_code error;
  // With an error_code, exists returns false instead of throwing, so a file whose status cannot be
  // read counts as no database.
  return std::filesystem::exists(FindDataFile(folder, "CHART.MAP"), error);
}

// Returns 0 when the database was written and 2 when the folder or the input was refused. The
// folder checks come before any CSV is read, so a refusal costs no long parse.
int RunImport(const GlobalOptions& options, const ImportArguments& arguments) {
  const std::string folder = options.DataFolderPath();
  TerminalProgress progress;
  CsvImport import;
  if (arguments.append) {
    if (!HoldsDatabase(folder)) {
      std::cerr << "quorrel: " << folder << " holds no database to append to\n";
      return 2;
    }
    import.StartFrom(ReadExchangeDatabase(folder, progress.Callback()), folder, arguments.replace);
  } else {
    // This refusal holds even with --force, which lifts only the next test.
    if (const std::string refusal = ReplaceRefusal(folder); !refusal.empty()) {
      std::cerr << "quorrel: " << refusal << '\n';
      return 2;
    }
    if (!arguments.force && HoldsDatabase(folder) && !IsWrittenDatabase(folder)) {
      std::cerr << "quorrel: " << folder
                << " holds a racing database that quorrel did not write; pass --force to "
                   "replace it, or --append to add to it\n";
      return 2;
    }
  }
  // One import takes all files in command-line order, so Finish sees their races together.
  for (const std::string& file : arguments.csv) import.ReadFile(file, progress.Callback());
  std::optional<DatabaseWriter> writer = import.Finish();
  // Clears the progress line before notices and problems are printed to the same terminal.
  progress.Done();
  for (const std::string& notice : import.Notices()) std::cerr << "quorrel: " << notice << '\n';
  if (!writer) {
    for (const std::string& line : import.Problems().Lines())
      std::cerr << "quorrel: " << line << '\n';
    std::cerr << "quorrel: nothing was written\n";
    return 2;
  }
  WrittenCounts counts;
  try {
    // A fresh progress line, because Done ended the first one.
    TerminalProgress writing;
    counts = ReplaceDatabaseFolder(folder, *writer, writing.Callback());
  } catch (const std::invalid_argument& refused) {
    // ReplaceDatabaseFolder can still refuse the data; that counts as bad input, like the problems
    // listed above.
    std::cerr << "quorrel: " << refused.what() << "\nquorrel: nothing was written\n";
    return 2;
  }
  std::cout << "Wrote " << counts.races << " races (" << counts.chart_records << " chart records), "
            << counts.horses << " horses, " << counts.trainers << " trainers and " << counts.jockeys
            << " jockeys into " << folder << '\n';
  return 0;
}

}  // namespace

void AddExportCommand(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command = app.add_subcommand(
      "export", "write every record of the database as CSV or as an SQLite database");
  // The callback runs during parsing, after this function has returned, so it shares ownership of
  // the arguments. The options and exit code are captured by reference and must outlive the parse.
  auto arguments = std::make_shared<ExportArguments>();
  command->add_option("--csv", arguments->csv, "the CSV file to write, - for standard output")
      ->type_name("FILE");
  command->add_option("--sqlite", arguments->sqlite, "the SQLite database to write")
      ->type_name("FILE");
  command->callback([&options, &exit_code, arguments] {
    // Both options are optional to CLI11, so the need for at least one is tested here.
    if (arguments->csv.empty() && arguments->sqlite.empty())
      throw CLI::ValidationError("export", "give --csv FILE, --sqlite FILE or both");
    const std::string folder = options.DataFolderPath();
    TerminalProgress progress;
    const ExchangeDatabase db = ReadExchangeDatabase(folder, progress.Callback());
    const bool to_output = arguments->csv == "-";
    // A reader that closes the pipe early (`| head`) is told of by EPIPE
    // rather than ended by the signal, and the output ends quietly.
    if (to_output) std::signal(SIGPIPE, SIG_IGN);
    bool reader_gone = false;
    try {
      if (!arguments->csv.empty()) ExportCsv(db, arguments->csv, progress.Callback());
    } catch (const IoError& error) {
      // Only a closed pipe on standard output is forgiven; a failure while writing a CSV file is
      // passed on.
      if (!to_output || error.ErrorNumber() != EPIPE) throw;
      reader_gone = true;
    }
    // Still written when the CSV's reader has gone, as it is a separate target.
    if (!arguments->sqlite.empty())
      WriteSqliteExport(db, arguments->sqlite, folder, progress.Callback());
    progress.Done();
    exit_code = 0;
    // With the closed pipe as the sole target there is nothing to sum up. Otherwise the summary
    // goes to std::cerr when the CSV took standard output, keeping it out of the data.
    if (reader_gone && arguments->sqlite.empty()) return;
    (to_output ? std::cerr : std::cout)
        << "Wrote " << db.races.size() << " races, " << StarterCount(db) << " starters, "
        << db.horses.size() << " horses, " << db.trainers.size() << " trainers and "
        << db.jockeys.size() << " jockeys of " << folder << '\n';
  });
}

void AddImportCommand(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command = app.add_subcommand(
      "import", "build the database in the data folder from CSV files of race results");
  auto arguments = std::make_shared<ImportArguments>();
  // One --csv takes one or more file names.
  command->add_option("--csv", arguments->csv, "the CSV files to read, - for standard input")
      ->type_name("FILE")
      ->required()
      ->expected(1, -1);
  command->add_flag("--append", arguments->append,
                    "add the files' races to the database in the data folder");
  command->add_flag("--replace", arguments->replace,
                    "with --append: a race the database holds already takes the file's starters");
  command->add_flag("--force", arguments->force,
                    "replace a database in the folder that quorrel did not write");
  command->callback([&options, &exit_code, arguments] {
    // Without --append no existing races are loaded, so there would be nothing for --replace to
    // act on.
    if (arguments->replace && !arguments->append)
      throw CLI::ValidationError("--replace", "--replace goes with --append");
    exit_code = RunImport(options, *arguments);
  });
}

}  // namespace quorrel
