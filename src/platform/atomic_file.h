#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorrel {

// Writes `bytes` as the whole content of `path` through a new temporary file
// in the same folder that is synced and renamed over it, so that a reader
// never sees a half written file and a failed write (a full disk) leaves the
// old file as it was. Raises IoError naming the file.
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace quorrel
