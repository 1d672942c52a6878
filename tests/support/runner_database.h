#pragma once

#include "writer/database_writer.h"

namespace quorrel::testing {

// The day the page tests take as today: Wed 28-Nov-2018.
extern const DayNumber kToday;

// RUNNER (horse 1) has twelve races: a turf win 95 days ago, a sloppy
// fourth at Aqueduct 29 days before that (in the middle of a card of three
// races, the first of sixteen starters), 59 days further back a race on
// artificial dirt without a finish or a figure under its former trainer,
// then nine sprints ten days apart. UNRACED (horse 2) never ran; horses 3 to
// 20 fill the fields.
DatabaseWriter RunnerDatabase();

}  // namespace quorrel::testing
