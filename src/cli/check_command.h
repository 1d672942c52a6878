#pragma once

#include "CLI/CLI.hpp"
#include "cli/global_options.h"

namespace quorrel {

// `quorrel check`: the database's consistency, a summary line for each kind
// of check and the first problems of each; exit 0 when clean, 3 when not.
void AddCheckCommand(CLI::App& app, const GlobalOptions& options, int& exit_code);

}  // namespace quorrel
