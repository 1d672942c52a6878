#pragma once

#include <cstdint>
#include <functional>

namespace quorrel::testing {

// A system call that fails in a child process as the kernel fails it, for
// errors a test cannot bring about honestly otherwise (a full disk without a
// file system to fill).
struct FailingSystemCall {
  long number;  // __NR_write, __NR_fsync, ...
  int error;    // the errno every call on a file descriptor above 2 returns
  // When not 0, only calls whose third argument (a write's byte count) is at
  // least this fail: the sanitizers probe memory with short writes into a
  // pipe of their own, which must keep working.
  uint32_t min_count = 0;
};

// What became of the child.
enum class ChildOutcome { kPassed, kFailed, kUnsupported };

// Runs `body` in a forked child under a seccomp filter that makes `call` fail
// with its error on every file other than the standard three, which stay
// open for the child's messages. `body` returns true when all it checked held
// (it says on standard error what did not). kUnsupported when the system
// lets no process install the filter.
ChildOutcome RunWithFailingSystemCall(FailingSystemCall call, const std::function<bool()>& body);

}  // namespace quorrel::testing
