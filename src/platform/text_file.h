#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// Small text files of the user's own (the history list), read and written
// whole.

// The first `max_lines` lines of the regular file `path` (LF or CR LF ends,
// the last line without one), each cut to `max_line_length` characters; the
// rest of a long line is skipped, never held, so a damaged file of any size
// costs no memory. No more than the file's first `max_bytes` bytes are read:
// what lies beyond is ignored as lines beyond `max_lines` are (a line the
// bound cuts ends there), so a damaged file of any size costs no time either.
// Nothing when there is no such file: no entry of that name,
// or a part of the path that is no folder. Raises IoError naming the file
// when it cannot be opened, examined or read, or is not a regular file. It is
// opened without blocking, so that a pipe in its place cannot hang the
// program.
[[nodiscard]] std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& path,
                                                                        std::size_t max_lines,
                                                                        std::size_t max_line_length,
                                                                        std::size_t max_bytes);

// Replaces the content of `path` as WriteWholeFile does, all or nothing. A
// file that exists but may not be written is refused with IoError naming the
// file, instead of being renamed over: for root, whom the system lets write
// anything, that is a file without its owner's write bit.
void ReplaceSmallTextFile(const std::string& path, std::string_view text);

// The same for any content of the user's own (a page printed into a file
// the person chose).
void ReplaceWritableFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace quorrel
