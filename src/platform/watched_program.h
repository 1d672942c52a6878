#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace quorrel {

// A program started in a session of its own, never through a shell, whose
// end this program learns of without waiting for it: `end_fd` becomes
// readable once the program has ended. Where the system cannot watch a
// process, `end_fd` is -1 and the program just runs.
struct WatchedProgram {
  pid_t pid = -1;
  int end_fd = -1;
};

// Starts `name` (looked for on PATH unless it holds a "/") with `arguments`
// after its own name, in this program's current folder. Nothing when it
// cannot be started (not found, not executable).
[[nodiscard]] std::optional<WatchedProgram> StartWatchedProgram(
    const std::string& name, const std::vector<std::string>& arguments);

// How a program ended: its exit status, a signal, or unknown (it had been
// collected already).
struct ProgramEnd {
  enum class How { kExited, kSignalled, kUnknown };
  How how = How::kUnknown;
  int exit_status = 0;  // when kExited
};

// Once `end_fd` is readable: collects the ended program, closes `end_fd` and
// says how it ended.
ProgramEnd CollectEnd(WatchedProgram& program);

// Stops watching a program that may still run: closes `end_fd`. The program
// goes on and outlives this one.
void StopWatching(WatchedProgram& program);

}  // namespace quorrel
