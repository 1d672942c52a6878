/*
 * Sorts a person's starts into angles and adds up a tally for each. TallyAngles asks AnglesOf for
 * one flag per angle and adds the start's tally wherever the flag is set. A start may be in
 * several angles at once, so the rows overlap and do not add up to the "all" row.
 */
#include "reports/angle_table.h"

namespace quorrel {
namespace {

bool Turf(uint8_t surface_flags) { return (surface_flags & 1) != 0; }
bool Route(uint16_t distance) { return distance >= kRouteYards; }

uint16_t PersonOf(PersonKind kind, uint16_t trainer, uint16_t jockey) {
  return kind == PersonKind::kTrainer ? trainer : jockey;
}

// The angles a start is counted in, besides every start's own.
std::array<bool, kAngleCount> AnglesOf(const PersonStart& start, PersonKind kind,
                                       const AngleChoice& choice, DayNumber today) {
  // Every flag begins false, so the angles that compare with a previous race stay unset for a
  // start without one.
  std::array<bool, kAngleCount> in{};
  const auto set = [&in](Angle angle, bool counted) { in[static_cast<int>(angle)] = counted; };
  set(Angle::kAll, true);
  set(Angle::kDebut, start.debut);
  if (start.has_previous) {
    const PreviousStart& previous = start.previous;
    // 44 days set neither layoff angle, 45 and 179 the first, 180 the second. The second start
    // back looks at the gap before the previous race instead, so it can be set along with either.
    const int days = start.day - previous.day;
    set(Angle::kFirstWithPerson, PersonOf(kind, previous.trainer, previous.jockey) !=
                                     PersonOf(kind, start.trainer, start.jockey));
    set(Angle::kBack45To179, days >= kBackDays && days < kLongBackDays);
    set(Angle::kBack180, days >= kLongBackDays);
    set(Angle::kSecondBack, previous.days_back >= kBackDays);
    set(Angle::kDirtToTurf, Turf(start.surface_flags) && !Turf(previous.surface_flags));
    set(Angle::kTurfToDirt, !Turf(start.surface_flags) && Turf(previous.surface_flags));
    set(Angle::kSprintToRoute, Route(start.distance) && !Route(previous.distance));
    set(Angle::kRouteToSprint, !Route(start.distance) && Route(previous.distance));
  }
  set(Angle::kTrack, choice.track && start.track == *choice.track);
  const PersonKind other =
      kind == PersonKind::kTrainer ? PersonKind::kJockey : PersonKind::kTrainer;
  set(Angle::kWithOther,
      choice.other_person && PersonOf(other, start.trainer, start.jockey) == *choice.other_person);
  // Today is itself one of the days, hence the - 1: with 90 days and today 1000, the first day
  // counted is 911. A start after today is left out here but still counted in the other angles it
  // fits.
  const int first_recent_day = static_cast<int>(today) - (kRecentDays - 1);
  set(Angle::kLast90Days, start.day >= first_recent_day && start.day <= today);
  return in;
}

}  // namespace

// Casting the index relies on the angles being numbered from 0 without gaps and on kAngleCount
// matching them.
std::vector<Angle> ShownAngles(const AngleChoice& choice) {
  std::vector<Angle> angles;
  for (int i = 0; i < kAngleCount; ++i) {
    const Angle angle = static_cast<Angle>(i);
    if (angle == Angle::kTrack && !choice.track) continue;
    if (angle == Angle::kWithOther && !choice.other_person) continue;
    angles.push_back(angle);
  }
  return angles;
}

AngleTable TallyAngles(const std::vector<PersonStart>& starts, PersonKind kind,
                       const AngleChoice& choice, DayNumber today) {
  AngleTable table;
  for (const PersonStart& start : starts) {
    const std::array<bool, kAngleCount> in = AnglesOf(start, kind, choice, today);
    for (int angle = 0; angle < kAngleCount; ++angle)
      if (in[static_cast<std::size_t>(angle)])
        table.tallies[static_cast<std::size_t>(angle)] += start.tally;
  }
  return table;
}

}  // namespace quorrel
