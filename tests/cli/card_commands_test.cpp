// races, chart --date and tracks by a day as days prints it, on the card
// database the chart browser's tests use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/program_run.h"
#include "support/card_database.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::Lines;
using testing::ProgramRun;
using testing::Quorrel;
using testing::TempFolder;

// The tests share one folder, written once before the first of them, so none may change it.
class CardCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    testing::CardDatabase().Write(folder_->Path());
  }
  static void TearDownTestSuite() { delete folder_; }
  // The fixed today is also the newest race day in the database, the first that days prints, so it
  // is not refused as coming before the last race day.
  static ProgramRun Run(const std::string& arguments) {
    return Quorrel("--data " + folder_->Path() + " --today 2020-06-15 " + arguments);
  }
  static TempFolder* folder_;
};
TempFolder* CardCommands::folder_ = nullptr;

TEST_F(CardCommands, RacesListsACardOfBothSectionsAsTheBrowserDoes) {
  // Race 2 comes from the other section than races 1 and 3, so this order shows that the sections
  // are merged by race number.
  const std::string belmont =
      " 1  6.0f  MSW  SEA KING\n"
      " 2  5.5f  C0   LONE\n"
      " 3  8.0fT C0   RIVERBOAT Q\n";
  // The track is given by abbreviation in two cases and by number, and the day in both forms. The
  // day with a blank needs quotes to stay one argument.
  for (const char* arguments : {"races 2020-06-15 Bel", "races 2020-06-15 BEL",
                                "races 2020-06-15 5", "races \"Mon 15-Jun-2020\" Bel"}) {
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.status, 0) << arguments;
    EXPECT_EQ(run.out, belmont) << arguments;
  }
  EXPECT_EQ(Run("races 2020-06-15 Aqu").out, " 1  6.0f  C0   MAPLE\n");
  EXPECT_EQ(Run("--raw races 2020-06-14 Sar").out, " 1  6.0f  C0   NO PLACE\n");
}

TEST_F(CardCommands, WhatIsNotFoundIsNamed) {
  struct Case {
    const char* arguments;
    int status;
    const char* message;
  };
  // Status 1 is for a request that reads well but finds nothing, status 2 for one that can't be
  // read or lacks a part. June has 30 days, so 2020-06-31 is no date; 15 June 2020 was a Monday,
  // so a wrong weekday is refused too; 128 is one past the highest track number, 127.
  const Case cases[] = {
      {"races 2020-06-15 Sar", 1, "quorrel: no races at Saratoga on Mon 15-Jun-2020\n"},
      {"races 2020-06-16 Bel", 1, "quorrel: no races on Tue 16-Jun-2020\n"},
      {"races 2020-06-15 Zzz", 1, "quorrel: no track \"Zzz\""},
      {"races 2020-06-15 128", 1, "quorrel: no track \"128\""},
      {"races 2020-06-31 Bel", 2, "quorrel: DATE: not a date: 2020-06-31\n"},
      {"races \"Tue 15-Jun-2020\" Bel", 2, "quorrel: DATE: not a date: Tue 15-Jun-2020\n"},
      {"chart --date 2020-06-15 --track Bel --race 4", 1,
       "quorrel: no race 4 at Belmont Park on Mon 15-Jun-2020\n"},
      {"chart --date 2020-06-14 --track Bel", 1,
       "quorrel: no races at Belmont Park on Sun 14-Jun-2020\n"},
      {"chart --date 2020-06-15", 2, "quorrel: --date requires --track\n"},
      {"chart", 2, "quorrel: NAME is required\n"},
      {"tracks 2020-06-16", 1, "quorrel: no races on Tue 16-Jun-2020\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    // rfind from position 0 can match only at the start, so this tests a beginning: the
    // unknown-track message goes on after the quoted name with text not repeated here.
    EXPECT_EQ(run.out.rfind(c.message, 0), 0u) << c.arguments << ": " << run.out;
  }
}

TEST_F(CardCommands, ChartByDateTrackAndRaceStepsAlongTheCard) {
  const ProgramRun run = Run("chart --date 2020-06-15 --track Bel --race 3");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(run.out);
  // Stops the test on a short chart, before the lines below are read by index.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[1], "  Date: Mon 15-Jun-2020        Race Conditions: C0");
  EXPECT_EQ(lines[2], " Track: Belmont Park          Distance-Surface:  8.0f (T)");
  EXPECT_EQ(lines[3].substr(0, 10), " Race#:  3");
  EXPECT_EQ(lines[9].substr(15, 11), "40^NO PLACE");  // printed second, stored first
  EXPECT_EQ(lines[9].substr(36, 4), "  2+");          // the first row shows the second's margin
  // Race 1 is stored before race 3 in section 1; race 2 stands in section 2.
  const ProgramRun before = Run("chart --date 2020-06-15 --track 5 --race 3 --card prev");
  // The step back from race 3 therefore lands on race 1, not race 2. at() throws on a short
  // output, which fails the test instead of reading past the end.
  EXPECT_EQ(Lines(before.out).at(3).substr(0, 10), " Race#:  1");
  // Without --race the chart opens at the card's first race.
  EXPECT_EQ(Lines(Run("chart --date \"Mon 15-Jun-2020\" --track bel").out).at(3).substr(0, 10),
            " Race#:  1");
}

TEST_F(CardCommands, TracksTakesTheDayAsDaysPrintsIt) {
  const std::vector<std::string> days = Lines(Run("days").out);
  // Newest day first. An assertion, since days[0] is used next.
  ASSERT_EQ(days, (std::vector<std::string>{"Mon 15-Jun-2020", "Sun 14-Jun-2020"}));
  // Passes the printed day on unchanged, as a script would, so the two commands must agree on its
  // format.
  const ProgramRun tracks = Run("tracks \"" + days[0] + "\"");
  EXPECT_EQ(tracks.status, 0);
  EXPECT_EQ(tracks.out, "Aqueduct         Aqu\nBelmont Park     Bel\n");
  EXPECT_EQ(Run("tracks 2020-06-15").out, tracks.out);
}

}  // namespace
}  // namespace quorrel
