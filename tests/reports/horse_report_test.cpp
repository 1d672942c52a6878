/*
 * Runs the horse report against a small racing database and checks the drawn page, the navigation
 * state and the viewing history it leaves behind. Report sends a name through RunHorseReport; page
 * and state land in the shared fixture, while scripted hooks answer pick list requests and keep
 * the history. Expected rows are laid out by column, and a later text overwrites an earlier one,
 * so the order of the At calls matters. Calls within one test share page, state and hooks, and
 * some tests depend on what an earlier call left.
 */
#include "reports/horse_report.h"

#include <gtest/gtest.h>

#include "data/text_helpers.h"
#include "report_fixture.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::ExpectedRow;
using testing::kToday;
using testing::PageFixture;
using testing::RunnerDatabase;
using testing::ScriptedHooks;

const std::string kBox(1, '\xB3');

// RaceRef(95, " 7Sar") gives the date 95 days before kToday, a hyphen, then the race and track
// text unchanged.
std::string RaceRef(int days_ago, const std::string& race_and_track) {
  return FormatShortDate(static_cast<DayNumber>(kToday - days_ago)) + "-" + race_and_track;
}

// Callers lay their fields over this base, and a field may cover a separator: "-30 " at column 46
// hides the bar at 47.
ExpectedRow RaceRow() { return ExpectedRow().At(3, "-").At(38, kBox).At(47, "|").At(60, kBox); }
ExpectedRow LayoffRow() {
  return ExpectedRow().At(8, "+").At(38, "\xC3").At(47, "+").At(60, "\xB4");
}
ExpectedRow FooterRow() {
  return ExpectedRow().At(
      38, "\xC0" + std::string(8, '\xC4') + "\xC1" + std::string(12, '\xC4') + "\xD9");
}
// One corner byte, 8 fill bytes, a junction, 12 fill bytes and a corner: placed at column 38, the
// junction falls on 47 and the last corner on 60, in line with the separators of RaceRow.
std::string HeaderBox() {
  return "\xDA" + std::string(8, '\xC4') + "\xC2" + std::string(12, '\xC4') + "\xBF";
}

class HorseReportTest : public ::testing::Test {
 protected:
  HorseReportTest() : fixture_(RunnerDatabase(), kToday) {}
  // True when a horse was drawn, false for an empty name or a cancelled pick list. The context is
  // built anew for each call, yet what the report changes in nav_ stays visible in the fixture.
  bool Report(const std::string& name) {
    ReportContext context = fixture_.Context();
    return RunHorseReport(context, name, hooks_);
  }
  PageFixture fixture_;
  ScriptedHooks hooks_;
};

TEST_F(HorseReportTest, RacesTrainerChangeAndLayoffsRowByRow) {
  ASSERT_TRUE(Report("RUNNER"));
  // Column 1 holds the gap in days to the next older race: 95 from today to the latest one, then
  // 124 - 95 = 29 and 183 - 124 = 59. The gaps of 95 and 59 days bring three and one layoff rows,
  // those of 29 and 10 none, which fits one row per full 30 days. The barn text covers columns 55
  // to 68 and so hides the right end of the header box.
  const std::vector<std::string> expected = {
      ExpectedRow(),
      ExpectedRow(),
      ExpectedRow()
          .At(1, " 95")
          .At(6, FitWidth(" 5+RUNNER", 23))
          .At(38, HeaderBox())
          .At(55, "new barn      "),
      LayoffRow(),
      LayoffRow(),
      LayoffRow(),
      RaceRow()
          .At(1, " 29")
          .At(5, RaceRef(95, " 7Sar"))
          .At(19, "firm  8.0T")
          .At(30, " 1")
          .At(32, "+ 2.1")
          .At(46, "-30 ")
          .At(61, "rose alice    ")
          .At(77, "MSW "),
      RaceRow()
          .At(1, " 59")
          .At(5, RaceRef(124, " 3Aqu"))
          .At(19, "slop  6.0 ")
          .At(30, " 4")
          .At(32, "- 5.2")
          .At(44, ".28~")
          .At(61, "stone bob     ")
          .At(77, "C25 "),
      LayoffRow(),
      RaceRow().At(3, " ").At(8, "-").At(55, "old barn      "),
      RaceRow()
          .At(1, " 10")
          .At(5, RaceRef(183, " 1WOx"))
          .At(19, "fast  7.0i")
          .At(30, " -")
          .At(32, "-  - ")
          .At(56, "'60~")
          .At(61, "rose alice    ")
          .At(77, "C0  "),
      RaceRow()
          .At(1, " 10")
          .At(5, RaceRef(193, " 1APx"))
          .At(19, "fast  6.0 ")
          .At(30, " 2")
          .At(32, "- 1.0")
          .At(39, " 10~")
          .At(61, "rose alice    ")
          .At(77, "C0  "),
      RaceRow()
          .At(1, " 10")
          .At(5, RaceRef(203, " 1APx"))
          .At(19, "fast  6.0 ")
          .At(30, " 2")
          .At(32, "- 1.0")
          .At(46, " 30~")
          .At(61, "rose alice    ")
          .At(77, "C0  "),
      RaceRow()
          .At(1, " 10")
          .At(5, RaceRef(213, " 1APx"))
          .At(19, "fast  6.0 ")
          .At(30, " 2")
          .At(32, "- 1.0")
          .At(46, " 30~")
          .At(61, "rose alice    ")
          .At(77, "C0  "),
      RaceRow()
          .At(1, " 10")
          .At(5, RaceRef(223, " 1APx"))
          .At(19, "fast  6.0 ")
          .At(30, " 2")
          .At(32, "- 1.0")
          .At(46, " 30~")
          .At(61, "rose alice    ")
          .At(77, "C0  "),
      FooterRow(),
  };
  // Page rows count from 1, so entry r is row r + 1; the 16 entries leave rows 17 to 25 to be
  // blank.
  for (std::size_t r = 0; r < expected.size(); ++r)
    EXPECT_EQ(fixture_.Row(static_cast<int>(r) + 1), expected[r]) << "row " << r + 1;
  for (int r = static_cast<int>(expected.size()) + 1; r <= 25; ++r)
    EXPECT_EQ(fixture_.Row(r), std::string(80, ' ')) << "row " << r;

  const NavigationState& nav = fixture_.nav_;
  // The count covers 12 races although the page has room for seven of them here. Race keys start
  // at slot 1, so slot 13 is the first one past the horse's races.
  EXPECT_EQ(nav.HorseRaceCount, 12);
  EXPECT_EQ(nav.ChartRaceIndex, 0);
  EXPECT_TRUE(nav.HorseRaceKeys[13].IsNone());
  EXPECT_EQ(nav.CurrentHorseId, 1u);
  EXPECT_EQ(nav.CurrentTrainerNumber, 2);
  EXPECT_EQ(nav.CurrentJockeyNumber, 1);
  EXPECT_EQ(nav.LastHorseName, FitWidth("RUNNER", 24));
  EXPECT_EQ(hooks_.history, std::vector<std::string>{"RUNNER"});
}

TEST_F(HorseReportTest, FigureViewModesFillTheFigureArea) {
  // Each text fills columns 39 to 59 of row 7, the latest race. In mode 0 the 7 blanks put "-30 "
  // at column 46, as in the row-by-row test.
  const std::string modes[] = {
      std::string(7, ' ') + "-30 " + std::string(10, ' '),
      "31 32 30     -30     ",
      "    60   " + std::string(12, '~'),
      "   120   " + std::string(12, '~'),
  };
  for (int mode = 0; mode < 4; ++mode) {
    fixture_.nav_.FigureViewMode = mode;
    ASSERT_TRUE(Report("RUNNER"));
    EXPECT_EQ(fixture_.Row(7).substr(38, 21), modes[mode]) << "mode " << mode;
  }
}

TEST_F(HorseReportTest, UnracedHorseShowsHeaderAndFooterOnly) {
  ASSERT_TRUE(Report("UNRACED"));
  // With no race there is no day count, only the hyphen, and the name field starts at column 12
  // instead of 6.
  EXPECT_EQ(fixture_.Row(3), std::string(ExpectedRow()
                                             .At(3, "-")
                                             .At(12, FitWidth(" 2^UNRACED", 23))
                                             .At(38, HeaderBox())
                                             .At(55, "old barn      ")));
  EXPECT_EQ(fixture_.Row(4), std::string(FooterRow()));
  EXPECT_EQ(fixture_.Row(5), std::string(80, ' '));
  EXPECT_EQ(fixture_.nav_.HorseRaceCount, 0);
}

TEST_F(HorseReportTest, PickListChoiceIsLookedUpAgainAndCancelLeavesABlankPage) {
  // RUNNR matches no horse, so the pick list is asked for once. The padded name it returns is
  // looked up in turn, and that name, not the typed one, enters the history.
  hooks_.picks = {FitWidth("RUNNER", 24)};
  ASSERT_TRUE(Report("RUNNR"));
  ASSERT_EQ(hooks_.pick_centres.size(), 1u);
  EXPECT_GE(hooks_.pick_centres[0], 1);
  EXPECT_EQ(fixture_.Row(3).substr(5, 9), " 5+RUNNER");
  EXPECT_EQ(hooks_.history.front(), FitWidth("RUNNER", 24));

  EXPECT_FALSE(Report("NOBODY"));  // the script has no more picks: Cancel
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(fixture_.Row(r), std::string(80, ' ')) << r;
  // A cancelled report has cleared the keys but not the count, so a count above zero does not
  // prove that the slots hold races.
  EXPECT_TRUE(fixture_.nav_.HorseRaceKeys[1].IsNone());
  EXPECT_EQ(fixture_.nav_.HorseRaceCount, 12);  // kept from the report before
}

TEST_F(HorseReportTest, PendingNameWinsOverTheTypedOneOnce) {
  // The pending name replaces the typed one only while the flag is set, and the report clears the
  // flag, so the second empty call finds nothing to draw.
  fixture_.nav_.PendingHorseName = FitWidth("UNRACED", 20);
  fixture_.nav_.PendingNameFlag = true;
  ASSERT_TRUE(Report(""));
  EXPECT_FALSE(fixture_.nav_.PendingNameFlag);
  EXPECT_EQ(fixture_.nav_.CurrentHorseId, 2u);
  EXPECT_FALSE(Report(""));  // an empty name draws a blank page and changes nothing else
  EXPECT_EQ(fixture_.nav_.CurrentHorseId, 2u);
}

TEST_F(HorseReportTest, FrozenHistoryKeepsTheListAndItsIndex) {
  // Recording the view would put RUNNER in front of UNRACED, and a reset of the index would show
  // against the 5.
  hooks_.history = {"UNRACED"};
  fixture_.nav_.HistoryFrozen = true;
  fixture_.nav_.HistoryIndex = 5;
  ASSERT_TRUE(Report("RUNNER"));
  EXPECT_EQ(hooks_.history, std::vector<std::string>{"UNRACED"});
  EXPECT_EQ(fixture_.nav_.HistoryIndex, 5);
}

}  // namespace
}  // namespace quorrel
