#pragma once

#include "CLI/CLI.hpp"
#include "cli/global_options.h"

namespace quorrel {

// `quorrel make-demo [--seed N] [--size small|full|max] [--force]`: writes a
// demo database into the data folder, ending on today's date.
void AddMakeDemoCommand(CLI::App& app, const GlobalOptions& options, int& exit_code);

}  // namespace quorrel
