#pragma once

#include <cstdint>
#include <vector>

#include "data/chart_file.h"
#include "data/day_number.h"
#include "reports/combination_record.h"

namespace quorrel {

// What the angle table needs of the horse's race before a start.
struct PreviousStart {
  DayNumber day = 0;
  uint16_t trainer = 0;  // masked to the trainer number bits
  uint16_t jockey = 0;   // masked to the jockey number bits
  uint16_t distance = 0;
  uint8_t surface_flags = 0;
  // Days from the race before the previous one to the previous one; -1 when
  // the previous race was the horse's first.
  int days_back = -1;
};

// One starter line of the person: the race and the horse's race before it.
struct PersonStart {
  DayNumber day = 0;
  int track = 0;
  uint16_t distance = 0;
  uint8_t surface_flags = 0;
  uint16_t trainer = 0;  // masked to the trainer number bits
  uint16_t jockey = 0;   // masked to the jockey number bits
  RecordTally tally;     // this start alone
  bool debut = false;    // the line names no previous race
  // The previous race, when the line names one and it was found in the chart
  // file on a day not after this one; otherwise the start counts in no
  // angle that compares it with its previous race.
  bool has_previous = false;
  PreviousStart previous;
};

// Every starter line of the chart file whose trainer (jockey) is the person,
// whoever the horse belongs to now, found through the chart map: each race
// the map names once, in the order of the races' records. A map entry whose
// race lies outside the chart file is skipped. ChartRecordBuffer is left as
// it was.
std::vector<PersonStart> FindPersonStarts(ChartFile& charts, ComboPerson person);

}  // namespace quorrel
