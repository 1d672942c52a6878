/*
 * Each round forks a child that saves without pause, waits on a pipe until it has saved once,
 * kills it after a random delay and examines the result in the parent. The file is read before the
 * parent saves again, because that save would replace what the kill left. A failed check ends the
 * run at once and keeps the count of cut-short saves so far.
 */
#include "support/kill_while_saving.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace quorrel::testing {
namespace {

constexpr int kLongestWaitMicroseconds = 2000;

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The entries of the file's folder other than the file.
int Leftovers(const std::filesystem::path& path) {
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    if (entry.path() != path) ++left;
  return left;
}

}  // namespace

KillOutcome KillWhileSaving(const std::string& path, const std::string versions[2],
                            const std::function<void(int k)>& save, int rounds) {
  KillOutcome outcome;
  // The fixed seed repeats the same delays in each run, though where a kill lands still depends on
  // scheduling.
  std::mt19937 random(1221);
  std::uniform_int_distribution<int> wait(0, kLongestWaitMicroseconds);
  for (int round = 0; round < rounds; ++round) {
    int ready[2];
    if (::pipe(ready) != 0) return {"no pipe", outcome.cut_short};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return {"no child", outcome.cut_short};
    if (child == 0) {
      ::close(ready[0]);
      try {
        // One save completes before the byte is sent, so even a kill during the first save of the
        // loop finds a whole version in place.
        save(1);
        static_cast<void>(::write(ready[1], "r", 1));  // saving from now on
        for (int k = 0;; ++k) save(k);
      } catch (...) {
      }
      ::_exit(3);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its write end, so a child that ends without writing makes this return
    // 0 instead of blocking.
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(wait(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (got != 1) return {"the child failed before it saved", outcome.cut_short};
    // An exception in the loop leads to _exit(3), which is no signal and is told apart here.
    if (!WIFSIGNALED(status)) return {"the child stopped saving", outcome.cut_short};
    const std::string text = ReadWhole(path);
    if (text != versions[0] && text != versions[1])
      return {"round " + std::to_string(round) + ": " + std::to_string(text.size()) +
                  " bytes, neither version",
              outcome.cut_short};
    if (Leftovers(path) == 0) continue;
    ++outcome.cut_short;
    save(round);
    if (const int left = Leftovers(path); left > 0)
      return {"round " + std::to_string(round) + ": the next save left " + std::to_string(left) +
                  " files of the killed one",
              outcome.cut_short};
  }
  return outcome;
}

}  // namespace quorrel::testing
