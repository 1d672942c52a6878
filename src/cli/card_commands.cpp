/*
 * Turns a typed date and track into that day's card of races, finds one race on it, and adds the
 * races command that prints the card as rows or JSON. A lookup that finds nothing writes its
 * reason to standard error and returns nullopt, so callers only have to stop. A date that cannot
 * be parsed throws instead.
 */
#include "cli/card_commands.h"

#include <iostream>
#include <memory>

#include "cli/json_records.h"
#include "cli/race_arguments.h"
#include "cli/report_session.h"
#include "data/card_search.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "reports/race_list.h"

namespace quorrel {
namespace {

// races prints each row at the 26 columns it has always printed, the width
// the browser's race list once had.
constexpr std::size_t kRacesColumns = 26;

std::string TrackAndDay(int track, DayNumber day) {
  return TrimTrailingBlanks(TrackName(track)) + " on " + FormatLongDate(day);
}

// Whether any track raced on `day`: a card search per track code, each a
// bounded search of both sections.
bool AnyRaceOn(const ChartFile& charts, DayNumber day) {
  // Stops at the first code with a race, so only a day without any racing costs all kTrackCount
  // searches.
  for (int code = 0; code < kTrackCount; ++code)
    if (!FindRacesOfCard(charts, day, code).empty()) return true;
  return false;
}

}  // namespace

std::optional<NamedCard> FindNamedCard(const ChartFile& charts, const std::string& date,
                                       const std::string& track) {
  DayNumber day = 0;
  if (!ParseRaceDay(date, day)) throw CLI::ValidationError("DATE", "not a date: " + date);
  // The test below is for presence, not value, so track number 0 is accepted.
  const std::optional<int> code = ParseTrack(track);
  if (!code) {
    std::cerr << "quorrel: no track \"" << track
              << "\"; name it as tracks prints it (Belmont Park), by its abbreviation (Bel) "
                 "or by its number 0-127\n";
    return std::nullopt;
  }
  NamedCard card{day, *code, FindRacesOfCard(charts, day, *code)};
  if (!card.races.empty()) return card;
  // The sweep over the tracks runs only once the card has come back empty, to tell a wrong track
  // from a day without racing.
  if (AnyRaceOn(charts, day))
    std::cerr << "quorrel: no races at " << TrackAndDay(*code, day) << '\n';
  else
    std::cerr << "quorrel: no races on " << FormatLongDate(day) << '\n';
  return std::nullopt;
}

std::optional<ChartMapEntry> FindNamedRace(const NamedCard& card, int number) {
  // The race number sits in bits 5 to 8 of the key's word: 293 >> 5 is 9, and 9 & 15 is 9, so race
  // 9. The mask yields 0 to 15, so a number outside that range matches no entry.
  for (const ChartMapEntry& entry : card.races)
    if (((entry.RaceKey.Word() >> 5) & 15) == number) return entry;
  std::cerr << "quorrel: no race " << number << " at " << TrackAndDay(card.track, card.day) << '\n';
  return std::nullopt;
}

void AddRacesCommand(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command =
      app.add_subcommand("races", "the races the chart browser lists for a day and track");
  // The callback runs after this function has returned, so it shares ownership of the parsed
  // values. The options and exit_code are captured by reference and must outlive the parsing.
  auto date = std::make_shared<std::string>();
  auto track = std::make_shared<std::string>();
  command->add_option("DATE", *date, "the race day, or the day as days prints it")
      ->type_name("YYYY-MM-DD")
      ->required()
      ->check(RaceDayCheck);
  command
      ->add_option("TRACK", *track,
                   "the track: its name as tracks prints it, its abbreviation or its number")
      ->required();
  auto json = std::make_shared<bool>(false);
  command->add_flag("--json", *json, "print the races with their records' fields as JSON");
  command->callback([&options, &exit_code, date, track, json] {
    ReportSession session(options, /*race_days=*/false);
    // Set before the lookup, so that the early return below leaves a failure status; 0 replaces it
    // only once the list has been made.
    exit_code = 1;
    const std::optional<NamedCard> card = FindNamedCard(session.db.charts, *date, *track);
    if (!card) return;
    const std::vector<RaceListRow> list = RaceListOfCard(session.db, card->day, card->track);
    exit_code = 0;
    if (*json) {
      PrintJson(RaceListJson(session.db, card->day, card->track, list));
      return;
    }
    std::vector<std::string> rows;
    // Cuts longer rows and leaves shorter ones whole, as substr stops at the end of the text. The
    // JSON form gets the uncut list.
    for (const RaceListRow& row : list) rows.push_back(row.text.substr(0, kRacesColumns));
    PrintRows(rows, options.raw);
  });
}

}  // namespace quorrel
