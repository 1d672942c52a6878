#pragma once

#include <string>

namespace quorrel {

// The full path of the running program file (/proc/self/exe). Raises IoError
// when the system does not tell it.
std::string OwnProgramPath();

}  // namespace quorrel
