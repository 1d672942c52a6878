/*
 * Exercises the chart browser's three linked lists of days, tracks and races. Choosing a day fills
 * the track list and clears the races, choosing a track reads its races, and choosing a race
 * closes the browser with kOk. Keys go to the list that has the focus, which Tab, Shift+Tab and
 * mouse presses move. The first fixture has days with few and many tracks to test the day and
 * track lists; the second loads the shared card database and connects it with ReadRacesFrom so
 * that races can be listed.
 */
#include "session/chart_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/day_number.h"
#include "data/track_table.h"
#include "list_testing.h"
#include "reports/race_list.h"
#include "session/keys.h"
#include "support/card_database.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"

namespace quorrel {
namespace {

using testing::Race;
using testing::Starter;
using testing::TempFolder;

constexpr DayNumber kFourTracksDay = 16000;  // Mon 18-Sep-2017
constexpr DayNumber kTwoTracksDay = 16001;
constexpr DayNumber kManyTracksDay = 16002;
// Three more than the 30 rows the track list is designed with, so this day has to lengthen the
// list and make it scroll.
constexpr int kManyTracks = 33;

const std::string kHyphens(16, '-');

// The rows "1" to "30" that the track list holds until a day is first chosen.
std::vector<std::string> Designed() {
  std::vector<std::string> rows;
  for (int r = 1; r <= 30; ++r) rows.push_back(std::to_string(r));
  return rows;
}

// The names of `codes`, then hyphens up to 30 rows.
std::vector<std::string> Tracks(const std::vector<int>& codes) {
  // Two codes give 2 names and 28 rows of hyphens, while 33 codes give 33 names and no hyphens.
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
    // Counted up for each starter, so that no horse runs twice in the database.
    int32_t horse = 1;
    // Written out of code order, so that the sorted tracks the tests expect must come from the
    // browser's data and not from the file.
    for (const int track : {9, 2, 40, 17})
      writer.AddRace(Race(kFourTracksDay, track, 1, {Starter(horse++)}));
    // Two races at track 65 on one day must still give a single row in the track list.
    writer.AddRace(Race(kTwoTracksDay, 65, 1, {Starter(horse++)}));
    writer.AddRace(Race(kTwoTracksDay, 65, 2, {Starter(horse++)}));
    writer.AddRace(Race(kTwoTracksDay, 1, 1, {Starter(horse++)}));
    // Gives the codes 0, 3, 6 up to 96; ManyTracks repeats this rule and has to change with it.
    for (int track = 0; track < kManyTracks; ++track)
      writer.AddRace(Race(kManyTracksDay, 3 * track, 1, {Starter(horse++)}));
    writer.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
    browser_.Fill(BuildRaceDayTable(db_.charts));
  }

  TempFolder folder_;
  Database db_;
  testing::RecordingDialogs dialogs_;
  ChartBrowser browser_{dialogs_};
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
  // One browser takes these clicks in order, so a row outside the three days is expected to show
  // the tracks of the click before it.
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
  // Guards the helper itself: with 33 names the filling to 30 must add nothing.
  EXPECT_EQ(ManyTracks().size(), 33u);
  EXPECT_EQ(browser_.List().Selected(), -1);  // a click handler does not select
}

TEST_F(ChartBrowserTest, TheTrackListScrollsAsFarAsItsRowsGo) {
  browser_.DateListBoxClick(0);  // 33 tracks in 30 rows
  // With 33 rows and 30 in view the top row can be at most 3, so a scroll to 10 stops there.
  browser_.TrackListScrolled(10);
  EXPECT_EQ(browser_.TrackList().TopRow(), 3);
  browser_.DateListBoxClick(1);  // 30 rows: all in view again
  EXPECT_EQ(browser_.TrackList().TopRow(), 0);
  // An empty race list has nowhere to scroll and stays at the top.
  browser_.RaceListScrolled(5);
  EXPECT_EQ(browser_.RaceList().TopRow(), 0);
}

TEST_F(ChartBrowserTest, KeysAndMouseMoveThroughTheDaysAndTheCloseBoxOrEscapeCloses) {
  using namespace testing::inputs;
  struct Step {
    const char* what;
    testing::ListInput input;
    int selected;
    std::vector<std::string> tracks;
  };
  // The steps build on each other. The three days run Wednesday, Tuesday, Monday from the top, so
  // 'M' typed at row 0 can only reach row 2. A day selected by key or left press brings its tracks
  // along, while a right press, a scroll or a press below the rows leaves both as they were. Enter
  // does nothing here because the days have the focus.
  const Step steps[] = {
      {"Enter", Typed(chars::kEnter), -1, Designed()},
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
  browser_.Reopen();
  testing::Send(browser_, Typed(chars::kEscape));  // Escape closes it as the close box does
  EXPECT_EQ(browser_.Result(), ListResult::kCancel);
  // Both ways of closing give kCancel, and no race was chosen on the way.
  EXPECT_EQ(browser_.ChosenRace(), std::nullopt);
}

// The card database (support/card_database.h) in the browser.
class ChartBrowserRacesTest : public ::testing::Test {
 protected:
  static constexpr DayNumber kOlderDay = testing::kOlderDay;
  static constexpr DayNumber kCardDay = testing::kCardDay;

  void SetUp() override {
    testing::CardDatabase().Write(folder_.Path());
    db_.OpenAll(folder_.Path());
    browser_.Fill(BuildRaceDayTable(db_.charts));
    // Names the database that a track click reads its races from. Without this call a chosen track
    // lists none.
    browser_.ReadRacesFrom(db_);
  }
  // The day row of the card.
  int CardDayRow() const {
    // Looks the day up by its text, so the tests do not depend on where it stands in the list. If
    // it were missing, the result would be the number of days, one past the last row.
    const std::vector<std::string>& days = browser_.List().Rows();
    return static_cast<int>(std::find(days.begin(), days.end(), FormatLongDate(kCardDay)) -
                            days.begin());
  }

  TempFolder folder_;
  Database db_;
  testing::RecordingDialogs dialogs_;
  ChartBrowser browser_{dialogs_};
};

// The rows expected for track 5 on the card day, in order of race number.
const std::vector<std::string> kBelmontRaces = {
    " 1  6.0f  MSW  SEA KING", " 2  5.5f  C0   LONE",
    " 3  8.0fT C0   RIVERBOAT QUEEN",  // the whole name
};

TEST_F(ChartBrowserRacesTest, ATrackClickListsItsRacesOfBothSectionsInRaceOrder) {
  browser_.DateListBoxClick(CardDayRow());
  // The clicks below count on row 1 being track 5, so the test stops here if the card has changed.
  ASSERT_EQ(browser_.TrackList().Rows()[1], TrackName(5));
  // A day alone lists no races; they wait for a track.
  EXPECT_TRUE(browser_.RaceList().Rows().empty());
  browser_.TrackListBoxClick(1);
  EXPECT_EQ(browser_.RaceList().Rows(), kBelmontRaces);
  EXPECT_EQ(browser_.FocusedList(), ChartBrowser::Focus::kTracks);
  EXPECT_EQ(browser_.TrackList().Selected(), 1);
  browser_.TrackListBoxClick(0);
  EXPECT_EQ(browser_.RaceList().Rows(), (std::vector<std::string>{" 1  6.0f  C0   MAPLE"}));
  browser_.TrackListBoxClick(2);  // a row of hyphens
  // The press on hyphens changes neither the selected track nor its single race.
  EXPECT_EQ(browser_.TrackList().Selected(), 0);
  EXPECT_EQ(browser_.RaceList().RowCount(), 1);
  // Another day forgets the races and the track chosen.
  browser_.DateListBoxClick(CardDayRow() == 0 ? 1 : 0);
  // Choosing a day also takes the focus back from the tracks.
  EXPECT_EQ(browser_.FocusedList(), ChartBrowser::Focus::kDays);
  EXPECT_EQ(browser_.TrackList().Rows()[0], TrackName(39));
  EXPECT_EQ(browser_.TrackList().Selected(), -1);
  EXPECT_TRUE(browser_.RaceList().Rows().empty());
  EXPECT_EQ(browser_.Result(), ListResult::kOpen);
}

TEST_F(ChartBrowserRacesTest, TheCardSearchFindsOnlyThatDayAndTrack) {
  struct Case {
    DayNumber day;
    int track;
    std::vector<int> races;
  };
  // Day and track must both match: track 39 raced only on the older day and track 5 only on the
  // card day, so swapping them gives nothing. Day 16999 has no races at either.
  const Case cases[] = {
      {kCardDay, 5, {1, 2, 3}}, {kCardDay, 2, {1}},
      {kCardDay, 39, {}},  // raced on another day only
      {kOlderDay, 39, {1}},     {kOlderDay, 5, {}},
      {16999, 5, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> races;
    for (const RaceListRow& row : RaceListOfCard(db_, c.day, c.track))
      races.push_back(row.race_number);
    EXPECT_EQ(races, c.races) << c.day << " track " << c.track;
  }
}

TEST_F(ChartBrowserRacesTest, ARaceClickClosesWithThatRacesFirstLine) {
  browser_.DateListBoxClick(CardDayRow());
  browser_.TrackListBoxClick(1);
  // The three races fill rows 0 to 2, so row 3 is the first one below them and must not close the
  // browser.
  browser_.RaceListBoxClick(3);  // below the races
  EXPECT_EQ(browser_.Result(), ListResult::kOpen);
  browser_.RaceListBoxClick(2);
  EXPECT_EQ(browser_.Result(), ListResult::kOk);
  ASSERT_TRUE(browser_.ChosenRace().has_value());
  EXPECT_EQ(browser_.ChosenRace()->race_number, 3);
  ChartRecord record{};
  // Reading the chart record at first_line shows that the choice leads to the right place in the
  // chart file and does not merely carry the right race number. The mask keeps the bits of
  // HorseNumber that hold the number itself.
  db_.charts.ReadChartRecord(browser_.ChosenRace()->first_line, record);
  EXPECT_EQ(HorseLine::Decode(record).HorseNumber & kLineHorseNumberMask, 3u);
  EXPECT_EQ(browser_.FocusedList(), ChartBrowser::Focus::kRaces);
}

TEST_F(ChartBrowserRacesTest, TabMovesTheKeysBetweenTheListsAndEnterOpensARace) {
  using namespace testing::inputs;
  using Focus = ChartBrowser::Focus;
  browser_.KeyDown(Key::kHome);  // the newest day: the card's day
  ASSERT_EQ(browser_.List().Selected(), 0);
  // The day column of the steps is 0 throughout, which holds only if the card's day is the newest.
  ASSERT_EQ(CardDayRow(), 0);
  // Wraps an input as a function to be run later. The input is captured by value, because the
  // parameter is gone by the time a step calls it.
  auto send = [this](testing::ListInput input) {
    return [this, input] { testing::Send(browser_, input); };
  };
  struct Step {
    const char* what;
    std::function<void()> input;
    Focus focus;
    // The selected row in each list after the step, with -1 for none.
    int day, track, race;
    // How many races are listed, which tells whether a step has reloaded or cleared them.
    std::size_t races;
  };
  // Tab goes days, tracks, races and round again, and Shift+Tab goes the other way; neither
  // changes a selection. A Tab press arrives both as a key-down and as a typed character, so the
  // typed one must not move the focus a second time. Selecting a track lists its races with none
  // selected, 1 for the first and 3 for the second. A left press gives its list the focus even
  // when it hits no usable row.
  const Step steps[] = {
      {"Tab to the tracks", send(Down(Key::kTab)), Focus::kTracks, 0, -1, -1, 0},
      {"its typed character moves nothing", send(Typed(chars::kTab)), Focus::kTracks, 0, -1, -1, 0},
      {"Down selects the first track", send(Down(Key::kDown)), Focus::kTracks, 0, 0, -1, 1},
      {"Down again: Belmont's races", send(Down(Key::kDown)), Focus::kTracks, 0, 1, -1, 3},
      {"Enter on a track does nothing", send(Typed(chars::kEnter)), Focus::kTracks, 0, 1, -1, 3},
      {"Tab to the races", send(Down(Key::kTab)), Focus::kRaces, 0, 1, -1, 3},
      {"End", send(Down(Key::kEnd)), Focus::kRaces, 0, 1, 2, 3},
      {"Page Up", send(Down(Key::kPageUp)), Focus::kRaces, 0, 1, 0, 3},
      {"Page Down", send(Down(Key::kPageDown)), Focus::kRaces, 0, 1, 2, 3},
      {"Up", send(Down(Key::kUp)), Focus::kRaces, 0, 1, 1, 3},
      {"Tab back to the days", send(Down(Key::kTab)), Focus::kDays, 0, 1, 1, 3},
      {"Shift+Tab from the days to the races", [this] { browser_.ShiftTabDown(); }, Focus::kRaces,
       0, 1, 1, 3},
      {"Shift+Tab to the tracks", [this] { browser_.ShiftTabDown(); }, Focus::kTracks, 0, 1, 1, 3},
      {"Shift+Tab to the days", [this] { browser_.ShiftTabDown(); }, Focus::kDays, 0, 1, 1, 3},
      {"a press below the races gives them the focus", [this] { browser_.RaceListBoxClick(5); },
       Focus::kRaces, 0, 1, 1, 3},
      {"a press on hyphens gives the tracks the focus", [this] { browser_.TrackListBoxClick(9); },
       Focus::kTracks, 0, 1, 1, 3},
      {"a right press in the days does not", send(RightPress(1)), Focus::kTracks, 0, 1, 1, 3},
      {"a left press below the days does", send(LeftPress(-1)), Focus::kDays, 0, 1, 1, 3},
      {"Tab to the tracks", send(Down(Key::kTab)), Focus::kTracks, 0, 1, 1, 3},
      {"Tab to the races", send(Down(Key::kTab)), Focus::kRaces, 0, 1, 1, 3},
  };
  for (const Step& step : steps) {
    step.input();
    EXPECT_EQ(browser_.FocusedList(), step.focus) << step.what;
    EXPECT_EQ(browser_.List().Selected(), step.day) << step.what;
    EXPECT_EQ(browser_.TrackList().Selected(), step.track) << step.what;
    EXPECT_EQ(browser_.RaceList().Selected(), step.race) << step.what;
    EXPECT_EQ(browser_.RaceList().Rows().size(), step.races) << step.what;
    EXPECT_EQ(browser_.Result(), ListResult::kOpen) << step.what;
  }
  // Enter now counts because the races have the focus; row 1 is selected there, which is race 2.
  browser_.KeyPress(chars::kEnter);
  EXPECT_EQ(browser_.Result(), ListResult::kOk);
  EXPECT_EQ(browser_.ChosenRace()->race_number, 2);
}

// A pause in typing ends the text looked for in the list that has the
// focus, the track list too.
TEST_F(ChartBrowserRacesTest, APauseEndsTheTypedTextInTheTrackList) {
  browser_.DateListBoxClick(CardDayRow());  // Aqueduct, Belmont Park, hyphens
  browser_.KeyDown(Key::kTab);
  browser_.KeyPress('B');
  ASSERT_EQ(browser_.TrackList().Selected(), 1);
  // Without the pause the text would be "BA", which neither track name begins with, so the move
  // back to row 0 shows that the search began again.
  browser_.TypingPaused();
  browser_.KeyPress('A');  // a new search, not "BA"
  EXPECT_EQ(browser_.TrackList().Selected(), 0);
  EXPECT_EQ(browser_.RaceList().Rows(), (std::vector<std::string>{" 1  6.0f  C0   MAPLE"}));
}

TEST_F(ChartBrowserRacesTest, WithoutADatabaseATrackListsNoRaces) {
  // A browser of its own, because the fixture's is already connected to the database.
  testing::RecordingDialogs dialogs;
  ChartBrowser browser(dialogs);
  browser.Fill(BuildRaceDayTable(db_.charts));
  browser.DateListBoxClick(0);
  browser.TrackListBoxClick(0);
  EXPECT_TRUE(browser.RaceList().Rows().empty());
}

TEST(ChartBrowser, AnEmptyTableListsNoDays) {
  testing::RecordingDialogs dialogs;
  ChartBrowser browser(dialogs);
  // With no days, clicks, keys and presses must all pass without selecting or closing, and the
  // track list keeps its first rows.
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
