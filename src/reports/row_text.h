#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// Writes `text` into `row` from `column` (numbered from 1), overwriting what
// stands there; characters past the end of the row are dropped.
inline void Place(std::string& row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(column - 1) + i;
    if (at < row.size()) row[at] = text[i];
  }
}

// The row's character at `column` (numbered from 1).
inline char& At(std::string& row, int column) { return row[static_cast<std::size_t>(column - 1)]; }

}  // namespace quorrel
