#pragma once

#include "writer/database_writer.h"

namespace quorrel::testing {

// Two race days. On kCardDay: one card at Belmont Park (track 5) whose races 1
// and 3 stand in section 1 and race 2 in section 2 (a 6-furlong maiden race
// won by SEA KING; a turf mile whose winner RIVERBOAT QUEEN stands on the
// second line; 5.5 furlongs without a printed finish, LONE on the first line),
// and race 1 at Aqueduct (track 2). On kOlderDay: race 1 at Saratoga (track
// 39) only. Trainer 1 and jockey 1 ride every starter.
inline constexpr DayNumber kOlderDay = 17000;  // Sun 14-Jun-2020
inline constexpr DayNumber kCardDay = 17001;
DatabaseWriter CardDatabase();

}  // namespace quorrel::testing
