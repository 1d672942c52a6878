#pragma once

#include "CLI/CLI.hpp"
#include "cli/global_options.h"

namespace quorrel {

// `horses PREFIX`, `trainers PREFIX`, `jockeys PREFIX` [--count N]: the names
// at and after where PREFIX would stand among the names of both sections
// merged in name order, to find the exact name to ask for; exit 1 when no
// name stands there.
void AddNameListCommands(CLI::App& app, const GlobalOptions& options, int& exit_code);

}  // namespace quorrel
