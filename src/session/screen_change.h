#pragma once

#include <cstddef>
#include <cstdint>

namespace quorrel {

// Where the report screen's lines stood at one moment: how many lines had
// left its top until then (a clear takes all of them) and how many it held.
struct ScreenMark {
  std::uint64_t lines_gone = 0;
  std::size_t lines_held = 0;
};

// How the screen's lines changed from one mark to a later one: the lines
// dropped from the top, then the lines appended at the end. Cleared when
// none of the lines held before is left, so the view draws all anew.
struct ScreenChange {
  bool cleared = false;
  std::size_t dropped = 0;
  std::size_t appended = 0;
  bool operator==(const ScreenChange&) const = default;
};

inline ScreenChange ScreenChangeBetween(ScreenMark before, ScreenMark after) {
  const std::uint64_t gone = after.lines_gone - before.lines_gone;
  if (gone >= before.lines_held) return {true, before.lines_held, after.lines_held};
  const auto dropped = static_cast<std::size_t>(gone);
  return {false, dropped, after.lines_held - (before.lines_held - dropped)};
}

}  // namespace quorrel
