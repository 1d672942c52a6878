#include "platform/watched_program.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/spawn_setup.h"

extern char** environ;

namespace quorrel {

std::optional<WatchedProgram> StartWatchedProgram(const std::string& name,
                                                  const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(name.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  WatchedProgram program;
  if (posix_spawnp(&program.pid, name.c_str(), &setup.actions, &setup.attributes, argv.data(),
                   environ) != 0)
    return std::nullopt;
  // A process descriptor is readable once the process has ended; it is
  // asked for right after the start, while the child cannot have been
  // collected by anyone else.
  program.end_fd = static_cast<int>(::syscall(SYS_pidfd_open, program.pid, 0));
  return program;
}

ProgramEnd CollectEnd(WatchedProgram& program) {
  siginfo_t info{};
  const int collected = ::waitid(P_PID, static_cast<id_t>(program.pid), &info, WEXITED);
  StopWatching(program);
  if (collected != 0) return {};
  if (info.si_code == CLD_EXITED) return {ProgramEnd::How::kExited, info.si_status};
  return {ProgramEnd::How::kSignalled, 0};
}

void StopWatching(WatchedProgram& program) {
  if (program.end_fd >= 0) ::close(program.end_fd);
  program.end_fd = -1;
}

}  // namespace quorrel
