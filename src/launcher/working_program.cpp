#include "launcher/working_program.h"

#include <unistd.h>

namespace quorrel::launcher {

ProgramStart WorkingProgram(const std::string& home, const std::string& sibling, bool on_64_bit) {
  if (!on_64_bit) return {home + "/Code/Crandle", {"Data/"}};
  std::string below_home = home + "/Exec/Quorrel32";
  if (::access(below_home.c_str(), F_OK) == 0) return {std::move(below_home), {}};
  return {sibling, {}};
}

}  // namespace quorrel::launcher
