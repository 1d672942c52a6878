/*
 * Starts a detached program and later tells by process id whether it has ended. StartProgram
 * returns without waiting, and an ended child stays a zombie until HasEnded collects it.
 */
#include "platform/start_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/spawn_setup.h"

extern char** environ;

namespace quorrel {

std::optional<pid_t> StartProgram(const std::string& file,
                                  const std::vector<std::string>& arguments,
                                  const std::string& folder) {
  // The pointers borrow from `file` and `arguments`, and the list must end in null.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(file.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&setup.actions, folder.c_str());

  pid_t child = 0;
  const int error =
      posix_spawn(&child, file.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  if (error == 0) return child;
  std::cerr << program_invocation_short_name << ": cannot start " << file
            << (folder.empty() ? "" : " in " + folder) << ": " << std::strerror(error) << "\n";
  return std::nullopt;
}

// waitpid gives 0 while the child still runs, hence false; once it is collected, later calls meet
// ECHILD and stay true.
bool HasEnded(pid_t pid) {
  int status = 0;
  const pid_t collected = ::waitpid(pid, &status, WNOHANG);
  // ECHILD: collected already, by someone else.
  return collected == pid || (collected < 0 && errno == ECHILD);
}

}  // namespace quorrel
