#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorrel {

// Writes `bytes` as the whole content of `path` through a temporary file in
// the same folder that is renamed over it, so that a reader never sees a half
// written file. Raises IoError naming the file.
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace quorrel
