#pragma once

#include <string>
#include <vector>

namespace quorrel::launcher {

// A program the launcher starts, with its arguments.
struct ProgramStart {
  std::string file;
  std::vector<std::string> arguments;
};

// The working program of the first tick. On a 64-bit system the analysis
// program "Exec/Quorrel32" below the home folder, or, where that file does not
// exist, `sibling` (the analysis program beside the launcher, as a system-wide
// install places it), without arguments. On a 32-bit system the companion
// program "Code/Crandle" below the home folder with the one argument "Data/".
ProgramStart WorkingProgram(const std::string& home, const std::string& sibling, bool on_64_bit);

}  // namespace quorrel::launcher
