/*
 * Registers the report commands, whose callbacks open a session, do their work and print either
 * text rows or JSON. For a horse page or a chart, the report code draws into the session's page
 * and leaves the races it met in the navigation state; the callback then prints the screen rows or
 * builds the JSON from that state, so drawing has to succeed first. The chart of a horse's race
 * begins by running the horse report for that reason. The days and tracks commands draw no page
 * and read the list of race days the session loaded.
 */
#include "cli/report_commands.h"

#include <iostream>
#include <memory>

#include "cli/card_commands.h"
#include "cli/json_records.h"
#include "cli/race_arguments.h"
#include "cli/report_session.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "reports/code_page_437.h"
#include "reports/race_chart.h"
#include "reports/startup_notice.h"

namespace quorrel {
namespace {

// The parser writes through this reference later, so the flag must outlive this call. Callers pass
// one that lives in a shared object which their callback also holds.
void AddJsonFlag(CLI::App& command, bool& json) {
  command.add_flag("--json", json, "print the decoded records behind the page as JSON");
}

// Shared by the horse and chart commands; the horse command reads only the name, the view and the
// JSON flag.
struct HorseArguments {
  bool json = false;
  std::string name;
  int view = 0;
  int race = 1;
  // The steps in the order given, each "prev" or "next", taken after the first chart is drawn.
  std::vector<std::string> card;
  std::string date;  // with track: a race of a card instead of a horse's
  std::string track;
};

// Runs the horse report as the name entry does; false (with the reason on
// standard error) when no horse was drawn.
bool ReportHorse(ReportSession& session, const std::string& name) {
  // The argument goes through the same typing step as the entry field, and the search uses what
  // came out of it, not the raw text. If nothing is left there is no search; a notice alone is
  // printed and the search goes on.
  const TypedName typed = TypeIntoNameEntry(name);
  if (typed.typed.empty()) {
    std::cerr << "quorrel: no horse name in \"" << name << "\"\n";
    return false;
  }
  if (const std::string notice = NameEntryNotice(typed); !notice.empty())
    std::cerr << notice << '\n';
  CommandLineHooks hooks(session.db.horses, typed.typed);
  ReportContext context = session.Context();
  return RunHorseReport(context, typed.typed, hooks);
}

void AddNotice(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command =
      app.add_subcommand("notice", "the start-up notice as the report screen shows it");
  auto json = std::make_shared<bool>(false);
  AddJsonFlag(*command, *json);
  command->callback([&options, &exit_code, json] {
    ReportSession session(options);
    const auto lines = StartupNotice(session.loaded.LastChartDateText);
    exit_code = 0;
    if (*json) {
      // The JSON lines are trimmed and converted to UTF-8, whereas the text output hands the lines
      // to PrintRows as they are.
      Json rows = Json::array();
      for (const std::string& line : lines) rows.push_back(Cp437ToUtf8(TrimTrailingBlanks(line)));
      PrintJson({{"last_race_day", IsoDateText(session.loaded.LastChartDay)},
                 {"lines", std::move(rows)}});
      return;
    }
    PrintRows({lines.begin(), lines.end()}, options.raw);
  });
}

void AddHorse(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command = app.add_subcommand("horse", "a horse's past-performance page");
  auto arguments = std::make_shared<HorseArguments>();
  command->add_option("NAME", arguments->name, "the horse's name, as typed into the name entry")
      ->required();
  command
      ->add_option("--view", arguments->view,
                   "figure view: 0 the figure graph, 1 figures A, B and C beside a narrow "
                   "graph, 2 the figure on an inverted 0-120 scale, 3 on an inverted 0-240 "
                   "scale (docs/READING_THE_PAGES.md)")
      ->check(CLI::Range(0, 3))
      ->capture_default_str();
  AddJsonFlag(*command, arguments->json);
  command->callback([&options, &exit_code, arguments] {
    ReportSession session(options, /*race_days=*/false);
    RefuseTodayBeforeLastRace(options, session.loaded);
    // Has to be set before ReportHorse runs, since the page is drawn there and only printed
    // afterwards.
    session.nav.FigureViewMode = arguments->view;
    exit_code = ReportHorse(session, arguments->name) ? 0 : 1;
    if (exit_code != 0) return;
    if (!arguments->json) {
      PrintRows(session.page.ScreenRows(), options.raw);
      return;
    }
    const NavigationState& nav = session.nav;
    const auto count = static_cast<std::size_t>(nav.HorseRaceCount);
    PrintJson(HorseJson(session.db, session.loaded, nav.HorseRaceLines[0],
                        {nav.HorseRaceKeys.begin() + 1, nav.HorseRaceKeys.begin() + count + 2},
                        {nav.HorseRaceLines.begin() + 1, nav.HorseRaceLines.begin() + count + 1}));
  });
}

// The chart of the horse's race --race K; false, with the reason on standard
// error, when none was drawn.
bool ChartOfHorse(ReportSession& session, const HorseArguments& arguments) {
  if (!ReportHorse(session, arguments.name)) return false;
  // The option check could only hold --race to the number of races the program follows; how many
  // this horse has is known once its report has run. Past this test the index is between 1 and
  // that count.
  if (arguments.race > session.nav.HorseRaceCount) {
    std::cerr << "quorrel: the horse has " << session.nav.HorseRaceCount
              << (session.nav.HorseRaceCount == 1 ? " race" : " races") << " in the database\n";
    return false;
  }
  session.nav.ChartRaceIndex = static_cast<uint16_t>(arguments.race);
  ReportContext context = session.Context();
  if (!ShowRaceChart(context)) {
    std::cerr << "quorrel: that race is not one of the database's days up to today\n";
    return false;
  }
  return true;
}

// The chart of race --race N of the card of --date and --track, drawn as the
// chart browser draws a race.
bool ChartOfCardRace(ReportSession& session, const HorseArguments& arguments) {
  const std::optional<NamedCard> card =
      FindNamedCard(session.db.charts, arguments.date, arguments.track);
  if (!card) return false;
  const std::optional<ChartMapEntry> race = FindNamedRace(*card, arguments.race);
  if (!race) return false;
  ReportContext context = session.Context();
  // The chart is asked for by the record that comes right after the race's header record.
  if (!ShowChartOfRace(context, race->HeaderRecord + 1)) {
    std::cerr << "quorrel: that race is not one of the database's days up to today\n";
    return false;
  }
  return true;
}

void AddChart(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command =
      app.add_subcommand("chart", "the chart of one of a horse's races, or of a card's");
  auto arguments = std::make_shared<HorseArguments>();
  CLI::Option* name =
      command->add_option("NAME", arguments->name, "the horse's name (or --date and --track)");
  command
      ->add_option("--race", arguments->race,
                   "the horse's K-th most recent race; with --date, the race number")
      ->type_name("K")
      ->check(CLI::Range(1, NavigationState::kFollowedRaces))
      ->capture_default_str();
  CLI::Option* date =
      command
          ->add_option("--date", arguments->date,
                       "a race of this day's card instead of a horse's (or the day as days "
                       "prints it)")
          ->type_name("YYYY-MM-DD")
          ->check(RaceDayCheck)
          ->excludes(name);
  CLI::Option* track = command
                           ->add_option("--track", arguments->track,
                                        "the card's track: its name as tracks prints it, its "
                                        "abbreviation or its number")
                           ->needs(date);
  // Date and track need each other and the date excludes NAME, so the callback can tell a card's
  // race from a horse's by the date alone.
  date->needs(track);
  // expected(1) stops one --card from taking the words after it, and TakeAll gathers repeated
  // ones: "--card next --card next" makes two steps.
  command->add_option("--card", arguments->card, "a step to the previous or next race of the card")
      ->check(CLI::IsMember({"prev", "next"}))
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  AddJsonFlag(*command, arguments->json);
  command->callback([&options, &exit_code, arguments] {
    const bool by_card = !arguments->date.empty();
    // NAME cannot be marked as required, because --date and --track may stand in for it, so its
    // absence is reported here in the parser's own way.
    if (!by_card && arguments->name.empty()) throw CLI::RequiredError("NAME");
    ReportSession session(options, /*race_days=*/false);
    RefuseTodayBeforeLastRace(options, session.loaded);
    // Failure is set in advance, so the early returns below leave 1; only a drawn chart with all
    // its steps done reaches the 0.
    exit_code = 1;
    if (!(by_card ? ChartOfCardRace(session, *arguments) : ChartOfHorse(session, *arguments)))
      return;
    // Both ways of drawing leave their state in the session, so the steps go on from the drawn
    // race in the same manner for either.
    ReportContext context = session.Context();
    // A step past either end of the card fails, so that a loop stepping until
    // the tool fails ends on the card's last (or first) race.
    for (const std::string& step : arguments->card) {
      const bool next = step == "next";
      if (!(next ? ShowNextRaceOfCard(context) : ShowPreviousRaceOfCard(context))) {
        std::cerr << "quorrel: no " << (next ? "next" : "previous") << " race on that card\n";
        return;
      }
    }
    exit_code = 0;
    if (!arguments->json) {
      PrintRows(session.page.ScreenRows(), options.raw);
      return;
    }
    // Slot 0 holds the race the chart drew last.
    const RaceSearch drawn = session.db.charts.FindRace(session.nav.HorseRaceKeys[0]);
    // The race is found again by its key because the steps may have moved on from the one first
    // asked for.
    if (drawn.found) PrintJson(RaceChartJson(session.db, drawn.line));
  });
}

void AddDays(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command =
      app.add_subcommand("days", "the race days of the chart browser, newest first");
  auto json = std::make_shared<bool>(false);
  AddJsonFlag(*command, *json);
  command->callback([&options, &exit_code, json] {
    // The listing comes from the session's race days, so they are not switched off here as the
    // horse and chart commands do.
    ReportSession session(options);
    exit_code = 0;
    if (*json) {
      PrintJson({{"days", RaceDaysJson(session.loaded.RaceDays)}});
      return;
    }
    std::vector<std::string> rows;
    for (const RaceDay& entry : session.loaded.RaceDays) rows.push_back(FormatLongDate(entry.day));
    PrintRows(rows, options.raw);
  });
}

void AddTracks(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command = app.add_subcommand("tracks", "the tracks the chart browser lists for a day");
  auto date = std::make_shared<std::string>();
  command->add_option("DATE", *date, "the race day, or the day as days prints it")
      ->type_name("YYYY-MM-DD")
      ->required()
      ->check(RaceDayCheck);
  auto json = std::make_shared<bool>(false);
  AddJsonFlag(*command, *json);
  command->callback([&options, &exit_code, date, json] {
    DayNumber day = 0;
    // The option check discarded the day it parsed, so the text is parsed again for its number,
    // before the session is opened.
    if (!ParseRaceDay(*date, day)) throw CLI::ValidationError("DATE", "not a date: " + *date);
    ReportSession session(options);
    // A day whose races stand in both sections has two entries; list all its tracks.
    RaceDay tracks{day, {}};
    bool found = false;
    for (const RaceDay& entry : session.loaded.RaceDays) {
      // The loop does not stop at the first match, as the day's other entry may come later. The
      // tracks are joined as a set, so one that stands in both entries counts once.
      if (entry.day != day) continue;
      tracks.tracks |= entry.tracks;
      found = true;
    }
    if (!found) {
      std::cerr << "quorrel: no races on " << FormatLongDate(day) << '\n';
      exit_code = 1;
      return;
    }
    exit_code = 0;
    if (*json) {
      // RaceDaysJson builds a list, so the merged day is wrapped as a list of one and its single
      // element taken. The output then has the shape of one entry of the days command.
      PrintJson(RaceDaysJson({tracks}).front());
      return;
    }
    // Each name with the abbreviation the pages print, both of which races takes.
    std::vector<std::string> rows;
    for (const int code : TrackCodesOfDay(tracks))
      rows.push_back(TrackName(code) + "  " + TrackAbbrev(code));
    PrintRows(rows, options.raw);
  });
}

}  // namespace

void AddReportCommands(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  AddNotice(app, options, exit_code);
  AddHorse(app, options, exit_code);
  AddChart(app, options, exit_code);
  AddDays(app, options, exit_code);
  AddTracks(app, options, exit_code);
  AddRacesCommand(app, options, exit_code);
}

}  // namespace quorrel
