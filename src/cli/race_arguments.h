#pragma once

#include <optional>
#include <string>

#include "data/day_number.h"

namespace quorrel {

// A race day given as YYYY-MM-DD or as `days` prints it ("Wed 28-Nov-2018",
// the weekday included); false for anything else.
[[nodiscard]] bool ParseRaceDay(const std::string& text, DayNumber& day);
// The check of a DATE argument: empty when ParseRaceDay takes it.
std::string RaceDayCheck(const std::string& text);

// A track given by its number (0-127), by the abbreviation the pages print
// ("Bel"; the exact letter case first, else in any case) or by its name as
// tracks prints it ("Belmont Park", any case); nothing when no track is
// named so.
std::optional<int> ParseTrack(const std::string& text);

}  // namespace quorrel
