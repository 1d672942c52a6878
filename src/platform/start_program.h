#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace quorrel {

// Starts the program file `file` directly, never through a shell, with
// `arguments` as its arguments after its own name and `folder` as its current
// folder (empty: this program's current folder). It runs in a session of its
// own, so it outlives this program and the terminal this program came from,
// and it is not waited for. A program that cannot be started (missing, not
// executable, a folder that cannot be entered) is noted on standard error
// and gives nothing; else its process id.
std::optional<pid_t> StartProgram(const std::string& file,
                                  const std::vector<std::string>& arguments,
                                  const std::string& folder);

// Whether the program started here as `pid` has ended; one that has is
// collected, so it lingers no longer.
bool HasEnded(pid_t pid);

}  // namespace quorrel
