#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace quorrel {

int FinishStandardOutput(int exit_code) {
  // std::cout is synchronised with stdio, so every page went through stdout;
  // errno still names the write that failed, even one before this flush.
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return exit_code;
  const int error = errno != 0 ? errno : EIO;
  if (error == EPIPE) return exit_code;
  std::cerr << "quorrel: write error: " << std::strerror(error) << '\n';
  return 3;
}

}  // namespace quorrel
