#pragma once

#include <vector>

#include "data/chart_file.h"

namespace quorrel {

// The map entries of the races run on `day` at `track` (a 7-bit track code),
// in race-number order, those of section 1 before those of section 2 where a
// number stands in both. Each section is sorted by race key, whose track bits
// come right after the day, so a card is one run of entries in a section:
// a binary search finds where it begins and at most one entry per race
// number is read after it.
std::vector<ChartMapEntry> FindRacesOfCard(const ChartFile& charts, DayNumber day, int track);

}  // namespace quorrel
