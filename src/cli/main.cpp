#include "cli/command_line.h"
#include "cli/standard_output.h"

int main(int argc, char** argv) {
  return quorrel::FinishStandardOutput(quorrel::RunCommandLine(argc, argv));
}
