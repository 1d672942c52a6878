// --json parsed back and compared, field by field, with what the page shows
// for the same horse, race, person and day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/program_run.h"
#include "data/day_number.h"
#include "data/text_helpers.h"
#include "nlohmann/json.hpp"
#include "reports/figures.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using nlohmann::json;
using testing::Lines;
using testing::TempFolder;

// The tests share one database, written once before the first of them. They must only read it, or
// their results would depend on the order they run in.
class JsonOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    testing::RunnerDatabase().Write(folder_->Path());
  }
  static void TearDownTestSuite() { delete folder_; }
  // Standard error is left out of the captured text, so that json::parse gets the JSON alone. The
  // check is an EXPECT because an ASSERT cannot be used in a function that returns a value; after
  // a failure the output is still returned.
  static std::string Run(const std::string& arguments) {
    const testing::ProgramRun run =
        testing::Quorrel("--data " + folder_->Path() + " --today 2018-11-28 " + arguments, false);
    EXPECT_EQ(run.status, 0) << arguments;
    return run.out;
  }
  static TempFolder* folder_;
};
TempFolder* JsonOutput::folder_ = nullptr;

// Takes the fields by position from YYYY-MM-DD: "2018-08-25" gives 2018, 8 and 25. std::stoi reads
// base 10, so the leading zero of "08" does no harm.
DayNumber Day(const json& date) {
  const std::string text = date.get<std::string>();
  return static_cast<DayNumber>(DateToDay(
      {std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))}));
}

// The page's "LL.Q" text of a length figure.
std::string Margin(const json& lengths) {
  // MarginText takes quarter lengths, so 5.5 lengths become 22. Quarters are exact in a double and
  // the cast loses nothing. A null must not reach this function, because get<double> throws on it;
  // ChartMargin takes care of that case.
  return MarginText(static_cast<uint8_t>(lengths.get<double>() * 4));
}

TEST_F(JsonOutput, HorseFieldsAreThePagesFields) {
  const std::vector<std::string> page = Lines(Run("horse RUNNER"));
  const json horse = json::parse(Run("horse RUNNER --json"));
  // The rows below are taken by index, so a page of another length has to stop the test here.
  ASSERT_EQ(page.size(), 24u);
  EXPECT_EQ(page[2].substr(0, 3), ThreeDigitText(horse["days_since_last_race"]));
  // Nine characters are two for the age, one for the mark and six for RUNNER.
  EXPECT_EQ(page[2].substr(5, 9), RightAligned(horse["age"], 2) + horse["mark"].get<std::string>() +
                                      horse["name"].get<std::string>());
  // The trainer's name ends the row, and "new barn" is eight characters long. The page prints it
  // in lower case while the JSON keeps it as stored.
  EXPECT_EQ(page[2].substr(page[2].size() - 8),
            LowerCaseText(horse["trainer"]["name"].get<std::string>()));

  // The race rows of the page, newest first, are rows 6 and 7.
  const json& races = horse["races"];
  // The JSON lists all twelve races, though just the two newest are compared with rows of the
  // page.
  ASSERT_EQ(races.size(), 12u);
  for (std::size_t k = 0; k < 2; ++k) {
    const json& race = races[k];
    const std::string& row = page[6 + k];
    SCOPED_TRACE(row);
    EXPECT_EQ(row.substr(0, 3), ThreeDigitText(race["days_since_previous_race"]));
    // Thirteen characters: seven of date, a dash, two of race number and three of track
    // abbreviation.
    EXPECT_EQ(row.substr(4, 13), FormatShortDate(Day(race["date"])) + "-" +
                                     RightAligned(race["race_number"], 2) +
                                     race["track"]["abbreviation"].get<std::string>());
    // Both sides are fitted to four characters, so padding cannot make them differ.
    EXPECT_EQ(FitWidth(row.substr(18, 4), 4), FitWidth(race["condition"].get<std::string>(), 4));
    EXPECT_EQ(row.substr(23, 4), FurlongsText(race["distance"]["yards"]));
    EXPECT_EQ(row[27], race["surface"] == "turf" ? 'T' : ' ');
    EXPECT_EQ(row.substr(29, 2), RightAligned(race["finish"], 2));
    const bool winner = race["finish"] == 1;
    // The sign and the margin's four characters fill the five columns. A winner shows the margin
    // it won by, any other horse the lengths it was beaten by, and the JSON keeps the two under
    // separate keys.
    EXPECT_EQ(row.substr(31, 5), (winner ? "+" + Margin(race["winning_margin_lengths"])
                                         : "-" + Margin(race["beaten_lengths"])));
    // The figure is searched for in the whole row, so its column is not checked. The character
    // after it is part of the search: "~" on the second row, a blank on the first.
    EXPECT_NE(row.find(TwoDigitText(race["figures_on_page"]["race"]) + (k == 1 ? "~" : " ")),
              std::string::npos);
    // The day count is worked out again from the two dates, which ties three JSON values to each
    // other without the page.
    EXPECT_EQ(race["days_since_previous_race"].get<int>(),
              static_cast<uint16_t>(Day(race["date"]) - Day(race["previous_race"]["date"])));
    EXPECT_NE(row.find(LowerCaseText(race["jockey"]["name"].get<std::string>())),
              std::string::npos);
    EXPECT_EQ(TrimTrailingBlanks(row.substr(row.rfind(' ') + 1)), race["race_type"]);
  }
  // The report follows the chain as far as the database goes.
  EXPECT_EQ(races.back()["previous_race"], nullptr);
}

// A margin in lengths as the chart prints it: "  - " when not recorded.
std::string ChartMargin(const json& lengths) {
  // 255 is the value that MarginText prints as not recorded, so a null in the JSON is turned back
  // into it.
  return lengths.is_null() ? MarginText(255) : Margin(lengths);
}

// A race and a place as the chart's "last race" column prints them, or
// blanks around "-" when there is none.
std::string KeyText(const json& race, const json& place) {
  // Both forms are 15 characters wide: seven blanks on each side of the dash, or 13 for the race
  // and two for the place. The place is not read when the race is null, since get<int> would throw
  // on a null.
  if (race.is_null()) return std::string(7, ' ') + "-" + std::string(7, ' ');
  return FormatShortDate(Day(race["date"])) + "-" + RightAligned(race["race_number"], 2) +
         race["track"]["abbreviation"].get<std::string>() +
         FitWidth(std::to_string(place.get<int>()), 2);
}

// The name is cut to the width before it is padded, so a long name and a short one both fill the
// column exactly.
std::string PersonColumn(const json& person, std::size_t width) {
  return FitWidth(LowerCaseText(person["name"].get<std::string>()).substr(0, width), width);
}

// Every starter row of the chart, column by column, from the JSON alone.
TEST_F(JsonOutput, ChartRowsAreTheJsonLines) {
  for (const char* race : {"1", "2", "3", "7"}) {
    const std::string arguments = std::string("chart RUNNER --race ") + race;
    const std::vector<std::string> page = Lines(Run(arguments + " --raw"));
    const json chart = json::parse(Run(arguments + " --json"));
    const json& lines = chart["lines"];
    for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 14); ++i) {
      const json& line = lines[i];
      const std::string& row = page.at(9 + i);
      SCOPED_TRACE(row);
      EXPECT_EQ(row.substr(0, 15), KeyText(line["previous_race"], line["previous_place"]));
      // The 23 characters are two for the age, one for the mark and 20 for the name.
      EXPECT_EQ(row.substr(15, 23), RightAligned(line["horse"]["age"], 2) +
                                        line["horse"]["mark"].get<std::string>() +
                                        FitWidth(line["horse"]["name"].get<std::string>(), 20));
      // Column 40 holds the margin's sign: "+" on the winner's row, else "-".
      EXPECT_EQ(row.substr(36, 3),
                line["finish"].is_null() ? std::string("   ") : RightAligned(line["finish"], 3));
      // The plus sign depends on the row being the first and on there being a second one. A horse
      // alone in its race therefore has a minus and its beaten lengths, even though it stands
      // first.
      EXPECT_EQ(row.substr(39, 5), i == 0 && lines.size() > 1
                                       ? "+" + ChartMargin(line["winning_margin_lengths"])
                                       : "-" + ChartMargin(line["beaten_lengths"]));
      EXPECT_EQ(row.substr(44, 6), "  " + TwoDigitText(line["figure_on_page"]) + "  ");
      EXPECT_EQ(row.substr(50, 14), PersonColumn(line["trainer"], 14));
      EXPECT_EQ(row.substr(66, 14), PersonColumn(line["jockey"], 14));
    }
  }
}

// Every row of a trainer's and a jockey's page from the JSON alone.
TEST_F(JsonOutput, PersonRowsAreTheJsonHorses) {
  // The trainer and the jockey are looked up from RUNNER's own JSON, so both are sure to have at
  // least one horse to compare.
  const json runner = json::parse(Run("horse RUNNER --json"));
  for (const std::string kind : {"trainer", "jockey"}) {
    const std::string name = runner[kind]["name"].get<std::string>();
    const std::vector<std::string> page = Lines(Run(kind + " \"" + name + "\" --raw"));
    const json person = json::parse(Run(kind + " \"" + name + "\" --json"));
    const json& horses = person["horses"];
    ASSERT_FALSE(horses.empty());
    for (std::size_t k = 0; k < horses.size() && 1 + k < page.size(); ++k) {
      const json& horse = horses[k];
      // A trainer's page names each horse's jockey and a jockey's page its trainer, so the column
      // below takes the person of the other kind.
      const json& last = horse["last_race"];
      const std::string expected =
          RightAligned(horse["age"], 2) + horse["mark"].get<std::string>() + " " +
          FitWidth(horse["name"].get<std::string>(), 20) + "  " +
          PersonColumn(horse[kind == "trainer" ? "jockey" : "trainer"], 16) + "  " +
          FormatShortDate(Day(last["date"])) + "-" + RightAligned(last["race_number"], 2) +
          last["track"]["abbreviation"].get<std::string>() + " " +
          RightAligned(horse["last_place"], 2);
      // Trailing blanks are dropped on both sides, so only the visible text has to agree.
      EXPECT_EQ(TrimTrailingBlanks(page.at(1 + k)), TrimTrailingBlanks(expected));
    }
  }
}

// Every output is an object that begins with its format's version; a race
// is one object wherever it appears; a missing value is null, never absent.
TEST_F(JsonOutput, OneVersionedShapeForEachThing) {
  const json runner = json::parse(Run("horse RUNNER --json"));
  const std::string trainer = runner["trainer"]["name"], jockey = runner["jockey"]["name"];
  for (const std::string& command : std::vector<std::string>{
           "horse RUNNER", "chart RUNNER", "chart --date 2018-08-25 --track Saratoga --race 7",
           "trainer \"" + trainer + "\"", "jockey \"" + jockey + "\" --record", "days",
           "tracks 2018-08-25", "races 2018-08-25 Sar", "horses R", "trainers A", "jockeys A",
           "check", "notice"}) {
    // The ordered type keeps the keys as they were written. The plain json type sorts them, and
    // then begin() would give the alphabetically first key, whatever the program wrote first.
    const nlohmann::ordered_json output = nlohmann::ordered_json::parse(Run(command + " --json"));
    ASSERT_TRUE(output.is_object()) << command;
    EXPECT_EQ(output.begin().key(), "format") << command;
    EXPECT_EQ(output["format"], 1) << command;
  }

  // The horse's last race, a card's race and a chart begin with the same race object.
  const auto race_object = [](const json& race) {
    // Keeps just the three keys that identify a race, so that objects with further fields can be
    // compared with a bare one.
    return json{
        {"date", race["date"]}, {"track", race["track"]}, {"race_number", race["race_number"]}};
  };
  const json last = runner["last_race"];
  // Exactly three keys, because the comparisons below set this object against what race_object
  // returns; one key more would make them all fail.
  ASSERT_EQ(last.size(), 3u);
  // The date and the track name from one output are given to another command as they stand, which
  // shows that the JSON values are valid arguments.
  const json card = json::parse(Run("races " + last["date"].get<std::string>() + " " +
                                    last["track"]["name"].get<std::string>() + " --json"));
  EXPECT_EQ(card["track"], last["track"]);
  bool listed = false;
  for (const json& race : card["races"]) listed = listed || race_object(race) == last;
  EXPECT_TRUE(listed) << card.dump();
  EXPECT_EQ(race_object(runner["races"][0]), last);
  // The second race in the list must be the one that the newest names as its previous race, so the
  // list and the links agree.
  EXPECT_EQ(race_object(runner["races"][1]), runner["races"][0]["previous_race"]);
  EXPECT_EQ(race_object(json::parse(Run("chart RUNNER --json"))), last);

  // Every race of the horse has the same keys, its oldest with null for no previous race.
  for (const json& race : runner["races"]) {
    EXPECT_EQ(race.size(), runner["races"][0].size());
    EXPECT_TRUE(race.contains("winning_margin_lengths"));
  }
  EXPECT_TRUE(runner["races"].back()["previous_place"].is_null());
  const json chart = json::parse(Run("chart RUNNER --race 2 --json"));
  // The key is asked for on the losers' lines too, where there is no winning margin to tell.
  for (const json& line : chart["lines"]) EXPECT_TRUE(line.contains("winning_margin_lengths"));
}

// The expected values are written out here instead of being read from the page, so an error that
// page and JSON share would still be found.
TEST_F(JsonOutput, ChartLinesAreTheChartsStarters) {
  const json chart = json::parse(Run("chart RUNNER --race 2 --json"));
  EXPECT_EQ(chart["date"], "2018-07-27");
  EXPECT_EQ(chart["track"]["name"], "Aqueduct");
  EXPECT_EQ(chart["race_number"], 3);
  ASSERT_EQ(chart["lines"].size(), 4u);
  // Lines stand in order of finish and count from 0, so index 3 is fourth place.
  EXPECT_EQ(chart["lines"][3]["horse"]["name"], "RUNNER");
  EXPECT_EQ(chart["lines"][3]["place"], 4);
  // 5.5 is exact in binary, so plain equality is enough.
  EXPECT_EQ(chart["lines"][3]["beaten_lengths"], 5.5);
  EXPECT_EQ(chart["lines"][3]["jockey"]["name"], "STONE BOB");
  // A step along the card describes the race the chart then shows.
  EXPECT_EQ(json::parse(Run("chart RUNNER --race 2 --card next --json"))["race_number"], 4);
}

TEST_F(JsonOutput, PersonsDaysAndTracks) {
  // The lower-case beginning of the name is enough to find NEW BARN, and the JSON gives the full
  // name as stored.
  const json trainer = json::parse(Run("trainer new --json"));
  EXPECT_EQ(trainer["kind"], "trainer");
  EXPECT_EQ(trainer["name"], "NEW BARN");
  ASSERT_EQ(trainer["horses"].size(), 1u);
  EXPECT_EQ(trainer["horses"][0]["name"], "RUNNER");
  EXPECT_EQ(trainer["horses"][0]["last_race"]["date"], "2018-08-25");
  EXPECT_EQ(trainer["horses"][0]["last_race"]["track"]["abbreviation"], "Sar");

  const std::vector<std::string> days = Lines(Run("days"));
  const json days_json = json::parse(Run("days --json"))["days"];
  // The counts are compared in full, but only the first and the last date are. Both ends together
  // also show that the JSON lists the days in the page's order and not reversed.
  ASSERT_EQ(days_json.size(), days.size());
  EXPECT_EQ(FormatLongDate(Day(days_json.front()["date"])), days.front());
  EXPECT_EQ(FormatLongDate(Day(days_json.back()["date"])), days.back());

  const json tracks = json::parse(Run("tracks 2018-08-25 --json"));
  EXPECT_EQ(tracks["date"], "2018-08-25");
  ASSERT_EQ(tracks["tracks"].size(), 1u);
  EXPECT_EQ(tracks["tracks"][0]["name"], "Saratoga");
}

}  // namespace
}  // namespace quorrel
