#pragma once

#include <string>

namespace quorrel {

// The analysis program beside the launcher: the launcher's path with the "16"
// of the last "Quorrel16" in its file name (case-sensitive) replaced by "32",
// so .../Exec/Quorrel16 becomes .../Exec/Quorrel32 and Quorrel16.bin becomes
// Quorrel32.bin. A file name without "Quorrel16" gives "Quorrel32" in the same
// folder; the folders above never change.
std::string SiblingProgramPath(const std::string& own_path);

}  // namespace quorrel
