#pragma once

#include <functional>

namespace quorrel::testing {

// Runs `work` in a child process and waits for it to end; with
// `wait_microseconds` of 0 or more the child is killed (SIGKILL) that long
// after it started, if it still runs. True when a signal ended it.
bool KilledChild(const std::function<void()>& work, int wait_microseconds = -1);

}  // namespace quorrel::testing
