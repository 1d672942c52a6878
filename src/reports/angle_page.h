#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/day_number.h"
#include "data/person_format.h"
#include "reports/angle_table.h"

namespace quorrel {

// The word naming an angle in data ("all", "debut", "first_with_person",
// "back_45_179", "back_180", "second_back", "dirt_to_turf", "turf_to_dirt",
// "sprint_to_route", "route_to_sprint", "track", "with_other",
// "last_90_days").
std::string_view AngleWord(Angle angle);

// What the table's page says besides the figures: whose table it is, and
// the names of the chosen row's track and other person, when chosen.
struct AnglePageNames {
  PersonKind kind = PersonKind::kTrainer;
  std::string person;                // trimmed
  std::optional<std::string> track;  // the track's abbreviation
  std::optional<std::string> other;  // the other person's name, trimmed
};

// The angles a page shows: the chosen row's two only when chosen.
std::vector<Angle> ShownAngles(const AnglePageNames& names);

// The label of an angle's row: "First with this trainer", "This track: Bel",
// "With jockey SILVA ANA" ...
std::string AngleLabel(Angle angle, const AnglePageNames& names);

// The table as a page of text at most 80 columns wide: a title, a heading
// and one row an angle; an angle without starts shows dashes. Percentages
// and average figures are rounded as the combination browser's record line
// rounds them.
std::vector<std::string> AnglePageLines(const AngleTable& table, const AnglePageNames& names,
                                        DayNumber today);

}  // namespace quorrel
