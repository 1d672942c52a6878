#pragma once

#include <sys/types.h>

namespace quorrel::launcher {

// How long a launcher waits at most for the analysis program it started to
// take its instance lock.
inline constexpr int kHandOverLimitMs = 20000;

// Waits until the analysis program started as `program` holds its instance
// lock, or has ended (refused, or failed before it), or `limit_ms` has
// passed. Until then the launcher keeps its own lock, so a launcher started
// meanwhile cannot take the program for not running and start it again.
void WaitForHandOver(pid_t program, int limit_ms = kHandOverLimitMs);

}  // namespace quorrel::launcher
