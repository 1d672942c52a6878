#include "reports/race_chart.h"

#include <gtest/gtest.h>

#include "data/text_helpers.h"
#include "platform/io_error.h"
#include "report_fixture.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::ExpectedRow;
using testing::kToday;
using testing::PageFixture;
using testing::RunnerDatabase;
using testing::ScriptedHooks;

std::string PreviousRace(int days_ago, const std::string& race_track_finish) {
  return FormatShortDate(static_cast<DayNumber>(kToday - days_ago)) + "-" + race_track_finish;
}

class RaceChartTest : public ::testing::Test {
 protected:
  RaceChartTest() : fixture_(RunnerDatabase(), kToday) {
    ReportContext context = fixture_.Context();
    EXPECT_TRUE(RunHorseReport(context, "RUNNER", hooks_));
  }
  // The chart of the horse's k-th most recent race, as Down reaches it.
  bool Chart(uint16_t k) {
    fixture_.nav_.ChartRaceIndex = k;
    ReportContext context = fixture_.Context();
    return ShowRaceChart(context);
  }
  bool Left() {
    ReportContext context = fixture_.Context();
    return ShowPreviousRaceOfCard(context);
  }
  bool Right() {
    ReportContext context = fixture_.Context();
    return ShowNextRaceOfCard(context);
  }
  std::string Row(int r) { return fixture_.Row(r); }

  PageFixture fixture_;
  ScriptedHooks hooks_;
};

TEST_F(RaceChartTest, MostRecentRaceRowByRow) {
  ASSERT_TRUE(Chart(1));
  const std::string rule(80, '\xC4');
  const std::vector<std::string> expected = {
      ExpectedRow(),
      ExpectedRow()
          .At(1, "  Date: ")
          .At(9, FormatLongDate(kToday - 95))
          .At(29, "   Race Conditions: ")
          .At(49, "MSW "),
      ExpectedRow()
          .At(1, " Track: ")
          .At(9, "Saratoga       ")
          .At(29, "  Distance-Surface: ")
          .At(49, " 8.0f (T)"),
      ExpectedRow().At(1, " Race#: ").At(9, " 7").At(29, "   Track Condition: ").At(49, " 1-firm"),
      ExpectedRow().At(29, "        Final Time: ").At(49, "1:12.34"),
      ExpectedRow(),
      rule,
      "   last race      horse               finish  ##  trainer         jockey        ",
      rule,
      ExpectedRow()
          .At(1, PreviousRace(124, " 3Aqu4 "))
          .At(16, FitWidth(" 5+RUNNER", 21))
          .At(37, "  1+ 2.1")
          .At(45, "  30  ")
          .At(51, "new barn      ")
          .At(67, "rose alice    "),
      ExpectedRow()
          .At(1, PreviousRace(124, " 3Aqu1 "))
          .At(16, FitWidth("38^FILLER A", 21))
          .At(37, "  2- 2.1")
          .At(45, "  30  ")
          .At(51, "old barn      ")
          .At(67, "rose alice    "),
      ExpectedRow()
          .At(1, PreviousRace(124, " 3Aqu2 "))
          .At(16, FitWidth("38^FILLER B", 21))
          .At(37, "  3- 5.0")
          .At(45, "  30  ")
          .At(51, "old barn      ")
          .At(67, "rose alice    "),
  };
  for (std::size_t r = 0; r < expected.size(); ++r)
    EXPECT_EQ(Row(static_cast<int>(r) + 1), expected[r]) << "row " << r + 1;
  for (int r = 13; r <= 25; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << "row " << r;
  EXPECT_FALSE(fixture_.nav_.BrowseHistory);
  EXPECT_EQ(fixture_.nav_.ChartRaceIndex, 1);
}

TEST_F(RaceChartTest, NoFinishNoMarginAndFirstRaceOfTheDatabase) {
  ASSERT_TRUE(Chart(3));
  EXPECT_EQ(Row(11).substr(36, 8), "   -  - ");
  EXPECT_EQ(Row(3).substr(48, 9), " 7.0f [i]");
  ASSERT_TRUE(Chart(12));  // a starter without a previous race shows the dash text
  EXPECT_EQ(Row(11).substr(0, 15), std::string(7, ' ') + "-" + std::string(7, ' '));
}

TEST_F(RaceChartTest, StepsAlongTheCardAndBack) {
  ASSERT_TRUE(Chart(2));  // race 3 at Aqueduct
  ASSERT_TRUE(Left());
  EXPECT_EQ(Row(4).substr(8, 2), " 2");
  EXPECT_EQ(Row(5).substr(48, 7), " :59.12");
  EXPECT_EQ(Row(3).substr(48, 9), " 5.0f    ");
  EXPECT_EQ(Row(4).substr(48, 7), " 0+fast");
  EXPECT_EQ(Row(24).substr(36, 4), "(16)");
  EXPECT_EQ(Row(23).substr(15, 11), "38^FILLER P");  // the 14th starter, horse 18
  EXPECT_EQ(fixture_.nav_.ChartRaceIndex, 2);        // the horse's race index stays
  EXPECT_FALSE(Left());  // nothing stored before the first race of the card at this track
  EXPECT_EQ(Row(4).substr(8, 2), " 2");

  ASSERT_TRUE(Right());
  ASSERT_TRUE(Right());
  EXPECT_EQ(Row(4).substr(8, 2), " 4");
  EXPECT_FALSE(Right());  // the next race stored is of another track
  EXPECT_EQ(Row(4).substr(8, 2), " 4");

  ASSERT_TRUE(Chart(fixture_.nav_.ChartRaceIndex + 1));  // Down goes on with the horse's races
  EXPECT_EQ(Row(3).substr(8, 15), "Woodbine       ");
}

TEST_F(RaceChartTest, StepsPastTheEndsOfTheChartFileDoNothing) {
  ASSERT_TRUE(Chart(12));  // the oldest race, stored first
  const std::string first = Row(2);
  EXPECT_FALSE(Left());
  ASSERT_TRUE(Chart(1));  // the newest race, stored last
  EXPECT_FALSE(Right());
  EXPECT_EQ(Row(3).substr(8, 8), "Saratoga");
  EXPECT_NE(first, Row(2));
}

TEST_F(RaceChartTest, SlotsThatHoldNoRaceDrawNothing) {
  const std::string before = Row(3);
  EXPECT_FALSE(Chart(0));  // after a horse report slot 0 holds the horse's number
  EXPECT_EQ(Row(3), before);
  EXPECT_FALSE(fixture_.nav_.BrowseHistory);
  EXPECT_FALSE(Chart(13));  // beyond the horse's races: no race
}

// A lookup cancelled in the pick list leaves no race in any slot: Down draws
// nothing, Left finds no race before it, and Right names the race it cannot
// find instead of a record before the start of the file.
TEST_F(RaceChartTest, AStepFromASlotWithoutARaceNamesTheRace) {
  ReportContext context = fixture_.Context();
  ASSERT_FALSE(RunHorseReport(context, "NO SUCH HORSE", hooks_));
  EXPECT_FALSE(Chart(1));
  EXPECT_FALSE(Left());
  struct Case {
    RaceKey slot0;
    std::string message;
  };
  const Case cases[] = {
      {RaceKey::None(), "cannot find the race on the chart: there is none"},
      {RaceKey::Make(kToday - 95, MakeRaceWord(39, 7, 1)),
       "cannot find the race of " + FormatLongDate(kToday - 95) + ", Saratoga race 7"},
  };
  for (const Case& c : cases) {
    fixture_.nav_.HorseRaceKeys[0] = c.slot0;
    try {
      Right();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const IoError& error) {
      EXPECT_EQ(error.FileName(), fixture_.folder_.Path() + "CHART.IDX");
      EXPECT_EQ(error.RecordNumber(), IoError::kNoRecord);
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// The horse page's header reads six foaling-year bits, the chart all seven:
// a horse foaled in 2049 (69, whose low six bits are 5) is 33 on its page and
// -31 on the chart.
TEST(HorseAges, TheHeaderReadsSixFoalingYearBitsTheChartSeven) {
  DatabaseWriter writer;
  writer.AddTrainer({1, "TRAINER"});
  writer.AddJockey({1, "JOCKEY"});
  writer.AddHorse({1, "LATE FOAL", 69});
  writer.AddRace(testing::Race(kToday - 10, 5, 1, {testing::Starter(1)}));
  PageFixture fixture(writer, kToday);
  ScriptedHooks hooks;
  ReportContext context = fixture.Context();
  ASSERT_TRUE(RunHorseReport(context, "LATE FOAL", hooks));
  EXPECT_EQ(fixture.Row(3).substr(5, 12), "33^LATE FOAL");
  fixture.nav_.ChartRaceIndex = 1;
  ASSERT_TRUE(ShowRaceChart(context));
  EXPECT_EQ(fixture.Row(10).substr(15, 13), "-31^LATE FOAL");
}

}  // namespace
}  // namespace quorrel
