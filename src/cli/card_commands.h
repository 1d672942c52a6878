#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CLI/CLI.hpp"
#include "cli/global_options.h"
#include "data/chart_file.h"

namespace quorrel {

// One day's card at one track, as the chart browser's race list finds it.
struct NamedCard {
  DayNumber day = 0;
  int track = 0;
  std::vector<ChartMapEntry> races;  // in race-number order, never empty
};

// The card of the day and track the arguments name (see race_arguments.h);
// nothing, with a line on standard error naming what was not found (the
// track, or the day, or the track's races that day), when there is none.
std::optional<NamedCard> FindNamedCard(const ChartFile& charts, const std::string& date,
                                       const std::string& track);

// The map entry of race `number` of the card; nothing, with a line on
// standard error, when the card has no such race.
std::optional<ChartMapEntry> FindNamedRace(const NamedCard& card, int number);

// races DATE TRACK: the rows of the chart browser's race list.
void AddRacesCommand(CLI::App& app, const GlobalOptions& options, int& exit_code);

}  // namespace quorrel
