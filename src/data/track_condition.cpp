/*
 * Turns the packed surface and condition bits of a race into short display texts by table lookup.
 */
#include "data/track_condition.h"

namespace quorrel {
namespace {

constexpr const char* kConditions[2][8] = {
    {"fast", "good", "slop", "mud ", "slow", "frzn", "hvy ", "wfst"},
    {"firm", "good", "yldg", "soft", "hard", "-5->", "-6->", "-7->"},
};

}  // namespace

// The masks keep both indexes inside the table: group 3 reads row 1, index 9 reads column 1.
std::string TrackConditionText(int group, int index) { return kConditions[group & 1][index & 7]; }

char SurfaceMark(uint8_t flags) {
  if (flags & 0x20) return '*';
  constexpr char kMarks[4] = {' ', 'T', 'i', 't'};
  return kMarks[flags & 3];
}

}  // namespace quorrel
