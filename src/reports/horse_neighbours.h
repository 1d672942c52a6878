#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/horse_file.h"

namespace quorrel {

// The names of the horse pick list: 255 rows for the index records centre-127
// .. centre+127, each the record's name decoded to 24 characters, or 31
// characters of code 127 where there is no record.
inline constexpr int kHorseNeighbourReach = 127;
std::vector<std::string> HorseNeighbourTable(const HorseFile& horses, int32_t centre);

}  // namespace quorrel
