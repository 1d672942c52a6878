/*
 * Checks what loading a data folder produces, and the notice and page buffer used to show text.
 * Small databases are written to a temporary folder; LoadAllData opens them into the caller's
 * Database, sets the navigation state to a middle person of each index and returns the dates with
 * a list of race days, gathered by walking the chart map from its end. The later tests build the
 * notice from a date text, copy it to a ReportPage and pin down how the page keeps its row
 * lengths.
 */
#include "reports/loaded_data.h"

#include <gtest/gtest.h>

#include "platform/io_error.h"
#include "report_fixture.h"
#include "reports/startup_notice.h"

namespace quorrel {
namespace {

using testing::Race;
using testing::Starter;
using testing::TempFolder;

constexpr DayNumber kDay = 16436;  // Wed 28-Nov-2018

// Section 1 ends a day before section 2's last race, which lies further on.
DatabaseWriter TwoSectionCharts() {
  DatabaseWriter w;
  // 'A' + h starts at B, so horse 1 is HORSE B and horse 3 is HORSE D.
  for (int h = 1; h <= 5; ++h) w.AddHorse({h, "HORSE " + std::string(1, char('A' + h))});
  // Numbers and names sort differently: the middle trainer by name is BETA, number 9, but by
  // number it would be ALPHA, number 7.
  w.AddTrainer({7, "ALPHA"});
  w.AddTrainer({9, "BETA"});
  w.AddTrainer({3, "GAMMA"});
  w.AddJockey({16383, "ONLY"});
  // Track 65 is added before track 1, so the order expected for this day is not the order of
  // insertion.
  w.AddRace(Race(kDay - 10, 65, 1, {Starter(1)}));
  w.AddRace(Race(kDay - 10, 1, 1, {Starter(2)}));
  w.AddRace(Race(kDay - 1, 5, 1, {Starter(3)}));
  // The last argument puts the race in section 2. Its day also occurs in section 1, which is what
  // makes that day appear twice in the list.
  w.AddRace(Race(kDay - 10, 5, 2, {Starter(4)}, 2));
  w.AddRace(Race(kDay, 5, 1, {Starter(5)}, 2));
  return w;
}

TEST(LoadAllData, DatesTablesAndCurrentPersons) {
  TempFolder folder;
  TwoSectionCharts().Write(folder.Path());
  Database db;
  NavigationState nav;
  nav.FigureViewMode = 2;
  // Today is passed three days past the last chart, so the two dates cannot be confused.
  // LastChartDay has to come from section 2, as section 1 ends at kDay - 1.
  const LoadedData loaded = LoadAllData(db, folder.Path(), kDay + 3, nav);
  EXPECT_EQ(loaded.TodayDay, kDay + 3);
  EXPECT_EQ(loaded.TodayYear, 2018);
  EXPECT_EQ(loaded.FirstChartDay, kDay - 10);
  EXPECT_EQ(loaded.LastChartDay, kDay);
  EXPECT_EQ(loaded.LastChartDateText, "Wed 28-Nov-2018");
  EXPECT_EQ(nav.FigureViewMode, 0);
  EXPECT_EQ(nav.CurrentHorseId, 3u);       // index record 5 div 2 + 1 = 3 holds HORSE D
  EXPECT_EQ(nav.CurrentTrainerNumber, 9);  // record 2 of ALPHA, BETA, GAMMA
  EXPECT_EQ(nav.CurrentJockeyNumber, 16383);

  // Walked backwards: section 2 (two days), then section 1, where day -10
  // stands again; the tracks of a day in code order.
  ASSERT_EQ(loaded.RaceDays.size(), 4u);
  // An entry opens when the day differs from the one walked just before, not when it is new to the
  // list, so kDay - 10 is not merged.
  const DayNumber days[] = {kDay, static_cast<DayNumber>(kDay - 10),
                            static_cast<DayNumber>(kDay - 1), static_cast<DayNumber>(kDay - 10)};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(loaded.RaceDays[i].day, days[i]) << i;
  EXPECT_EQ(TrackNamesOfDay(loaded.RaceDays[3]),
            (std::vector<std::string>{"Arlington Park ", "Fonner Park    "}));
}

TEST(LoadAllData, EmptyChartMapGivesAnEmptyDayList) {
  TempFolder folder;
  DatabaseWriter w;
  w.AddHorse({1, "LONE"});
  w.Write(folder.Path());
  Database db;
  NavigationState nav;
  const LoadedData loaded = LoadAllData(db, folder.Path(), kDay, nav);
  EXPECT_TRUE(loaded.RaceDays.empty());
  EXPECT_EQ(loaded.FirstChartDay, 0);
  // One record gives 1 div 2 + 1 = 1. For an empty index the same sum would name a record that
  // does not exist, so the number is 0 instead.
  EXPECT_EQ(nav.CurrentHorseId, 1u);
  EXPECT_EQ(nav.CurrentTrainerNumber, 0);  // no trainers at all
}

// The walk starts with "previous day" 0, so races of day 0 walked first open
// no entry; the days after them do.
TEST(LoadAllData, DayZeroWalkedFirstOpensNoEntry) {
  TempFolder folder;
  DatabaseWriter w;
  for (int h = 1; h <= 3; ++h) w.AddHorse({h, "HORSE " + std::string(1, char('A' + h))});
  w.AddRace(Race(kDay - 10, 5, 1, {Starter(1)}));
  // Section 2 is walked first, so both races meet the starting value 0 and count as the same day.
  // Their tracks 7 and 9 must not slip into the entry opened for kDay - 10.
  w.AddRace(Race(0, 7, 1, {Starter(2)}, 2));
  w.AddRace(Race(0, 9, 1, {Starter(3)}, 2));
  w.Write(folder.Path());
  Database db;
  NavigationState nav;
  const LoadedData loaded = LoadAllData(db, folder.Path(), kDay, nav);
  ASSERT_EQ(loaded.RaceDays.size(), 1u);
  EXPECT_EQ(loaded.RaceDays[0].day, kDay - 10);
  EXPECT_EQ(TrackNamesOfDay(loaded.RaceDays[0]), (std::vector<std::string>{"Belmont Park   "}));
}

TEST(LoadAllData, AMissingFolderFailsWithEverythingClosed) {
  Database db;
  NavigationState nav;
  EXPECT_THROW(LoadAllData(db, "/nonexistent/quorrel/Data/", kDay, nav), IoError);
  EXPECT_FALSE(db.charts.IsOpen());
}

TEST(StartupNotice, BoxesAndTheDateLine) {
  const std::array<std::string, 24> lines = StartupNotice("Wed 28-Nov-2018");
  const std::string edge = std::string(60, '\xCD');
  EXPECT_EQ(lines[0], std::string(80, ' '));
  // 8 blanks, 62 box columns and 9 blanks make 79 characters; the second box starts one column
  // further right and fills 80. The date line has 20 + 34 + 25 = 79.
  EXPECT_EQ(lines[2], std::string(8, ' ') + "\xC9" + edge + "\xBB" + std::string(9, ' '));
  EXPECT_EQ(lines[5], std::string(8, ' ') +
                          "\xBA  The \".\" (period/dot) denotes sloppy/muddy dirt surfaces.  \xBA" +
                          std::string(9, ' '));
  EXPECT_EQ(lines[9], std::string(8, ' ') + "\xC8" + edge + "\xBC" + std::string(9, ' '));
  EXPECT_EQ(lines[12], std::string(9, ' ') + "\xC9" + edge + "\xBB" + std::string(9, ' '));
  EXPECT_EQ(lines[15],
            std::string(9, ' ') + "\xBA" + std::string(60, ' ') + "\xBA" + std::string(9, ' '));
  EXPECT_EQ(lines[22],
            std::string(20, ' ') + "updated through :  Wed 28-Nov-2018" + std::string(25, ' '));
  for (int i : {2, 3, 4, 8, 22}) EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 79u) << i;
  for (int i : {0, 12, 18, 23}) EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 80u) << i;

  ReportPage page;
  page.ClearReportPage();
  // A line keeps its index as row number and its own length, so row 2 is 79 long. Row 24 gets no
  // line and stays without length after ClearReportPage.
  CopyNoticeToPage(lines, page);
  EXPECT_EQ(page.Row(2), lines[2]);
  EXPECT_EQ(page.Row(23), lines[23]);
  EXPECT_EQ(page.Row(24), "");
}

TEST(ReportPage, WritesKeepRowLengths) {
  ReportPage page;
  page.ClearReportPage();
  page.BlankReportPage();
  EXPECT_EQ(page.Row(1), std::string(80, ' '));
  EXPECT_EQ(page.Row(26), "");
  // An append writes at the cursor and moves it down a row even when the text is empty, so three
  // appends lead from row 1 to row 4.
  page.AppendReportLine("abc");
  page.AppendReportLine("");
  page.AppendReportLine("x");
  EXPECT_EQ(page.Row(1).substr(0, 4), "abc ");
  EXPECT_EQ(page.Row(2), std::string(80, ' '));
  EXPECT_EQ(page.Row(3)[0], 'x');
  EXPECT_EQ(page.CursorRow(), 4);
  page.PutReportText(5, 79, "WXYZ");  // beyond column 80 stays in the row but not in its text
  EXPECT_EQ(page.Row(5).substr(78), "WX");
  page.PutReportText(30, 1, "hidden");  // rows past the blanking have no length
  EXPECT_EQ(page.Row(30), "");
  // Columns 120 to 127 take 8 of the 20 characters, and the row's text still ends at column 80.
  page.PutReportText(6, 120, std::string(20, 'q'));  // cut at the row's 127 characters
  EXPECT_EQ(page.Row(6).size(), 80u);
}

}  // namespace
}  // namespace quorrel
