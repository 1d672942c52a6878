#pragma once

#include <string>
#include <vector>

#include "data/database.h"

namespace quorrel {

// One race of a card as the chart browser's race list shows it.
struct RaceListRow {
  int race_number = 0;
  int32_t first_line = 0;  // the CHART.IDX record of the race's first horse line
  std::string text;
};

// The races of `day` at `track`, in race-number order, found through the
// chart map. Each row: the race number in 2 characters, the distance in
// furlongs as the pages print it ("6.0f"), the surface mark, the race type
// and the winner's name (the starter whose printed finish position is 1,
// else the first line's horse), whole (39 characters with a name of 24). A
// map entry whose race lies outside the chart file raises IoError naming the
// file and race.
std::vector<RaceListRow> RaceListOfCard(const Database& db, DayNumber day, int track);

}  // namespace quorrel
