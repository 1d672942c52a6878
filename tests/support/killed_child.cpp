/*
 * Forks a child for the work and reports whether a signal ended it; an exception from the work is
 * swallowed and, like a normal return, gives false.
 */
#include "support/killed_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace quorrel::testing {

bool KilledChild(const std::function<void()>& work, int wait_microseconds) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      work();
    } catch (...) {
    }
    ::_exit(0);
  }
  if (wait_microseconds >= 0) {
    ::usleep(static_cast<useconds_t>(wait_microseconds));
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

}  // namespace quorrel::testing
