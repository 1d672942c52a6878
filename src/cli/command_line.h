#pragma once

namespace quorrel {

// Builds the quorrel tool's commands and runs the one named in argv, as the
// program does, without ending the process. Returns the exit status: 0 done,
// 1 not found or failed, 2 bad usage, 3 a data file or write error. Pages go
// to std::cout and messages to std::cerr, unflushed.
int RunCommandLine(int argc, char** argv);

}  // namespace quorrel
