#pragma once

#include <string>
#include <vector>

namespace quorrel::testing {

struct ProgramRun {
  int status;  // the exit status, -1 when the program did not exit
  std::string out;
};

// Runs quorrel with `arguments` (already quoted for the shell) through the
// shell; stderr joins stdout unless `error_output` is false.
ProgramRun Quorrel(const std::string& arguments, bool error_output = true);

// Runs quorrel with `arguments` (one word each) and its standard output a
// pipe whose reading end is already closed; `out` is what it wrote to
// standard error. With SIGPIPE ignored every write fails with EPIPE; else
// the program starts with the signal's default action, as under a shell.
ProgramRun QuorrelIntoClosedPipe(const std::vector<std::string>& arguments,
                                 bool sigpipe_ignored = true);

std::vector<std::string> Lines(const std::string& text);

}  // namespace quorrel::testing
