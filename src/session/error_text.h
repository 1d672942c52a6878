#pragma once

#include <string>

namespace quorrel {

// The text of the exception being handled, for the error display: what() of
// a std::exception (an IoError names its file and record), a general text
// for anything else. Call it only inside a catch block.
[[nodiscard]] std::string CurrentErrorText();

}  // namespace quorrel
