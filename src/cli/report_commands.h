#pragma once

#include "CLI/CLI.hpp"
#include "cli/global_options.h"

namespace quorrel {

// notice, horse, chart, days, tracks and races: the pages and lists of the analysis
// program as text. Each sets `exit_code`: 0 done, 1 not found.
void AddReportCommands(CLI::App& app, const GlobalOptions& options, int& exit_code);

// trainer and jockey: a person's horses as the combination browser lists them.
void AddPersonCommands(CLI::App& app, const GlobalOptions& options, int& exit_code);

}  // namespace quorrel
