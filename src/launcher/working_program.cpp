/*
 * Chooses a path by system width and one existence check, without starting anything.
 */
#include "launcher/working_program.h"

#include <filesystem>
#include <system_error>

namespace quorrel::launcher {

ProgramStart WorkingProgram(const std::string& home, const std::string& sibling, bool on_64_bit) {
  if (!on_64_bit) return {home + "/Code/Crandle", {"Data/"}};
  std::string below_home = home + "/Exec/Quorrel32";
  // With an error code given, a failing check does not throw and the sibling is chosen.
  std::error_code error;
  if (std::filesystem::exists(below_home, error)) return {std::move(below_home), {}};
  return {sibling, {}};
}

}  // namespace quorrel::launcher
