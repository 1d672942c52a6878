/*
 * Checks the angles table that goes with a combination browser: which lines it gives for the
 * selected row, and how the browser opens, refreshes, prints and closes it. The fixture writes one
 * trainer's races to a temporary database, opens it and builds the browser's rows from it.
 * BrowserAngles takes the person first and gives lines only between Open and Close. The second
 * test puts the same table behind the browser's own button and keys.
 */
#include "session/browser_angles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_helpers.h"
#include "data/track_table.h"
#include "session/combination_browser.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// A fixed day keeps the race days, the year given to the row builder and the table's idea of today
// in step.
constexpr DayNumber kToday = 19000;
constexpr uint16_t kTrainer = 5;

// Trainer 5's two horses, winners of every race they ran alone in: AWAY ran once at track 4 with
// jockey 8, HOME twice at track 3 with jockey 7 (the horse records name each one's last jockey).
class BrowserAnglesTest : public ::testing::Test {
 protected:
  // The order matters: the files are written before OpenAll reads them, and the rows are built
  // from the opened database.
  void SetUp() override {
    writer_.AddTrainer({kTrainer, "HOLLOWAY MARGARET"});
    writer_.AddJockey({7, "SILVA ANA"});
    writer_.AddJockey({8, "ROSE ALICE"});
    writer_.AddHorse({101, "HOME", 40});
    writer_.AddHorse({102, "AWAY", 40});
    writer_.AddRace(testing::Race(kToday - 30, 3, 1, {testing::Starter(101, kTrainer, 7)}));
    writer_.AddRace(testing::Race(kToday - 10, 3, 2, {testing::Starter(101, kTrainer, 7)}));
    writer_.AddRace(testing::Race(kToday - 20, 4, 1, {testing::Starter(102, kTrainer, 8)}));
    writer_.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
    rows_ = BuildCombinationRows(db_, db_.trainers.ReadBarn(kTrainer), ComboPartner::kJockey,
                                 static_cast<uint16_t>(DayToDate(kToday).year));
  }

  // Finds the first row whose text contains the name. The pointer leads into rows_, so it holds
  // only while that list is unchanged. A name that is not found gives null, which Lines takes as
  // no selection.
  const CombinationEntry* Row(const std::string& horse) const {
    for (const CombinationEntry& row : rows_)
      if (row.Text.find(horse) != std::string::npos) return &row;
    return nullptr;
  }

  DatabaseWriter writer_;
  // Declared before db_, so the database is destroyed ahead of the folder that holds its files.
  TempFolder folder_;
  Database db_;
  CombinationList rows_;
};

// The rows of the two angles the selection chooses, and of all starts.
std::vector<std::string> ChosenRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  // Picks lines by how they begin, so other angles in the table do not matter here.
  for (const std::string& line : lines)
    if (line.starts_with("All") || line.starts_with("This") || line.starts_with("With"))
      rows.push_back(TrimTrailingBlanks(line));
  return rows;
}

TEST_F(BrowserAnglesTest, TheTableFollowsTheSelectedRowsTrackAndJockey) {
  BrowserAngles angles(db_, kToday);
  // The name comes with trailing blanks, as from a fixed-width field, and the caption must show it
  // without them.
  angles.SetPerson(PersonKind::kTrainer, kTrainer, "HOLLOWAY MARGARET       ");
  EXPECT_FALSE(angles.IsOpen());
  angles.Open();
  EXPECT_EQ(angles.Caption(), "Angles: trainer HOLLOWAY MARGARET");
  const std::string home = TrimTrailingBlanks(TrackAbbrev(3));
  const std::string away = TrimTrailingBlanks(TrackAbbrev(4));
  // Fills a label up to the 46 characters before the figures: "All starts" has 10 and gets 36
  // blanks. A longer label would make the unsigned subtraction wrap.
  const auto padded = [](std::string label) { return label + std::string(46 - label.size(), ' '); };

  // Without a row there is no track or jockey to follow, so only the line of all starts is left.
  // Its 3 starts are HOME's 2 and AWAY's 1 in the tables below.
  EXPECT_EQ(ChosenRows(angles.Lines(nullptr)),
            std::vector<std::string>{padded("All starts") + "      3     3  100%   100%    20"});
  EXPECT_EQ(ChosenRows(angles.Lines(Row("HOME"))),
            (std::vector<std::string>{
                padded("All starts") + "      3     3  100%   100%    20",
                padded("This track: " + home) + "      2     2  100%   100%    20",
                padded("With jockey SILVA ANA") + "      2     2  100%   100%    20"}));
  EXPECT_EQ(ChosenRows(angles.Lines(Row("AWAY"))),
            (std::vector<std::string>{
                padded("All starts") + "      3     3  100%   100%    20",
                padded("This track: " + away) + "      1     1  100%   100%    20",
                padded("With jockey ROSE ALICE") + "      1     1  100%   100%    20"}));

  angles.Close();
  EXPECT_FALSE(angles.IsOpen());
  EXPECT_TRUE(angles.Lines(Row("HOME")).empty());
}

TEST_F(BrowserAnglesTest, TheBrowsersButtonOpensTheTableAndF2PrintsIt) {
  BrowserAngles angles(db_, kToday);
  angles.SetPerson(PersonKind::kTrainer, kTrainer, "HOLLOWAY MARGARET");
  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  // Stands in for the printer, keeping the title and rows of each print so they can be counted and
  // compared.
  std::vector<std::pair<std::string, std::vector<std::string>>> printed;
  browser.SetAngles(&angles,
                    [&printed](const std::string& title, const std::vector<std::string>& rows) {
                      printed.emplace_back(title, rows);
                    });
  // The last argument matches neither horse's id, so no row counts as the current horse.
  browser.Show(PersonKind::kTrainer, "HOLLOWAY MARGARET", rows_, 0xFFFFFF);
  browser.KeyDown(Key::kF2);  // no table open: nothing to print
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(browser.AngleLines().empty());

  browser.AnglesClick();
  ASSERT_TRUE(browser.AnglesOpen());
  EXPECT_EQ(browser.AnglesCaption(), "Angles: trainer HOLLOWAY MARGARET");
  browser.KeyDown(Key::kHome);
  const std::vector<std::string> first = browser.AngleLines();
  browser.KeyDown(Key::kEnd);
  const std::vector<std::string> last = browser.AngleLines();
  EXPECT_NE(first, last);  // the two horses ran at other tracks with other jockeys
  // The chosen name is padded to 20 characters, and its first four are the whole of HOME or AWAY.
  // The browser must therefore show what the table itself gives for that row.
  EXPECT_EQ(last, angles.Lines(Row(browser.ChosenHorseName().substr(0, 4))));

  // Printing takes the lines of the row selected now, not those from when the table was opened,
  // and leaves the browser open.
  browser.KeyDown(Key::kF2);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].first, "Angles: trainer HOLLOWAY MARGARET");
  EXPECT_EQ(printed[0].second, last);
  EXPECT_EQ(browser.Result(), ListResult::kOpen);

  browser.CloseAngles();
  EXPECT_FALSE(browser.AnglesOpen());
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
}  // namespace quorrel
