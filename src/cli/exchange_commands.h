#pragma once

#include "CLI/CLI.hpp"
#include "cli/global_options.h"

namespace quorrel {

// `export --csv FILE` and `export --sqlite FILE`: every record of the
// database in the data folder as exchange CSV (FILE "-": standard output)
// or as an SQLite database.
void AddExportCommand(CLI::App& app, const GlobalOptions& options, int& exit_code);

// `import --csv FILE... [--append [--replace]] [--force]`: a database built
// from exchange CSV files, or the database with the files' races added,
// written whole beside the data folder and then swapped in. Exit 2 for bad
// input (every problem named by file, line and column), 3 for a file that
// cannot be read or written; nothing is written on any error.
void AddImportCommand(CLI::App& app, const GlobalOptions& options, int& exit_code);

}  // namespace quorrel
