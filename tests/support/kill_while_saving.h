#pragma once

#include <functional>
#include <string>

namespace quorrel::testing {

// Kills, `rounds` times at a random moment, a child process that saves the
// file `path` over and over (`save(k)` writes version k % 2), and checks
// after each kill that the file holds version 0 or version 1 whole, never a
// mix or nothing, and that the next save (`save(round)`, in this process)
// removes whatever a save cut short left in its folder, so that `path` is
// all the folder then holds. Empty when every round held, else what failed.
struct KillOutcome {
  std::string failure;
  int cut_short = 0;  // kills that left something beside `path`
};
KillOutcome KillWhileSaving(const std::string& path, const std::string versions[2],
                            const std::function<void(int k)>& save, int rounds);

}  // namespace quorrel::testing
