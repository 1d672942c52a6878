// trainer and jockey with --angles: the angle table as text, CSV and JSON,
// with the angles of --track and --with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/holloway_barn.h"
#include "cli/program_run.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "nlohmann/json.hpp"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::Lines;
using testing::ProgramRun;
using testing::TempFolder;

// Trainer 5's four starts in the barn, all at track 3 with jockey 7:
//   ABLE     T-100 debut, third, no figure, dirt sprint; T-10 back from 90
//            days, won, ## 27
//   MOVER    T-300 won for trainer 6; T-89 first for trainer 5, back from
//            211 days, dirt sprint to turf route, second, ## 25
//   OLD WIN  T-90 debut, won on turf, ## 20
class AngleOptions : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share one written database and must
  // leave it as it is.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    testing::HollowayBarn().Write(folder_->Path());
  }
  static void TearDownTestSuite() { delete folder_; }
  // The fixed day keeps the rows counted in days from moving with the clock. Standard error is
  // captured with the output, which the error test below relies on.
  static ProgramRun Run(const std::string& arguments) {
    return testing::Quorrel("--data " + folder_->Path() + " --today 2025-12-05 " + arguments);
  }
  static TempFolder* folder_;
};
TempFolder* AngleOptions::folder_ = nullptr;

// The figures follow from the four starts above. All starts averages only those with a figure, (27
// + 25 + 20) / 3 = 24. MOVER, away 300 - 89 = 211 days, is the one start in the 180-day row. The
// last 90 days take in T-10 and T-89 but not T-90, so 2 starts and (27 + 25) / 2 = 26.
TEST_F(AngleOptions, TextShowsEveryAngleAndTheChosenOnesWhenAsked) {
  // Read from the track table and padded below to 34 characters, so that the label with its
  // 12-character beginning takes 46 whatever the abbreviation's length.
  const std::string track = TrimTrailingBlanks(TrackAbbrev(3));
  const ProgramRun run = Run("trainer holloway --angles --track 3 --with silva");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{
                "Trainer HOLLOWAY MARGARET                                         to 05Dec25",
                "Angle                                          Starts  Wins  Win%  Top3%   Fig",
                "All starts                                          4     2   50%   100%    24",
                "Debut                                               2     1   50%   100%    20",
                "First with this trainer                             1     0    0%   100%    25",
                "Back from 45-179 days                               1     1  100%   100%    27",
                "Back from 180 days or more                          1     0    0%   100%    25",
                "Second start back                                  --    --    --     --    --",
                "Dirt to turf                                        1     0    0%   100%    25",
                "Turf to dirt                                       --    --    --     --    --",
                "Sprint to route                                     1     0    0%   100%    25",
                "Route to sprint                                    --    --    --     --    --",
                "This track: " + track + std::string(34 - track.size(), ' ') +
                    "      4     2   50%   100%    24",
                "With jockey SILVA ANA                               4     2   50%   100%    24",
                "Last 90 days                                        2     1   50%   100%    26",
            }));
  // Without --track and --with the table has no chosen row's angles.
  const std::vector<std::string> plain = Lines(Run("trainer holloway --angles").out);
  // Two heading lines and 11 angles: the 15 lines above less the track and jockey rows. The
  // assertion also keeps back() from being called on an empty list.
  ASSERT_EQ(plain.size(), 13u);
  EXPECT_EQ(plain.back().substr(0, 12), "Last 90 days");
}

TEST_F(AngleOptions, CsvAndJsonGiveTheFiguresAsNumbersAndEmptyWhereNone) {
  const ProgramRun csv = Run("jockey silva --angles --csv");
  ASSERT_EQ(csv.status, 0) << csv.out;
  const std::vector<std::string> rows = Lines(csv.out);
  // The header and 11 angles, as neither --track nor --with is given.
  ASSERT_EQ(rows.size(), 12u);
  // CSV lines end in CR LF and Lines splits at the LF, so the CR stays on each row.
  EXPECT_EQ(rows[0], "angle,label,starts,wins,win_percent,top3_percent,average_figure\r");
  EXPECT_EQ(rows[1], "all,All starts,5,3,60,100,23\r");
  // With no starts the counts are 0 but the percentages and the figure are empty, so a reader
  // can't take them for a real 0%.
  EXPECT_EQ(rows[6], "second_back,Second start back,0,0,,,\r");

  const ProgramRun json = Run("trainer holloway --angles --json --with silva");
  ASSERT_EQ(json.status, 0) << json.out;
  const nlohmann::json table = nlohmann::json::parse(json.out);
  EXPECT_EQ(table["name"], "HOLLOWAY MARGARET");
  EXPECT_EQ(table["today"], "2025-12-05");
  EXPECT_TRUE(table["track"].is_null());
  EXPECT_EQ(table["with"]["name"], "SILVA ANA");
  EXPECT_EQ(table["with"]["number"], 7);
  // The 11 standard angles and the one for --with; no --track, so no track row.
  ASSERT_EQ(table["angles"].size(), 12u);
  // Comparing parsed values ignores key order and spacing, but a missing or extra key still fails.
  EXPECT_EQ(table["angles"][0],
            nlohmann::json::parse(R"({"angle": "all", "starts": 4, "wins": 2, "win_percent": 50,
                                      "top3_percent": 100, "average_figure": 24})"));
  EXPECT_EQ(table["angles"][5],
            nlohmann::json::parse(R"({"angle": "second_back", "starts": 0, "wins": 0,
                                      "win_percent": null, "top3_percent": null,
                                      "average_figure": null})"));
  // The chosen person's row stands after the ten angles from all to route to sprint and before the
  // last 90 days.
  EXPECT_EQ(table["angles"][10]["angle"], "with_other");
}

// An unknown track is bad usage, status 2, while a name nobody has is status 1. --with searches
// the other kind of person: jockeys for a trainer, trainers for a jockey.
TEST_F(AngleOptions, ATrackOrPersonNotThereIsAnError) {
  const struct {
    const char* arguments;
    int status;
    const char* message;
  } cases[] = {
      {"trainer holloway --angles --track Zzz", 2, "quorrel: no track \"Zzz\""},
      {"trainer holloway --angles --with nobody", 1,
       "quorrel: no jockey name begins with \"nobody\""},
      {"jockey silva --angles --with nobody", 1, "quorrel: no trainer name begins with \"nobody\""},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    // The message must be the whole output, so no part of a table may come before it.
    EXPECT_EQ(Lines(run.out), std::vector<std::string>{c.message}) << c.arguments;
  }
  EXPECT_NE(Run("trainer holloway --track 3").status, 0);  // --track needs --angles
}

}  // namespace
}  // namespace quorrel
