#include "platform/start_program.h"

#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

extern char** environ;

namespace quorrel {
namespace {

// The spawn attributes and file actions, released however the start ends.
struct SpawnSetup {
  posix_spawnattr_t attributes{};
  posix_spawn_file_actions_t actions{};
  SpawnSetup() {
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

bool StartProgram(const std::string& file, const std::vector<std::string>& arguments,
                  const std::string& folder) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(file.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  // The started program begins with default signal handling and an empty
  // signal mask, whatever this program changed.
  sigset_t all_signals;
  sigset_t no_signals;
  sigfillset(&all_signals);
  sigemptyset(&no_signals);
  posix_spawnattr_setsigdefault(&setup.attributes, &all_signals);
  posix_spawnattr_setsigmask(&setup.attributes, &no_signals);
  posix_spawnattr_setflags(&setup.attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&setup.actions, folder.c_str());

  pid_t child = 0;
  const int error =
      posix_spawn(&child, file.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  if (error == 0) return true;
  std::cerr << program_invocation_short_name << ": cannot start " << file
            << (folder.empty() ? "" : " in " + folder) << ": " << std::strerror(error) << "\n";
  return false;
}

}  // namespace quorrel
