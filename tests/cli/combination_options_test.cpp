// trainer and jockey with --only, --record and --csv: the browser's boxes,
// its record line and its Save List on the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/holloway_barn.h"
#include "cli/program_run.h"
#include "data/day_number.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "nlohmann/json.hpp"
#include "reports/combination_record.h"
#include "session/combination_browser.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"

namespace quorrel {
namespace {

using testing::Lines;
using testing::ProgramRun;
using testing::TempFolder;

constexpr DayNumber kToday = testing::kBarnToday;
constexpr uint16_t kTrainer = testing::kBarnTrainer;
const int kYear = DayToDate(kToday).year;

std::string IsoDate(DayNumber day) {
  const CalendarDate d = DayToDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// Trainer 5's barn: ABLE (5, a colt, dirt), MOVER (2, a filly, turf, a win
// with trainer 6 before), UNRACED (3, a colt) and OLD WIN (2, a colt, turf).
// The 2-year-olds on turf: MOVER second on today - 89 (## 25) and OLD WIN
// won on today - 90 (## 20): 2 starts, 1 win, both in the first three, an
// average figure of 22.5, so 23; in the 90 days only MOVER's race.
class CombinationOptions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    testing::HollowayBarn().Write(folder_->Path());
  }
  static void TearDownTestSuite() { delete folder_; }
  static ProgramRun Run(const std::string& arguments) {
    return testing::Quorrel(
        "--data " + folder_->Path() + " --today " + IsoDate(kToday) + " " + arguments, false);
  }
  static TempFolder* folder_;
};
TempFolder* CombinationOptions::folder_ = nullptr;

TEST_F(CombinationOptions, OnlyKeepsTheRowsOfTheBoxesAndRecordFollowsThem) {
  const ProgramRun all = Run("trainer holloway");
  ASSERT_EQ(all.status, 0);
  const std::vector<std::string> rows = Lines(all.out);
  ASSERT_EQ(rows.size(), 5u);

  const ProgramRun turf = Run("trainer holloway --only turf,2yo --record");
  ASSERT_EQ(turf.status, 0);
  EXPECT_EQ(
      Lines(turf.out),
      (std::vector<std::string>{
          rows[0], rows[2], rows[4],
          "Record 2 st 1 w 50% 2 top3 100% fig 23 | 90 days 1 st 0 w 0% 1 top3 100% fig 25"}));
  // The words of one group widen; repeated --only words add up.
  EXPECT_EQ(Lines(Run("trainer holloway --only maiden --only 1win").out), rows);
  EXPECT_EQ(Lines(Run("trainer holloway --only maiden").out),
            (std::vector<std::string>{rows[0], rows[3]}));
  EXPECT_EQ(Lines(Run("trainer holloway --only fillies,long,open").out),
            (std::vector<std::string>{rows[0]}));  // MOVER's race was a claiming race
}

TEST_F(CombinationOptions, CsvPrintsWhatSaveListWrites) {
  const std::string track = TrimTrailingBlanks(TrackAbbrev(3));
  const ProgramRun csv = Run("trainer holloway --only 2yo,3yo --csv");
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            "age,sex,horse,jockey,last_race,race,track,finish,trainer_starts,trainer_wins\r\n"
            "2,^,MOVER,silva ana," +
                IsoDate(kToday - 89) + ",2," + track +
                ",2,1,0\r\n"
                "3,+,UNRACED,,,,,,0,0\r\n"
                "2,+,OLD WIN,silva ana," +
                IsoDate(kToday - 90) + ",3," + track + ",1,1,1\r\n");
  const ProgramRun jockey = Run("jockey silva --csv --sort horse");
  ASSERT_EQ(jockey.status, 0);
  const std::vector<std::string> lines = Lines(jockey.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "age,sex,horse,trainer,last_race,race,track,finish,jockey_starts,jockey_wins\r");
  EXPECT_EQ(lines[1],
            "5,+,ABLE,holloway margare," + IsoDate(kToday - 10) + ",1," + track + ",1,2,1\r");
}

TEST_F(CombinationOptions, TheCommandLineGivesTheBrowsersRowsRecordAndList) {
  Database db;
  db.OpenAll(folder_->Path());
  CombinationList rows = BuildCombinationRows(db, db.trainers.ReadBarn(kTrainer),
                                              ComboPartner::kJockey, static_cast<uint16_t>(kYear));
  std::vector<ComboChain> chains =
      WalkComboChains(db.charts, rows, {PersonKind::kTrainer, kTrainer}, kToday);
  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  browser.Show(PersonKind::kTrainer, "HOLLOWAY MARGARET", rows, chains, 0xFFFFFF);
  browser.BoxClick(ComboBox::kTurf, true);
  browser.BoxClick(ComboBox::kDirt, true);
  browser.BoxClick(ComboBox::kColts, true);
  browser.RadioSortClick(0);
  ASSERT_EQ(browser.Rows().size(), 2u);
  std::vector<std::string> shown = {"Trainer =  HOLLOWAY MARGARET"};
  for (const CombinationEntry& row : browser.Rows()) shown.push_back(TrimTrailingBlanks(row.Text));
  shown.push_back(browser.RecordLine());
  EXPECT_EQ(Lines(Run("trainer holloway --only turf,dirt,colts --sort horse --record").out), shown);
  EXPECT_EQ(Run("trainer holloway --only turf,dirt,colts --sort horse --csv").out,
            browser.SaveListText());
}

// The record line's figures as JSON numbers and as a CSV table after the rows.
TEST_F(CombinationOptions, RecordGoesWithJsonAndCsv) {
  const nlohmann::ordered_json person =
      nlohmann::ordered_json::parse(Run("trainer holloway --only turf,2yo --record --json").out);
  EXPECT_EQ(person["record"].dump(),
            "{\"all\":{\"starts\":2,\"wins\":1,\"win_percent\":50,\"top_three\":2,"
            "\"top_three_percent\":100,\"figure\":23},\"recent\":{\"starts\":1,\"wins\":0,"
            "\"win_percent\":0,\"top_three\":1,\"top_three_percent\":100,\"figure\":25},"
            "\"recent_days\":90}");
  // No starts: no percentages and no figure, as the line's "--".
  const nlohmann::ordered_json unraced =
      nlohmann::ordered_json::parse(Run("trainer holloway --only 3yo --record --json").out);
  EXPECT_EQ(unraced["record"]["all"].dump(),
            "{\"starts\":0,\"wins\":0,\"win_percent\":null,\"top_three\":0,"
            "\"top_three_percent\":null,\"figure\":null}");
  EXPECT_TRUE(
      nlohmann::ordered_json::parse(Run("trainer holloway --json").out)["record"].is_null());

  const std::string rows = Run("trainer holloway --only turf,2yo --csv").out;
  EXPECT_EQ(Run("trainer holloway --only turf,2yo --csv --record").out,
            rows +
                "\r\n"
                "period,starts,wins,win_percent,top_three,top_three_percent,figure\r\n"
                "all,2,1,50,2,100,23\r\n"
                "90 days,1,0,0,1,100,25\r\n");
}

TEST_F(CombinationOptions, BadWordsAndMixedOutputsAreRefused) {
  EXPECT_EQ(Run("trainer holloway --only turf,grass").status, 2);
  EXPECT_EQ(Run("trainer holloway --only track").status, 2);  // needs a row to compare with
  EXPECT_EQ(Run("trainer holloway --csv --json").status, 2);
}

}  // namespace
}  // namespace quorrel
