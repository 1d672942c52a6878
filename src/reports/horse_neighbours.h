#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/horse_file.h"

namespace quorrel {

// The names of the horse pick list: 255 rows around index record `centre`
// (where the name search ended) in the name order of both sections of the
// horse index, so that a name of either section stands among its neighbours:
// row 127 the centre's name, rows 128 .. 254 the names after it, rows
// 126 .. 0 those before it, nearest first. Each name is decoded to 24
// characters; a row beyond the first or the last name, and the centre when
// it is no record, hold 31 characters of code 127.
inline constexpr int kHorseNeighbourReach = 127;
std::vector<std::string> HorseNeighbourTable(const HorseFile& horses, int32_t centre);

}  // namespace quorrel
