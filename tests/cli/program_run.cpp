/*
 * Runs the command-line program as a child process and hands back its exit status and output, in
 * one of two ways. One goes through a shell with popen and collects what the command prints. The
 * other spawns the program directly, so that its standard output can be a pipe with no reader, and
 * collects standard error. Both read to the end before they wait for the child, since a child that
 * fills an unread pipe would block and never exit.
 */
#include "cli/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace quorrel::testing {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(n));
  return text;
}

int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ProgramRun Quorrel(const std::string& arguments, bool error_output) {
  // The redirection comes first, so that the arguments may send standard output elsewhere.
  const std::string command =
      std::string(QUORREL_PROGRAM) + (error_output ? " 2>&1 " : " 2>/dev/null ") + arguments;
  FILE* pipe = ::popen(command.c_str(), "r");
  ProgramRun run{-1, {}};
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
  run.status = ExitStatus(::pclose(pipe));
  return run;
}

ProgramRun QuorrelIntoClosedPipe(const std::vector<std::string>& arguments, bool sigpipe_ignored) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {-1, "no pipe"};
  ::close(out[0]);
  std::vector<std::string> words = {QUORREL_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of `words`, so `words` must not grow or change between here and
  // the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  // An ignored signal stays ignored in the new program.
  void (*old_handler)(int) = std::signal(SIGPIPE, sigpipe_ignored ? SIG_IGN : SIG_DFL);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  std::signal(SIGPIPE, old_handler);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  ProgramRun run{-1, {}};
  if (spawned == 0) {
    // read returns 0 only once every copy of the writing end is closed, so this process must close
    // its own err[1] before it gets here.
    run.out = ReadAll(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = ExitStatus(status);
  }
  ::close(err[0]);
  return run;
}

// Text after the last newline is dropped: "a\n\nb" gives "a" and an empty line, and text without a
// newline gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace quorrel::testing
