#pragma once

#include "CLI/CLI.hpp"
#include "cli/data_folder_option.h"

namespace quorrel {

// `quorrel make-demo [--seed N] [--size small|full|max] [--force]`
void AddMakeDemoCommand(CLI::App& app, const DataFolderOptions& folders, int& exit_code);

}  // namespace quorrel
