#pragma once

#include <cstdint>
#include <string>

namespace quorrel {

// Four-character condition texts: group 0 for dirt, group 1 for turf (the
// caller passes bit 0 of the surface kind); the index is taken modulo 8.
std::string TrackConditionText(int group, int index);

// "*" when bit 5 of the surface flags is set, otherwise by the surface kind
// (bits 0-1): blank, "T", "i", "t".
char SurfaceMark(uint8_t flags);

}  // namespace quorrel
