#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/chart_file.h"
#include "data/day_number.h"
#include "data/person_format.h"
#include "reports/combination_rows.h"

namespace quorrel {

// The person whose list the combination rows are: the races that count for
// the record are those this trainer trained or this jockey rode.
struct ComboPerson {
  PersonKind kind = PersonKind::kTrainer;
  uint16_t number = 0;  // masked to the kind's number bits
};

// Starts, wins, first-three finishes (by the printed finish position) and the
// race figures of a set of races.
struct RecordTally {
  int starts = 0;
  int wins = 0;
  int top_three = 0;
  long figure_sum = 0;
  int figures = 0;  // races with a figure

  RecordTally& operator+=(const RecordTally& other);
  bool operator==(const RecordTally&) const = default;
};

// One start: its finish and the race chart's "##" value, which a race
// without its figure or its par leaves out.
RecordTally StartTally(const HorseLine& line, const RaceHeader& header);

// A person's record: every race of the chains, and those of the 90 days up to
// and including today.
struct ComboRecord {
  RecordTally all;
  RecordTally recent;

  ComboRecord& operator+=(const ComboRecord& other);
  bool operator==(const ComboRecord&) const = default;
};

// What one horse's chain of races says, walked from its last race.
struct ComboChain {
  bool has_last_race = false;  // the last race was found in the chart file
  // Of the last race, when there is one.
  uint16_t distance = 0;
  uint8_t surface_flags = 0;
  bool open_race = false;  // its race type begins with neither "C" nor "M"
  int finish = 0;          // the printed finish position (FinishPos bits), 0 for none
  int wins = 0;            // wins in the whole chain, whoever trained or rode
  ComboRecord record;      // the races with the list's person
};

// The chain is followed at most this far; no horse runs this often.
inline constexpr int kMaxChainRaces = 1024;
// The days before and including today that count as recent.
inline constexpr int kRecentDays = 90;

// Walks the chain from `last_race` through each line's PrevRaceKey. The walk
// ends at a race missing from the chart map, at a previous race dated after
// the race it precedes, at a race met a second time (a loop), at a race whose
// records lie outside the chart file, and after kMaxChainRaces races: a
// damaged chain counts as far as it goes. ChartRecordBuffer is left as it
// was, so the pages read the same buffer with or without a record walk.
ComboChain WalkComboChain(ChartFile& charts, RaceKey last_race, ComboPerson person,
                          DayNumber today);

// One chain per row, in the rows' order, each walked from the row's ComboDateKey.
std::vector<ComboChain> WalkComboChains(ChartFile& charts, const CombinationList& rows,
                                        ComboPerson person, DayNumber today);

// Sorts the rows as SortCombinationList does, each row's chain moving with
// it; returns the row to select as SortCombinationList does. Rows alike in
// every field have alike chains (both come from one horse record), so which
// of them lands where does not matter.
int SortCombinationRowsAndChains(CombinationList& rows, std::vector<ComboChain>& chains,
                                 ComboSort sort, uint32_t current_horse_id, int selected);

// The whole-number percentage of part in whole, rounded half up; 0 of 0 is none.
int RoundedPercent(int part, int whole);

// The figure of the record line: the mean race figure rounded as the line
// rounds it; nothing for no figured race.
std::optional<long> AverageFigure(const RecordTally& tally);

// The record as one line: "Record 12 st 3 w 25% 6 top3 50% fig 41 | 90 days
// 4 st 1 w 25% 2 top3 50% fig 38"; a percentage of no starts and the figure of
// no figured race are "--".
std::string ComboRecordLine(const ComboRecord& record);

}  // namespace quorrel
