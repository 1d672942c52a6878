#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

// Small text files of the user's own (the history list), read and written
// whole.

// The content of the regular file `path`, or nothing when there is no such
// file: no entry of that name, or a part of the path that is no folder.
// Raises IoError naming the file when it cannot be opened, examined or read,
// or is not a regular file. It is opened without blocking, so that a pipe in
// its place cannot hang the program.
std::optional<std::string> ReadSmallTextFile(const std::string& path);

// Replaces the content of `path` as WriteWholeFile does, all or nothing. A
// file that exists but may not be written is refused with IoError naming the
// file, instead of being renamed over: for root, whom the system lets write
// anything, that is a file without its owner's write bit.
void ReplaceSmallTextFile(const std::string& path, std::string_view text);

}  // namespace quorrel
