/*
 * Passes the command line's exit code through Finish, whose result becomes the exit status.
 */
#include "cli/command_line.h"
#include "cli/standard_output.h"

int main(int argc, char** argv) {
  quorrel::StandardOutput output;
  return output.Finish(quorrel::RunCommandLine(argc, argv));
}
