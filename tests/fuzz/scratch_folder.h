#pragma once

#include <string>

namespace quorrel::fuzz {

// A folder of this process's own under the temporary folder, made on first
// use and removed with everything in it when the process exits. Ends in "/".
const std::string& ScratchFolder(const std::string& purpose);

}  // namespace quorrel::fuzz
