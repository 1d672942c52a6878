#include "session/chart_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/day_number.h"
#include "data/track_table.h"
#include "list_testing.h"
#include "session/keys.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::Race;
using testing::Starter;
using testing::TempFolder;

constexpr DayNumber kFourTracksDay = 16000;  // Mon 18-Sep-2017
constexpr DayNumber kTwoTracksDay = 16001;
constexpr DayNumber kManyTracksDay = 16002;
constexpr int kManyTracks = 33;

const std::string kHyphens(16, '-');

std::vector<std::string> Designed() {
  std::vector<std::string> rows;
  for (int r = 1; r <= 30; ++r) rows.push_back(std::to_string(r));
  return rows;
}

// The names of `codes`, then hyphens up to 30 rows.
std::vector<std::string> Tracks(const std::vector<int>& codes) {
  std::vector<std::string> rows;
  for (const int code : codes) rows.push_back(TrackName(code));
  while (rows.size() < 30) rows.push_back(kHyphens);
  return rows;
}

// A chart map of three days, the newest first in the browser: 33 tracks on
// the newest, tracks 65 and 1 (in that order in the file) on the middle one,
// four tracks on the oldest.
class ChartBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DatabaseWriter writer;
    int32_t horse = 1;
    for (const int track : {9, 2, 40, 17})
      writer.AddRace(Race(kFourTracksDay, track, 1, {Starter(horse++)}));
    writer.AddRace(Race(kTwoTracksDay, 65, 1, {Starter(horse++)}));
    writer.AddRace(Race(kTwoTracksDay, 65, 2, {Starter(horse++)}));
    writer.AddRace(Race(kTwoTracksDay, 1, 1, {Starter(horse++)}));
    for (int track = 0; track < kManyTracks; ++track)
      writer.AddRace(Race(kManyTracksDay, 3 * track, 1, {Starter(horse++)}));
    writer.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
    browser_.Fill(BuildRaceDayTable(db_.charts));
  }

  TempFolder folder_;
  Database db_;
  ChartBrowser browser_;
};

TEST_F(ChartBrowserTest, ListsTheDaysNewestFirstAndTheDesignedTrackRows) {
  EXPECT_EQ(browser_.Caption(), "ChartBrowser");
  EXPECT_EQ(browser_.List().Rows(),
            (std::vector<std::string>{FormatLongDate(kManyTracksDay), FormatLongDate(kTwoTracksDay),
                                      "Mon 18-Sep-2017"}));
  EXPECT_EQ(browser_.List().Selected(), -1);
  EXPECT_EQ(browser_.TrackList().Rows(), Designed());
  EXPECT_TRUE(browser_.RaceList().Rows().empty());
}

std::vector<std::string> ManyTracks() {
  std::vector<int> codes;
  for (int track = 0; track < kManyTracks; ++track) codes.push_back(3 * track);
  return Tracks(codes);
}

TEST_F(ChartBrowserTest, AClickListsTheDaysTracksInCodeOrderOverHyphens) {
  struct Click {
    int row;
    std::vector<std::string> tracks;
  };
  const Click clicks[] = {
      {1, Tracks({1, 65})},         // track 1 before track 65
      {2, Tracks({2, 9, 17, 40})},  // 4 names and 26 rows of hyphens
      {0, ManyTracks()},            // more than 30 tracks: all 33 of them
      {1, Tracks({1, 65})},         // no names of the longer day behind
      {3, Tracks({1, 65})},         // no such day: nothing changes
      {-1, Tracks({1, 65})},
  };
  for (const Click& click : clicks) {
    browser_.DateListBoxClick(click.row);
    EXPECT_EQ(browser_.TrackList().Rows(), click.tracks) << "row " << click.row;
  }
  EXPECT_EQ(ManyTracks().size(), 33u);
  EXPECT_EQ(browser_.List().Selected(), -1);  // a click handler does not select
}

TEST_F(ChartBrowserTest, TheTrackListScrollsAsFarAsItsRowsGo) {
  browser_.DateListBoxClick(0);  // 33 tracks in 30 rows
  browser_.TrackListScrolled(10);
  EXPECT_EQ(browser_.TrackList().TopRow(), 3);
  browser_.DateListBoxClick(1);  // 30 rows: all in view again
  EXPECT_EQ(browser_.TrackList().TopRow(), 0);
  browser_.RaceListScrolled(5);
  EXPECT_EQ(browser_.RaceList().TopRow(), 0);
}

TEST_F(ChartBrowserTest, KeysAndMouseMoveThroughTheDaysAndOnlyTheCloseBoxCloses) {
  using namespace testing::inputs;
  struct Step {
    const char* what;
    testing::ListInput input;
    int selected;
    std::vector<std::string> tracks;
  };
  const Step steps[] = {
      {"Enter", Typed(chars::kEnter), -1, Designed()},
      {"Escape", Typed(chars::kEscape), -1, Designed()},
      {"left press on the oldest day", LeftPress(2), 2, Tracks({2, 9, 17, 40})},
      {"Up shows the tracks of the day moved to", Down(Key::kUp), 1, Tracks({1, 65})},
      {"Up again", Down(Key::kUp), 0, ManyTracks()},
      {"right press selects nothing", RightPress(2), 0, ManyTracks()},
      {"typed 'M' moves to the next Monday", Typed('M'), 2, Tracks({2, 9, 17, 40})},
      {"Down at the last day", Down(Key::kDown), 2, Tracks({2, 9, 17, 40})},
      {"Left moves up as Up does", Down(Key::kLeft), 1, Tracks({1, 65})},
      {"Right moves down as Down does", Down(Key::kRight), 2, Tracks({2, 9, 17, 40})},
      {"left press below the days", LeftPress(-1), 2, Tracks({2, 9, 17, 40})},
      {"a scroll keeps the day and its tracks", ScrolledTo(1), 2, Tracks({2, 9, 17, 40})},
  };
  for (const Step& step : steps) {
    testing::Send(browser_, step.input);
    EXPECT_EQ(browser_.Result(), ListResult::kOpen) << step.what;
    EXPECT_EQ(browser_.List().Selected(), step.selected) << step.what;
    EXPECT_EQ(browser_.TrackList().Rows(), step.tracks) << step.what;
  }
  browser_.CloseBox();
  EXPECT_EQ(browser_.Result(), ListResult::kCancel);
}

TEST(ChartBrowser, AnEmptyTableListsNoDays) {
  ChartBrowser browser;
  browser.Fill({});
  EXPECT_EQ(browser.List().RowCount(), 0);
  browser.DateListBoxClick(0);
  browser.KeyDown(Key::kDown);
  browser.MousePress(0, true);
  EXPECT_EQ(browser.TrackList().Rows(), Designed());
  EXPECT_EQ(browser.Result(), ListResult::kOpen);
}

}  // namespace
}  // namespace quorrel
