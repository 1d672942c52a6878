/*
 * Lays out a finished table of tallies as fixed-width text; no starts are counted here.
 * AnglePageLines asks ShownAngles which rows to print, then joins each row's padded label to its
 * figures. The optional track and other person in the names decide both whether their rows appear
 * and what their labels say.
 */
#include "reports/angle_page.h"

#include <array>
#include <cstdio>
#include <optional>

namespace quorrel {
namespace {

// The figures after the label take 7 + 6 + 6 + 7 + 6 = 32 columns, so a row is 78 wide.
constexpr int kLabelWidth = 46;

std::string_view KindWord(PersonKind kind) {
  return kind == PersonKind::kTrainer ? "trainer" : "jockey";
}

// Cuts as well as fills, so a long name cannot push the figures out of their columns. The cut must
// come first: otherwise width - text.size() would wrap round for a text that is too long.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  text.append(width - text.size(), ' ');
  return text;
}

// The five figures of a row, right-aligned under the heading's columns.
std::string FiguresText(const RecordTally& tally) {
  char text[48];
  if (tally.starts == 0) {
    std::snprintf(text, sizeof text, "%7s%6s%6s%7s%6s", "--", "--", "--", "--", "--");
  } else {
    // A row with starts can still lack an average, and then only that column shows dashes.
    const std::optional<long> average = AverageFigure(tally);
    const std::string figure = average ? std::to_string(*average) : std::string("--");
    std::snprintf(text, sizeof text, "%7d%6d%5d%%%6d%%%6s", tally.starts, tally.wins,
                  RoundedPercent(tally.wins, tally.starts),
                  RoundedPercent(tally.top_three, tally.starts), figure.c_str());
  }
  return text;
}

}  // namespace

// The angle's value is the index, so the words must stand in the order of the enumeration; a word
// left out at the end would give an empty one.
std::string_view AngleWord(Angle angle) {
  static constexpr std::array<std::string_view, kAngleCount> kWords = {
      "all",         "debut",        "first_with_person", "back_45_179",     "back_180",
      "second_back", "dirt_to_turf", "turf_to_dirt",      "sprint_to_route", "route_to_sprint",
      "track",       "with_other",   "last_90_days"};
  return kWords[static_cast<std::size_t>(angle)];
}

// Goes through the table's own ShownAngles, so that the page follows the same order and the same
// rule for leaving rows out.
std::vector<Angle> ShownAngles(const AnglePageNames& names) {
  AngleChoice shown;  // only whether each is chosen counts here
  if (names.track) shown.track = 0;
  if (names.other) shown.other_person = 0;
  return ShownAngles(shown);
}

std::string AngleLabel(Angle angle, const AnglePageNames& names) {
  const std::string kind(KindWord(names.kind));
  // The other person is of the opposite kind: a trainer's page reads "With jockey", a jockey's
  // "With trainer".
  const std::string other_kind(
      KindWord(names.kind == PersonKind::kTrainer ? PersonKind::kJockey : PersonKind::kTrainer));
  switch (angle) {
    case Angle::kAll:
      return "All starts";
    case Angle::kDebut:
      return "Debut";
    case Angle::kFirstWithPerson:
      return "First with this " + kind;
    case Angle::kBack45To179:
      return "Back from 45-179 days";
    case Angle::kBack180:
      return "Back from 180 days or more";
    case Angle::kSecondBack:
      return "Second start back";
    case Angle::kDirtToTurf:
      return "Dirt to turf";
    case Angle::kTurfToDirt:
      return "Turf to dirt";
    case Angle::kSprintToRoute:
      return "Sprint to route";
    case Angle::kRouteToSprint:
      return "Route to sprint";
    case Angle::kTrack:
      return "This track: " + names.track.value_or("");
    case Angle::kWithOther:
      return "With " + other_kind + " " + names.other.value_or("");
    case Angle::kLast90Days:
      return "Last 90 days";
  }
  return {};
}

std::vector<std::string> AnglePageLines(const AngleTable& table, const AnglePageNames& names,
                                        DayNumber today) {
  std::string kind(KindWord(names.kind));
  // Plain ASCII arithmetic, which holds because both kind words start with a lower-case letter.
  kind[0] = static_cast<char>(kind[0] - 'a' + 'A');
  std::vector<std::string> lines;
  // 64 columns and the five of "  to " leave 11 for the date within 80.
  lines.push_back(Padded(kind + " " + names.person, 64) + "  to " + FormatShortDate(today));
  lines.push_back(Padded("Angle", kLabelWidth) + " Starts  Wins  Win%  Top3%   Fig");
  for (const Angle angle : ShownAngles(names))
    lines.push_back(Padded(AngleLabel(angle, names), kLabelWidth) + FiguresText(table[angle]));
  return lines;
}

}  // namespace quorrel
