#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/day_number.h"
#include "reports/combination_record.h"
#include "reports/person_starts.h"

namespace quorrel {

// The situations a trainer's or jockey's starts are counted in, in the
// table's order.
enum class Angle : uint8_t {
  kAll,
  kDebut,
  kFirstWithPerson,  // the previous race had another trainer (jockey)
  kBack45To179,      // 45 to 179 days since the previous race
  kBack180,          // 180 days or more since the previous race
  kSecondBack,       // the previous race was itself a start back from 45 days or more
  kDirtToTurf,
  kTurfToDirt,
  kSprintToRoute,
  kRouteToSprint,
  kTrack,      // at the chosen track
  kWithOther,  // with the chosen jockey (trainer)
  kLast90Days,
};
inline constexpr int kAngleCount = 13;

// A start is a layoff's when this many days or more followed the previous race.
inline constexpr int kBackDays = 45;
inline constexpr int kLongBackDays = 180;
// A route is a race of a mile or more.
inline constexpr uint16_t kRouteYards = 1760;

// The two angles of a row chosen in the browser: its race's track and the
// other person of its race; an angle not chosen counts no starts.
struct AngleChoice {
  std::optional<int> track;
  std::optional<uint16_t> other_person;  // masked to the other kind's number bits
  bool operator==(const AngleChoice&) const = default;
};

// The angles a table shows, in order: the chosen row's two only when chosen.
std::vector<Angle> ShownAngles(const AngleChoice& choice);

struct AngleTable {
  std::array<RecordTally, kAngleCount> tallies{};
  const RecordTally& operator[](Angle angle) const { return tallies[static_cast<int>(angle)]; }
};

// Tallies the person's starts in every angle; the 90 days end at `today`
// and include it.
AngleTable TallyAngles(const std::vector<PersonStart>& starts, PersonKind kind,
                       const AngleChoice& choice, DayNumber today);

}  // namespace quorrel
