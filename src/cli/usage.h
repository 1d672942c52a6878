#pragma once

#include "CLI/CLI.hpp"

namespace quorrel {

// How the tool answers bad usage: every message begins with "quorrel:"; an
// unknown or missing command lists the commands, and words left over after a
// command's name say to quote a name of more than one word.
void SetUsageMessages(CLI::App& app);

// `quorrel help [COMMAND]`: the help of the tool or of one command; and
// `--version`.
void AddHelpCommand(CLI::App& app);
void AddVersionFlag(CLI::App& app);
// Each command's help (`help COMMAND`, `COMMAND --help`) ends with the
// options every command takes; call it once every command is added.
void AddGlobalOptionsToCommandHelp(CLI::App& app);

}  // namespace quorrel
