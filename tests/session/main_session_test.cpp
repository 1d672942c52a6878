#include "session/main_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "data/day_number.h"
#include "data/endian.h"
#include "data/text_helpers.h"
#include "list_testing.h"
#include "platform/io_error.h"
#include "scripted_desk.h"
#include "session/keys.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::Keyboard;
using testing::Keys;
using testing::kToday;
using testing::ScriptedDesk;
using testing::TempFolder;
using testing::Typed;

std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = testing::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// The time the fixture's printouts are named by, and how their names end.
constexpr SystemTime kPrintTime{{2026, 12, 21}, 13, 5, 9};
const std::string kPrintedAt = " 2026-12-21 13-05-09";

// The analysis program's main window on RUNNER's small database, without widgets.
class MainSessionTest : public ::testing::Test {
 protected:
  MainSessionTest() {
    testing::RunnerDatabase().Write(Data());
    Start();
  }
  std::string Data() const { return folder_.Path() + "Data/"; }
  std::string Resources() const { return folder_.Path() + "Resources"; }
  std::string Printouts() const { return folder_.Path() + "Printouts"; }
  void Start() {
    session_ = std::make_unique<MainSession>(SessionSetup{.data_folder = Data(),
                                                          .resources_folder = Resources(),
                                                          .printouts_folder = Printouts(),
                                                          .today = kToday,
                                                          .clock = desk_.Clock(),
                                                          .local_time = [] { return kPrintTime; }},
                                             desk_);
    session_->FormCreate();
    session_->FormShow();
    keyboard_ = std::make_unique<Keyboard>(*session_, desk_);
  }
  void Look(const std::string& name) {
    keyboard_->Type(name);
    keyboard_->Enter();
  }
  // Row r (1..24) of what the screen shows last.
  std::string Screen(int r) const {
    const std::vector<std::string>& lines = session_->ScreenLines();
    return lines[lines.size() - 24 + static_cast<std::size_t>(r) - 1];
  }
  // The horse name in the header row of the report on the screen.
  std::string ShownHorse() const {
    const std::string header = Screen(3);
    const std::size_t start = header.find_first_of("+^") + 1;
    return testing::WithoutTrailingBlanks(header.substr(start, 20));
  }

  TempFolder folder_;
  ScriptedDesk desk_;
  std::unique_ptr<MainSession> session_;
  std::unique_ptr<Keyboard> keyboard_;
};

TEST_F(MainSessionTest, TheNameEntryKeepsOnlyItsCharacters) {
  const std::pair<char, char> cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'}, {'@', '@'}, {'-', '-'},  {'.', '.'},   {'\'', '\''},
      {' ', ' '}, {'1', 0},   {'!', 0},   {'#', 0},   {'\xE9', 0}, {'\b', '\b'}, {'\t', '\t'},
  };
  for (const auto& [typed, kept] : cases)
    EXPECT_EQ(session_->NameEditKeyPress(typed), kept) << int(typed);
  EXPECT_EQ(desk_.messages, std::vector<std::string>{"TAB"});
}

TEST_F(MainSessionTest, CreationMakesTheDesktopEntriesAndPressesShift) {
  const std::vector<std::string> made = {"Verrimoor QUORREL-32"};
  const std::vector<std::string> launcher = {"Verrimoor QUORREL-16"};
  const std::vector<std::string> none;
  struct Case {
    const char* what;
    bool on_64bit, creation_fails, deletion_fails;
    const std::vector<std::string>& created;
    const std::vector<std::string>& deleted;
    std::size_t errors;
  };
  const Case cases[] = {
      {"32-bit: the launcher's entry stays", false, false, false, made, none, 0},
      {"64-bit: the launcher's entry goes", true, false, false, made, launcher, 0},
      {"32-bit: no deletion is tried", false, false, true, made, none, 0},
      {"an entry that cannot be deleted", true, false, true, made, none, 1},
      {"an entry that cannot be made", true, true, false, none, launcher, 1},
      {"neither", true, true, true, none, none, 2},
  };
  for (const Case& c : cases) {
    ScriptedDesk desk;
    desk.shortcut_creation_fails = c.creation_fails;
    desk.shortcut_deletion_fails = c.deletion_fails;
    MainSession session(SessionSetup{.data_folder = Data(),
                                     .resources_folder = Resources(),
                                     .today = kToday,
                                     .running_on_64bit = c.on_64bit},
                        desk);
    session.FormCreate();
    EXPECT_EQ(desk.shortcuts_created, c.created) << c.what;
    EXPECT_EQ(desk.shortcuts_deleted, c.deleted) << c.what;
    ASSERT_EQ(desk.errors.size(), c.errors) << c.what;
    for (const std::string& error : desk.errors)
      EXPECT_NE(error.find(".desktop"), std::string::npos) << c.what << ": " << error;
    // The rest of the creation runs whatever the entries did.
    ASSERT_EQ(session.ScreenLines().size(), 24u) << c.what;
    EXPECT_EQ(session.ScreenLines()[22].substr(20, 16), "updated through ") << c.what;
    EXPECT_EQ(session.Page().Row(22), session.ScreenLines()[22]) << c.what;  // printable
    EXPECT_TRUE(session.Navigation().BrowseHistory) << c.what;
    EXPECT_EQ(session.NameText(), "") << c.what;
    EXPECT_EQ(session.Pending().Waiting(), std::vector{PendingAction::kShiftPress}) << c.what;
    EXPECT_EQ(desk.run_requests, std::vector<int>{0}) << c.what;
  }
}

TEST_F(MainSessionTest, StartsWithTheNoticeAndAnEmptyHistory) {
  EXPECT_EQ(session_->ScreenLines().size(), 24u);
  EXPECT_EQ(Screen(23),
            std::string(20, ' ') + "updated through :  Sat 25-Aug-2018" + std::string(25, ' '));
  keyboard_->Enter();  // no history yet: no list, a blank page
  EXPECT_TRUE(desk_.windows.empty());
  EXPECT_EQ(session_->ScreenLines().size(), 48u);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(Screen(r), std::string(80, ' '));
}

TEST_F(MainSessionTest, EnterOnAnEmptyEntryOffersTheHistory) {
  Look("unraced");
  Look("runner");
  EXPECT_EQ(ShownHorse(), "RUNNER");
  EXPECT_EQ(session_->History().Row(0), "RUNNER");
  // Chosen in the list, UNRACED moves to the top and is reported.
  desk_.steps.push_back(Keys({Key::kDown}));
  keyboard_->Enter();
  EXPECT_EQ(desk_.windows.back(), "Horse History");
  EXPECT_EQ(ShownHorse(), "UNRACED");
  EXPECT_EQ(session_->History().Row(0), "UNRACED");
  // After a Cancel the horse at the top is reported again.
  keyboard_->Enter();
  EXPECT_EQ(ShownHorse(), "UNRACED");
}

// Each button closes the list with Left, and the entry reports row 0.
TEST_F(MainSessionTest, TheHistoryButtonsSaveClearAndLoadAList) {
  const auto button = [](void (HorseHistory::*click)()) {
    return [click](ListWindow& window) {
      HorseHistory* history = testing::As<HorseHistory>(window);
      ASSERT_NE(history, nullptr);
      (history->*click)();
    };
  };
  desk_.steps = {button(&HorseHistory::SaveButtonClick), button(&HorseHistory::ClearButtonClick),
                 button(&HorseHistory::LoadButtonClick)};
  desk_.text_answers = {"pair", "pair"};
  desk_.yes_no_answers = {true};
  Look("UNRACED");
  Look("RUNNER");
  keyboard_->Enter();  // SAVE
  EXPECT_EQ(ShownHorse(), "RUNNER");
  EXPECT_TRUE(std::filesystem::exists(Resources() + "/Lists/pair.Lst"));
  const std::vector<std::string> before_clear = session_->ScreenLines();
  keyboard_->Enter();  // CLEAR: the history names no horse, so nothing is looked up
  EXPECT_EQ(session_->History().Row(0), HorseHistory::kPlaceholder);
  EXPECT_EQ(desk_.kinds.back(), WindowKind::kHorseHistory);
  EXPECT_EQ(session_->ScreenLines(), before_clear);
  EXPECT_EQ(session_->NameText(), "");
  keyboard_->Enter();  // the emptied history opens again, for LOAD
  EXPECT_EQ(ShownHorse(), "RUNNER");
  EXPECT_EQ(session_->History().Row(0), "RUNNER");
  EXPECT_EQ(session_->History().Row(1), "UNRACED");
  EXPECT_EQ(session_->History().Row(2), HorseHistory::kPlaceholder);
  EXPECT_TRUE(desk_.steps.empty());
  EXPECT_TRUE(desk_.errors.empty());
}

// Up from a horse's newest race goes back to that horse, even when history
// row 0 is another one (it was reached by a step through the history), and
// keeps the history's order and place.
TEST_F(MainSessionTest, UpFromTheNewestRaceReportsTheHorseWhoseRacesTheseAre) {
  Look("FILLER A");
  Look("RUNNER");
  keyboard_->Press(Key::kRight);
  ASSERT_EQ(ShownHorse(), "FILLER A");
  keyboard_->Press(Key::kDown);
  ASSERT_EQ(session_->Navigation().ChartRaceIndex, 1);
  keyboard_->Press(Key::kUp);
  EXPECT_EQ(ShownHorse(), "FILLER A");
  EXPECT_EQ(session_->History().Row(0), "RUNNER");
  EXPECT_EQ(session_->History().Row(1), "FILLER A");
  EXPECT_EQ(session_->Navigation().HistoryIndex, 1);
  keyboard_->Press(Key::kRight);  // the walk goes on from there
  EXPECT_EQ(ShownHorse(), "RUNNER");
}

// A name picked from the pick list comes padded with blanks; typed, the same
// name has none: the history holds it once, as a padded row of a History.Lst
// matches the name too.
TEST_F(MainSessionTest, TheHistoryHoldsAHorseOnceWithOrWithoutTrailingBlanks) {
  testing::WriteBytes(Resources() + "/History.Lst",
                      {'F', 'I', 'L', 'L', 'E', 'R', ' ', 'A', ' ', ' ', '\r', '\n'});
  Start();
  Look("RUNNER");
  desk_.steps.push_back(Keys({}));  // RUNNEX is no horse: its neighbour RUNNER is chosen
  Look("RUNNEX");
  Look("FILLER A");
  EXPECT_EQ(session_->History().Row(0), "FILLER A");
  EXPECT_EQ(session_->History().Row(1), "RUNNER");
  EXPECT_EQ(session_->History().Row(2), HorseHistory::kPlaceholder);
}

// What saves of the history and of the named lists left when they were
// killed goes at the next start; files of other names stay.
TEST_F(MainSessionTest, AStartRemovesTheTemporaryFilesOfKilledListSaves) {
  const std::string lists = Resources() + "/Lists/";
  std::filesystem::create_directories(lists);
  const std::string strays[] = {Resources() + "/.quorrel-tmp-History.Lst-a1B2c3",
                                lists + ".quorrel-tmp-stable.Lst-Q9w8e7"};
  const std::string others[] = {
      Resources() + "/.quorrel-tmp-History.Lst-a1B2c",
      Resources() + "/.quorrel-tmp-book.pdf-a1B2c3", lists + ".quorrel-tmp-notes.txt-a1B2c3",
      lists + ".quorrel-tmp-.hidden.Lst-a1B2c3", lists + "stable.Lst.a1B2c3"};
  for (const std::string& path : strays) testing::WriteBytes(path, {'x'});
  for (const std::string& path : others) testing::WriteBytes(path, {'x'});
  Start();
  for (const std::string& path : strays) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  for (const std::string& path : others) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(MainSessionTest, BlankLinesOfTheHistoryFileNameNoHorse) {
  // Blank lines count as empty rows: Enter offers no list (which would reopen
  // itself for ever on a row without text) and the walk passes them over.
  testing::WriteBytes(Resources() + "/History.Lst",
                      {'\r', '\n', '\n', 'U', 'N', 'R', 'A', 'C', 'E', 'D', '\n'});
  Start();
  keyboard_->Enter();
  EXPECT_TRUE(desk_.windows.empty());
  keyboard_->Press(Key::kRight);
  EXPECT_EQ(ShownHorse(), "UNRACED");
  EXPECT_EQ(session_->Navigation().HistoryIndex, 2);
  ASSERT_TRUE(session_->FormClose());  // the file keeps its rows as they were
  const std::vector<uint8_t> saved = testing::ReadBytes(Resources() + "/History.Lst");
  EXPECT_EQ(std::string(saved.begin(), saved.begin() + 13), "\r\n\r\nUNRACED\r\n");
}

TEST_F(MainSessionTest, LeftAndRightWalkTheHistoryOverItsUsedRows) {
  Look("FILLER A");
  Look("UNRACED");
  Look("RUNNER");  // history: RUNNER, UNRACED, FILLER A, then placeholders
  const struct {
    Key key;
    const char* horse;
    int index;
  } steps[] = {
      {Key::kRight, "UNRACED", 1}, {Key::kRight, "FILLER A", 2}, {Key::kRight, "RUNNER", 0},
      {Key::kLeft, "FILLER A", 2}, {Key::kLeft, "UNRACED", 1},
  };
  for (const auto& step : steps) {
    keyboard_->Press(step.key);
    EXPECT_EQ(ShownHorse(), step.horse);
    EXPECT_EQ(session_->Navigation().HistoryIndex, step.index);
    EXPECT_EQ(session_->History().Row(0), "RUNNER");  // the walk keeps the order
  }
  Look("FILLER B");  // a typed name goes to the top again and the walk starts over
  EXPECT_EQ(session_->History().Row(0), "FILLER B");
  EXPECT_EQ(session_->Navigation().HistoryIndex, 0);
}

TEST_F(MainSessionTest, DownAndUpThroughTheRacesAndBackToTheReport) {
  Look("RUNNER");
  keyboard_->Press(Key::kDown);
  EXPECT_EQ(session_->ScreenLines().size(), 24u);  // a chart clears the screen first
  EXPECT_EQ(session_->Colours().background, kRaceChartColours.background);
  EXPECT_EQ(Screen(3).substr(8, 8), "Saratoga");
  keyboard_->Press(Key::kDown);
  EXPECT_EQ(Screen(3).substr(8, 8), "Aqueduct");
  EXPECT_EQ(session_->Navigation().ChartRaceIndex, 2);
  keyboard_->Press(Key::kRight);  // the next race of the card
  EXPECT_EQ(Screen(4).substr(8, 2), " 4");
  keyboard_->Press(Key::kDown);  // on with the horse's races, not the card
  EXPECT_EQ(Screen(3).substr(8, 8), "Woodbine");
  keyboard_->Press(Key::kUp);
  keyboard_->Press(Key::kUp);
  EXPECT_EQ(Screen(3).substr(8, 8), "Saratoga");
  keyboard_->Press(Key::kUp);  // from race 1 back to the report of history row 0
  EXPECT_EQ(ShownHorse(), "RUNNER");
  EXPECT_TRUE(session_->Navigation().BrowseHistory);
  EXPECT_EQ(session_->Colours().background, kHorseReportColours.background);
}

// Three clicks in the browser open a race; the card is then walked with Left
// and Right, and Down goes on through the current horse's races.
TEST_F(MainSessionTest, ARaceOpenedFromTheChartBrowserWalksItsCard) {
  desk_.steps.push_back([](ListWindow& window) {
    ChartBrowser* browser = testing::As<ChartBrowser>(window);
    ASSERT_NE(browser, nullptr);
    const std::vector<std::string>& days = browser->List().Rows();
    const auto day = std::find(days.begin(), days.end(), FormatLongDate(testing::kToday - 124));
    ASSERT_NE(day, days.end());
    browser->DateListBoxClick(static_cast<int>(day - days.begin()));
    const std::vector<std::string>& tracks = browser->TrackList().Rows();
    const auto track = std::find(tracks.begin(), tracks.end(), "Aqueduct       ");
    ASSERT_NE(track, tracks.end());
    browser->TrackListBoxClick(static_cast<int>(track - tracks.begin()));
    ASSERT_EQ(browser->RaceList().RowCount(), 3);
    browser->RaceListBoxClick(0);
  });
  Look("RUNNER");
  keyboard_->Press(Key::kDown);  // the horse's newest race
  keyboard_->Press(Key::kF5);
  EXPECT_EQ(session_->ScreenLines().size(), 24u);
  EXPECT_EQ(session_->Colours().background, kRaceChartColours.background);
  EXPECT_EQ(Screen(3).substr(8, 8), "Aqueduct");
  EXPECT_EQ(Screen(4).substr(8, 2), " 2");
  const std::pair<Key, const char*> steps[] = {{Key::kRight, " 3"}, {Key::kRight, " 4"},
                                               {Key::kRight, " 4"}, {Key::kLeft, " 3"},
                                               {Key::kLeft, " 2"},  {Key::kLeft, " 2"}};
  for (const auto& [key, race] : steps) {
    keyboard_->Press(key);
    EXPECT_EQ(Screen(4).substr(8, 2), race);
  }
  EXPECT_EQ(session_->Navigation().ChartRaceIndex, 1);
  keyboard_->Press(Key::kDown);  // the horse's second race, then its third
  EXPECT_EQ(Screen(3).substr(8, 8), "Aqueduct");
  keyboard_->Press(Key::kDown);
  EXPECT_EQ(Screen(3).substr(8, 8), "Woodbine");
  EXPECT_TRUE(desk_.errors.empty());
}

TEST_F(MainSessionTest, UpOnAReportAndDownForAnUnracedHorseDoNothing) {
  Look("RUNNER");
  const std::size_t lines = session_->ScreenLines().size();
  keyboard_->Press(Key::kUp);
  EXPECT_EQ(session_->ScreenLines().size(), lines);
  EXPECT_TRUE(session_->Navigation().BrowseHistory);
  Look("UNRACED");
  keyboard_->Press(Key::kDown);
  EXPECT_EQ(ShownHorse(), "UNRACED");
  EXPECT_TRUE(session_->Navigation().BrowseHistory);
}

TEST_F(MainSessionTest, TheBrowserOpensWithTheBarnsRecordAndSavesIntoTheListsFolder) {
  Look("RUNNER");
  desk_.save_path = Resources() + "/Lists/new barn.csv";
  std::string record;
  desk_.steps.push_back(Keys({}));
  desk_.steps.push_back([&](ListWindow& window) {
    CombinationBrowser* browser = testing::As<CombinationBrowser>(window);
    ASSERT_NE(browser, nullptr);
    record = browser->RecordLine();
    browser->BoxClick(ComboBox::kMaiden, true);  // RUNNER has won: no row is left
    EXPECT_TRUE(browser->Rows().empty());
    browser->ResetClick();
    browser->SaveListClick();
    window.KeyPress(chars::kEscape);
  });
  keyboard_->Press(Key::kF11);
  // RUNNER ran twice for NEW BARN (once with a flag bit above the trainer
  // number): won on today - 95 (figure 0 on a par of 40: ## 30) and fourth on
  // today - 124 (15 on 20: ## 28), both before the 90 days.
  EXPECT_EQ(record,
            "Record 2 st 1 w 50% 1 top3 50% fig 29 | 90 days 0 st 0 w --% 0 top3 --% fig --");
  ASSERT_EQ(desk_.save_questions.size(), 1u);
  EXPECT_EQ(desk_.save_questions[0][1], Resources() + "/Lists");
  EXPECT_EQ(desk_.save_questions[0][2], "trainer_new_barn.csv");
  const std::vector<uint8_t> saved = testing::ReadBytes(*desk_.save_path);
  EXPECT_EQ(std::string(saved.begin(), saved.end()).substr(0, 4), "age,");
  EXPECT_TRUE(desk_.errors.empty());
}

TEST_F(MainSessionTest, AChosenTrainersHorseIsReported) {
  Look("RUNNER");
  desk_.steps.push_back(Keys({}));  // the pick list opens on NEW BARN: Enter
  desk_.steps.push_back(Keys({}));  // the browser opens on RUNNER's row: Enter
  keyboard_->Press(Key::kF11);
  ASSERT_EQ(desk_.windows, (std::vector<std::string>{"NoSuchTRAINER", "Trainer =  NEW BARN"}));
  EXPECT_EQ(ShownHorse(), "RUNNER");
  EXPECT_EQ(session_->History().Row(0), "RUNNER");  // the pending name without its blanks

  desk_.steps.push_back(Typed("STONE"));
  desk_.steps.push_back([](ListWindow& browser) { browser.KeyPress(chars::kEscape); });
  const std::size_t lines = session_->ScreenLines().size();
  keyboard_->Press(Key::kF12);
  EXPECT_EQ(desk_.windows.back(), "Jockey =  STONE BOB");
  EXPECT_EQ(session_->ScreenLines().size(), lines);  // a cancelled browser draws nothing
  EXPECT_EQ(session_->Navigation().CurrentJockeyNumber, 2);
}

TEST_F(MainSessionTest, PickListRowsOfNothingCannotBeChosen) {
  desk_.steps.push_back([](ListWindow& list) {
    for (int i = 0; i < 3; ++i) list.KeyDown(Key::kEnd);
    list.KeyPress(chars::kEnter);  // the bottom rows stand past the last horse
    EXPECT_EQ(list.Result(), ListResult::kOpen);
    list.KeyPress(chars::kEscape);
  });
  Look("ZZZ");
  EXPECT_EQ(desk_.windows, std::vector<std::string>{"NoSuchHORSE"});
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(Screen(r), std::string(80, ' '));

  desk_.steps.push_back(Keys({}));  // the middle row: the nearest name
  Look("RUNNR");
  EXPECT_EQ(ShownHorse(), "RUNNER");
}

TEST_F(MainSessionTest, PrintingTheNoticeAndThenAReport) {
  keyboard_->Press(Key::kF2);
  ASSERT_EQ(desk_.titles.size(), 1u);
  EXPECT_EQ(desk_.titles[0], "");
  EXPECT_EQ(desk_.printed[0].size(), 60u);
  EXPECT_EQ(desk_.printed[0][1],
            std::string(8, ' ') + "-" + std::string(60, '-') + "-" + std::string(9, ' '));
  Look("RUNNER");
  session_->HardCopyLabelClick();
  EXPECT_EQ(desk_.titles[1], FitWidth("RUNNER", 24));
  EXPECT_EQ(desk_.printed[1][2].substr(37, 17), std::string(17, '-'));
  EXPECT_EQ(desk_.printed[1][30], "");
}

// A chart prints under its race, and its file (without a printer) and the
// file the printer setup offers are named after the race; the horse's
// report again under the horse.
TEST_F(MainSessionTest, AChartPrintsUnderItsRaceAndAReportUnderItsHorse) {
  desk_.printers.system_printer = false;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string title, file;  // the file's name before its time
    std::string row3;         // the beginning of the printed row 3
    std::string copy;         // after the time: the second page of a name and second
    std::string next;         // the same for the name the printer setup offers next
  };
  const Step steps[] = {
      {"the report", [this] { Look("RUNNER"); }, FitWidth("RUNNER", 24), "RUNNER", "", "", " (2)"},
      {"its newest race", [this] { keyboard_->Press(Key::kDown); }, "Sar 25-Aug-2018 Race 7",
       "Sar_25_Aug_2018_Race_7", " Track: Saratoga", "", " (2)"},
      {"the next older race", [this] { keyboard_->Press(Key::kDown); }, "Aqu 27-Jul-2018 Race 3",
       "Aqu_27_Jul_2018_Race_3", " Track: Aqueduct", "", " (2)"},
      {"the next race of its card", [this] { keyboard_->Press(Key::kRight); },
       "Aqu 27-Jul-2018 Race 4", "Aqu_27_Jul_2018_Race_4", " Track: Aqueduct", "", " (2)"},
      {"back up to the report",
       [this] {
         keyboard_->Press(Key::kUp);
         keyboard_->Press(Key::kUp);
       },
       FitWidth("RUNNER", 24), "RUNNER", "", " (2)", " (3)"},
  };
  for (const Step& step : steps) {
    step.act();
    desk_.titles.clear();
    desk_.printed_on.clear();
    desk_.printed.clear();
    desk_.messages.clear();
    keyboard_->Press(Key::kF2);
    ASSERT_EQ(desk_.titles.size(), 1u) << step.what;
    EXPECT_EQ(desk_.titles[0], step.title) << step.what;
    EXPECT_EQ(desk_.printed_on[0], "PDF") << step.what;
    EXPECT_EQ(desk_.printed[0][2].rfind(step.row3, 0), 0u)
        << step.what << ": " << desk_.printed[0][2];
    const std::string path = Printouts() + "/" + step.file + kPrintedAt + step.copy + ".pdf";
    EXPECT_EQ(
        desk_.messages,
        std::vector<std::string>{"There is no printer: the page was printed to the file\n" + path})
        << step.what;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << step.what;
    keyboard_->Press(Key::kF1);
    EXPECT_EQ(desk_.offered_files.back(),
              Printouts() + "/" + step.file + kPrintedAt + step.next + ".pdf")
        << step.what;
  }
  EXPECT_TRUE(desk_.errors.empty());
}

// The file the printer setup offers, kept there, stands for the printouts
// folder: each page goes into a new file named after it. A file of the
// person's own takes every page, and the setup offers it again.
TEST_F(MainSessionTest, TheOfferedFileKeptGivesEachPageAFileOfItsOwn) {
  keyboard_->Press(Key::kF1);
  ASSERT_EQ(desk_.offered_files.size(), 1u);
  const std::string offered = desk_.offered_files[0];
  EXPECT_EQ(offered.rfind(Printouts() + "/Quorrel ", 0), 0u) << offered;  // the notice
  desk_.printers = {true, offered, false};                                // the person kept it
  Look("RUNNER");
  keyboard_->Press(Key::kF2);
  keyboard_->Press(Key::kDown);
  keyboard_->Press(Key::kF2);
  EXPECT_EQ(desk_.printed_on, std::vector<std::string>(2, "PDF as chosen"));
  const std::string files[] = {"RUNNER", "Sar_25_Aug_2018_Race_7"};
  const std::string titles[] = {FitWidth("RUNNER", 24), "Sar 25-Aug-2018 Race 7"};
  ASSERT_EQ(desk_.messages.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string path = Printouts() + "/" + files[i] + kPrintedAt + ".pdf";
    EXPECT_EQ(desk_.messages[i], "The page was printed to the file\n" + path);
    EXPECT_EQ(FileText(path).rfind("PDF\n" + titles[i] + "\n", 0), 0u) << path;
  }
  keyboard_->Press(Key::kF1);  // a new offer, named after the chart, past its page
  EXPECT_EQ(desk_.offered_files.back(), Printouts() + "/" + files[1] + kPrintedAt + " (2).pdf");

  // The person's own file is replaced by each page.
  const std::string own = folder_.Path() + "own.pdf";
  testing::WriteBytes(own, {'O', 'L', 'D'});
  desk_.printers.chosen_file = own;
  keyboard_->Press(Key::kF2);
  EXPECT_EQ(desk_.printed_on.back(), "PDF as chosen");
  EXPECT_EQ(desk_.messages.back(), "The page was printed to the file\n" + own);
  EXPECT_EQ(FileText(own).rfind("PDF\nSar 25-Aug-2018 Race 7\n", 0), 0u);
  keyboard_->Press(Key::kF1);
  EXPECT_EQ(desk_.offered_files.back(), own);
  EXPECT_TRUE(desk_.errors.empty());
}

// The page goes to the printer chosen in the setup, else the system's, else
// a PDF file; a page that went to a file says which.
TEST_F(MainSessionTest, APageGoesToTheFirstPrinterThereIsAndSaysWhereItWent) {
  const std::string no_printer = "There is no printer: the page was printed to the file\n";
  const std::string chosen_file = folder_.Path() + "chosen/out.pdf";
  std::filesystem::create_directories(folder_.Path() + "chosen");
  struct Case {
    const char* what;
    bool chosen;              // a printer chosen in the setup
    std::string chosen_file;  // the file it prints to
    bool system_printer;
    std::string fault;    // what the printer answers
    std::string where;    // "chosen", "system", "PDF as chosen", "PDF" (made into a file)
    std::string message;  // its beginning; "" for none
    std::string error;    // likewise
  };
  const Case cases[] = {
      {"a printer chosen in the setup", true, "", true, "", "chosen", "", ""},
      {"a chosen printer that prints to a file", true, chosen_file, false, "", "PDF as chosen",
       "The page was printed to the file\n" + chosen_file, ""},
      {"a chosen printer that fails", true, chosen_file, true, "jammed", "PDF as chosen", "",
       "jammed"},
      {"the system's printer", false, "", true, "", "system", "", ""},
      {"no printer at all", false, "", false, "", "PDF",
       no_printer + Printouts() + "/RUNNER" + kPrintedAt + ".pdf", ""},
      {"no printer, and the page fails", false, "", false, "no space", "PDF", "", "no space"},
  };
  Look("RUNNER");
  for (const Case& c : cases) {
    desk_.printers.chosen = c.chosen;
    desk_.printers.chosen_file = c.chosen_file;
    desk_.printers.system_printer = c.system_printer;
    desk_.print_error = c.fault;
    desk_.printed_on.clear();
    desk_.messages.clear();
    desk_.errors.clear();
    keyboard_->Press(Key::kF2);
    EXPECT_EQ(desk_.printed_on, std::vector<std::string>{c.where}) << c.what;
    EXPECT_EQ(desk_.messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.what;
    // Finding out whether a file can be made there leaves nothing behind: the
    // printouts folder holds the page that went there, and nothing else.
    std::vector<std::string> left;
    std::filesystem::create_directories(Printouts());
    for (const auto& entry : std::filesystem::directory_iterator(Printouts())) {
      left.push_back(entry.path().string());
      std::filesystem::remove(entry.path());
    }
    const bool into_printouts = c.where == "PDF" && c.error.empty();
    EXPECT_EQ(left, into_printouts ? std::vector<std::string>{c.message.substr(no_printer.size())}
                                   : std::vector<std::string>{})
        << c.what;
    ASSERT_EQ(desk_.errors.size(), c.error.empty() ? 0u : 1u) << c.what;
    if (!c.error.empty()) {
      EXPECT_EQ(desk_.errors[0], c.error) << c.what;
    }
  }
}

// A folder no file can be made in is named, and nothing is printed: the
// printouts folder without a printer, or the folder of a file chosen in the
// printer setup.
TEST_F(MainSessionTest, AFolderThatCannotBeWrittenIsNamedAndNothingIsPrinted) {
  const std::string no_printer = "There is no printer, and the folder ";
  const std::string blocked = folder_.Path() + "a file";  // a file where a folder should be
  testing::WriteBytes(blocked, {'x'});
  const std::string locked = folder_.Path() + "locked";  // a folder nobody may write in
  std::filesystem::create_directories(locked);
  ::chmod(locked.c_str(), 0555);
  const bool locks_bite = ::access(locked.c_str(), W_OK) != 0;  // not for root
  struct Case {
    const char* what;
    std::string printouts, chosen_file;
    bool needs_locks;
    std::string error;
  };
  const Case cases[] = {
      {"no printer, printouts under a file", blocked + "/Printouts", "", false,
       no_printer + blocked + "/Printouts for printing to a file could not be made."},
      {"no printer, printouts locked", locked, "", true,
       no_printer + locked + " for printing to a file cannot be written: Permission denied."},
      {"a chosen file under a file", Printouts(), blocked + "/out.pdf", false,
       "The folder " + blocked + " for printing to a file cannot be written: Not a directory."},
      {"a chosen file in a locked folder", Printouts(), locked + "/out.pdf", true,
       "The folder " + locked + " for printing to a file cannot be written: Permission denied."},
      {"a chosen file in the printouts folder under a file", blocked + "/Printouts",
       blocked + "/Printouts/out.pdf", false,
       "The folder " + blocked + "/Printouts for printing to a file could not be made."},
  };
  for (const Case& c : cases) {
    if (c.needs_locks && !locks_bite) continue;
    ScriptedDesk desk;
    desk.printers = {!c.chosen_file.empty(), c.chosen_file, false};
    MainSession session(SessionSetup{.data_folder = Data(),
                                     .resources_folder = Resources(),
                                     .printouts_folder = c.printouts,
                                     .today = kToday},
                        desk);
    session.FormCreate();
    Keyboard keyboard(session, desk);
    keyboard.Type("RUNNER");
    keyboard.Enter();
    const ReportPage page = session.Page();
    keyboard.Press(Key::kF2);
    EXPECT_TRUE(desk.printed_on.empty()) << c.what;
    EXPECT_TRUE(desk.messages.empty()) << c.what;
    EXPECT_EQ(desk.errors, std::vector<std::string>{c.error}) << c.what;
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(session.Page().Row(r), page.Row(r)) << c.what;
  }
  ::chmod(locked.c_str(), 0755);
  if (!locks_bite) GTEST_SKIP() << "the folder's permissions do not hold for this user";
}

TEST_F(MainSessionTest, BooksWebLinksAndTheSmallerKeys) {
  for (const char* name : {"c.pdf", "a.pdf", "b.PDF", "notes.txt"})
    testing::WriteBytes(Resources() + "/" + name, {});
  desk_.steps.push_back(Keys({}));
  keyboard_->Press(Key::kF10);
  EXPECT_EQ(desk_.documents, std::vector<std::string>{Resources() + "/a.pdf"});

  desk_.steps.push_back(Keys({Key::kDown, Key::kDown}));  // the second page
  keyboard_->Press(Key::kF9);
  ASSERT_EQ(desk_.addresses.size(), 1u);
  EXPECT_TRUE(session_->Pending().Empty());  // the program goes on
  desk_.steps.push_back(Keys({Key::kUp}));   // the updates page
  keyboard_->Press(Key::kF9);
  ASSERT_EQ(desk_.addresses.size(), 2u);
  // The program ends three seconds later.
  EXPECT_EQ(desk_.run_requests.back(), 3000);
  desk_.now += std::chrono::milliseconds(2999);
  keyboard_->Settle();
  EXPECT_EQ(desk_.closes, 0);
  desk_.now += std::chrono::milliseconds(1);
  keyboard_->Settle();
  EXPECT_EQ(desk_.closes, 1);

  keyboard_->Press(Key::kHome);
  keyboard_->Press(Key::kF1);
  keyboard_->Press(Key::kF5);
  EXPECT_EQ(desk_.messages.back(), "[HOME]");
  EXPECT_EQ(desk_.printer_setups, 1);
  EXPECT_EQ(desk_.windows.back(), "ChartBrowser");
  for (int click = 0; click < 4; ++click) session_->AlternateViewClick();
  EXPECT_EQ(session_->AlternateViewCaption(), "0");
}

// A book's name is bytes, whatever they are: the opener is handed the very
// bytes of its file, not a text made of them.
TEST_F(MainSessionTest, ABookOpensByTheBytesOfItsName) {
  const std::string latin1 = "caf\xe9 Saratoga.pdf", utf8 = "caf\xc3\xa9.pdf", cut = "cut \xc3.pdf";
  for (const std::string& name : {latin1, utf8, cut, std::string("b.pdf")})
    testing::WriteBytes(Resources() + "/" + name, {});
  struct Case {
    std::vector<Key> keys;
    std::string opened;
  };
  // The list's order: "b.pdf", then the others by their bytes.
  const Case cases[] = {
      {{Key::kDown}, utf8},
      {{Key::kDown, Key::kDown}, latin1},
      {{Key::kDown, Key::kDown, Key::kDown}, cut},
  };
  for (const Case& c : cases) {
    desk_.documents.clear();
    desk_.steps.push_back(Keys(c.keys));
    keyboard_->Press(Key::kF10);
    EXPECT_EQ(desk_.documents, std::vector<std::string>{Resources() + "/" + c.opened});
    ASSERT_TRUE(std::filesystem::exists(desk_.documents.at(0)));
  }
}

TEST_F(MainSessionTest, AnOpenThatFailsSaysSoNamingWhatItOpened) {
  testing::WriteBytes(Resources() + "/a.pdf", {});
  const std::string book = Resources() + "/a.pdf";
  struct Case {
    OpenFailure why;
    std::string message;
  };
  const Case cases[] = {
      {OpenFailure::kNoProgram,
       "Cannot open " + book + ": there is no program on this system to open it."},
      {OpenFailure::kMissing, "Cannot open " + book + ": the file is not there."},
      {OpenFailure::kUnreadable, "Cannot open " + book + ": the file cannot be read."},
      {OpenFailure::kFailed, "Cannot open " + book + ": the program that opens it failed."},
  };
  for (const Case& c : cases) {
    desk_.messages.clear();
    desk_.open_failure = c.why;
    desk_.steps.push_back(Keys({}));
    keyboard_->Press(Key::kF10);
    EXPECT_EQ(desk_.messages, std::vector<std::string>{c.message});
  }

  // A page told as failed later, while the next list window is open: the
  // message waits for the list to close.
  desk_.open_failure.reset();
  desk_.messages.clear();
  desk_.steps.push_back(Keys({Key::kDown}));  // the second page
  keyboard_->Press(Key::kF9);
  desk_.steps.push_back([this](ListWindow&) {
    desk_.open_failed.back()(OpenFailure::kNoProgram);
    EXPECT_TRUE(desk_.messages.empty());
  });
  keyboard_->Press(Key::kF10);
  ASSERT_EQ(desk_.messages.size(), 1u);
  EXPECT_EQ(desk_.messages[0], "Cannot open " + desk_.addresses.back() +
                                   ": there is no program on this system to open it.");

  // A failure told once the window has closed shows nothing.
  desk_.steps.push_back(Keys({}));
  keyboard_->Press(Key::kF10);
  ASSERT_TRUE(session_->FormClose());
  desk_.open_failed.back()(OpenFailure::kNoProgram);
  keyboard_->Settle();
  EXPECT_EQ(desk_.messages.size(), 1u);
  EXPECT_TRUE(session_->Pending().Empty());
}

TEST_F(MainSessionTest, EachListWindowReachesTheDeskAsItsOwnKind) {
  const ScriptedDesk::Step close = [](ListWindow&) {};  // the close box
  desk_.steps = {
      close,     // the horse pick list for a name not found
      close,     // the history list
      Keys({}),  // the trainer pick list
      [](ListWindow& window) {
        CombinationBrowser* browser = testing::As<CombinationBrowser>(window);
        ASSERT_NE(browser, nullptr);
        browser->RadioSortClick(3);
        EXPECT_EQ(browser->MarkedSortItem(), 3);
      },
      [](ListWindow& window) {
        EXPECT_EQ(testing::As<CombinationBrowser>(window), nullptr);
        ChartBrowser* browser = testing::As<ChartBrowser>(window);
        ASSERT_NE(browser, nullptr);
        browser->DateListBoxClick(0);
        EXPECT_EQ(browser->TrackList().Rows()[0].substr(0, 8), "Saratoga");
      },
      close,  // the books
      close,  // the web links
  };
  Look("ZZZ");
  Look("RUNNER");
  keyboard_->Enter();
  keyboard_->Press(Key::kF11);
  keyboard_->Press(Key::kF5);
  keyboard_->Press(Key::kF10);
  keyboard_->Press(Key::kF9);
  EXPECT_EQ(desk_.kinds,
            (std::vector{WindowKind::kHorsePickList, WindowKind::kHorseHistory,
                         WindowKind::kTrainerPickList, WindowKind::kCombinationBrowser,
                         WindowKind::kChartBrowser, WindowKind::kBookList, WindowKind::kWebLinks}));
  EXPECT_TRUE(desk_.steps.empty());
}

TEST_F(MainSessionTest, TheRevisionsTellTheViewsWhatChanged) {
  struct Step {
    const char* what;
    std::function<void()> action;
    bool screen;  // whether the screen's revision changes
    bool entry;   // whether the name entry's revision changes
  };
  const Step steps[] = {
      {"typing", [this] { keyboard_->Type("RUNNER"); }, false, true},
      {"a character the filter drops", [this] { keyboard_->Type("1"); }, false, false},
      {"Enter: the report, the entry emptied", [this] { keyboard_->Enter(); }, true, true},
      {"Down: a chart", [this] { keyboard_->Press(Key::kDown); }, true, false},
      {"a key without a command", [this] { keyboard_->Press(Key::kF3); }, false, false},
      {"the view digit", [this] { session_->AlternateViewClick(); }, false, false},
      {"Up: back to the report", [this] { keyboard_->Press(Key::kUp); }, true, true},
      {"Up on a report", [this] { keyboard_->Press(Key::kUp); }, false, false},
      {"a press on the screen", [this] { session_->GlassMouseDown(); }, false, false},
      {"the entry's own edit", [this] { session_->SetNameText("R"); }, false, true},
      {"the same text again", [this] { session_->SetNameText("R"); }, false, false},
  };
  for (const Step& step : steps) {
    const unsigned screen = session_->ScreenRevision();
    const unsigned entry = session_->NameEntryRevision();
    step.action();
    EXPECT_EQ(session_->ScreenRevision() != screen, step.screen) << step.what;
    EXPECT_EQ(session_->NameEntryRevision() != entry, step.entry) << step.what;
  }
}

TEST_F(MainSessionTest, TheScreenSaysWhatChangedSinceAMark) {
  struct Step {
    const char* what;
    std::function<void()> action;
    ScreenChange change;
  };
  const Step steps[] = {
      {"typing", [this] { keyboard_->Type("RUNNER"); }, {}},
      {"a report appends its rows", [this] { keyboard_->Enter(); }, {false, 0, 24}},
      {"a chart clears the screen first", [this] { keyboard_->Press(Key::kDown); }, {true, 48, 24}},
      {"two reports",
       [this] {
         Look("RUNNER");
         Look("RUNNER");
       },
       {false, 0, 48}},
  };
  for (const Step& step : steps) {
    const ScreenMark mark = session_->CurrentScreenMark();
    step.action();
    EXPECT_EQ(session_->ScreenChangeSince(mark), step.change) << step.what;
  }
  // A full screen drops its oldest report for each one added.
  while (session_->ScreenLines().size() < 24 * 200) Look("RUNNER");
  const ScreenMark full = session_->CurrentScreenMark();
  Look("RUNNER");
  EXPECT_EQ(session_->ScreenChangeSince(full), (ScreenChange{false, 24, 24}));
  EXPECT_EQ(session_->ScreenLines().size(), 24u * 200);
}

TEST_F(MainSessionTest, FunctionKeysWithoutACommandChangeNothing) {
  Look("RUNNER");
  keyboard_->Type("RUN");
  // Everything the session shows and everything it asked of the desk.
  const auto state = [this] {
    return std::make_tuple(session_->ScreenLines(), session_->NameText(), desk_.windows,
                           desk_.messages, desk_.errors, desk_.printed, desk_.documents,
                           desk_.addresses, desk_.help, session_->Pending().Waiting(),
                           desk_.printer_setups, desk_.closes, session_->ScreenRevision(),
                           session_->NameEntryRevision());
  };
  const auto before = state();
  for (const int f : {3, 4, 6, 7, 8}) {
    keyboard_->Press(FunctionKey(f));
    EXPECT_EQ(state(), before) << "F" << f;
  }
  // Keys without a name of their own, such as the letter keys, reach the key
  // map by their codes and do nothing either.
  for (const int code : {0x41, 0x5A, 0x90}) {
    keyboard_->Press(static_cast<Key>(code));
    EXPECT_EQ(state(), before) << code;
  }
}

// A press on the screen shows the help and leaves the page and the entry as
// they were, a name half typed included.
TEST_F(MainSessionTest, ThePressOnTheScreenShowsHelpAndKeepsThePage) {
  Look("RUNNER");
  keyboard_->Type("UNR");
  const std::vector<std::string> page = session_->ScreenLines();
  session_->GlassMouseDown();
  session_->GlassMouseUp();
  EXPECT_EQ(desk_.help,
            (std::vector<std::pair<std::string, bool>>{{"HELP", true}, {"OKAY", false}}));
  EXPECT_EQ(session_->ScreenLines(), page);
  EXPECT_EQ(session_->NameText(), "UNR");
  EXPECT_TRUE(session_->NameEntryFocused());
}

TEST_F(MainSessionTest, EscapeClosesAndClosingSavesTheHistory) {
  Look("RUNNER");
  EXPECT_EQ(session_->NameEditKeyPress(chars::kEscape),
            chars::kEscape);  // the entry closes the window
  keyboard_->Settle();
  EXPECT_EQ(desk_.closes, 1);
  ASSERT_TRUE(session_->FormClose());
  EXPECT_EQ(desk_.help, (std::vector<std::pair<std::string, bool>>{{"OKAY", false}}));
  const std::vector<uint8_t> saved = testing::ReadBytes(Resources() + "/History.Lst");
  EXPECT_EQ(std::string(saved.begin(), saved.begin() + 8), "RUNNER\r\n");
  Start();  // the next run offers it again
  EXPECT_EQ(session_->History().Row(0), "RUNNER");
}

// What the session posts runs after the handler that posted it, never while
// a handler runs (a modal window of it open), in the order posted.
TEST_F(MainSessionTest, PendingActionsWaitForTheRunningHandler) {
  Look("RUNNER");
  const std::size_t requests = desk_.run_requests.size();
  session_->NameEditKeyDown(Key::kRight);  // RUNNER again from the history: an Enter posted
  EXPECT_EQ(session_->Pending().Waiting(), std::vector{PendingAction::kSimulatedEnter});
  EXPECT_EQ(desk_.run_requests.size(), requests + 1);  // asked for once the handler ended
  desk_.steps.push_back([this](ListWindow& window) {
    EXPECT_FALSE(session_->RunPending());  // the trainer pick list is open
    window.KeyPress(chars::kEscape);
  });
  session_->NameEditKeyDown(Key::kF11);
  EXPECT_EQ(desk_.windows, std::vector<std::string>{"NoSuchTRAINER"});
  EXPECT_EQ(session_->ScreenLines().size(), 48u);      // the Enter has not arrived
  EXPECT_EQ(desk_.run_requests.size(), requests + 2);  // asked again after the pick list
  EXPECT_TRUE(session_->RunPending());
  EXPECT_EQ(session_->ScreenLines().size(), 72u);
  EXPECT_EQ(ShownHorse(), "RUNNER");
  EXPECT_FALSE(session_->RunPending());
}

TEST_F(MainSessionTest, PendingActionsRunOneAtATimeInTheirOrder) {
  Look("RUNNER");
  session_->NameEditKeyDown(Key::kRight);
  EXPECT_EQ(session_->NameEditKeyPress(chars::kEscape), chars::kEscape);
  EXPECT_EQ(session_->Pending().Waiting(),
            (std::vector{PendingAction::kSimulatedEnter, PendingAction::kCloseMainWindow}));
  EXPECT_TRUE(session_->RunPending());
  EXPECT_EQ(session_->ScreenLines().size(), 72u);  // the Enter first
  EXPECT_EQ(desk_.closes, 0);
  EXPECT_TRUE(session_->RunPending());
  EXPECT_EQ(desk_.closes, 1);
}

TEST_F(MainSessionTest, NothingPendingRunsAfterTheWindowHasClosed) {
  Look("RUNNER");
  session_->NameEditKeyDown(Key::kRight);
  ASSERT_FALSE(session_->Pending().Empty());
  ASSERT_TRUE(session_->FormClose());
  EXPECT_TRUE(session_->Pending().Empty());
  EXPECT_FALSE(session_->RunPending());
}

TEST_F(MainSessionTest, AResourcesPathThroughAPlainFileStartsWithoutAnError) {
  std::filesystem::remove_all(Resources());
  testing::WriteBytes(Resources(), {'x'});
  Start();
  EXPECT_TRUE(desk_.errors.empty());
  EXPECT_EQ(session_->History().Row(0), HorseHistory::kPlaceholder);
}

// A history that cannot be saved in `resources` shows `error`, then asks
// whether to close without it. Keep open, the answer when none is given,
// keeps the window working and the old list as it was, and the next close
// asks again; Close then closes, writing nothing.
void ExpectTheCloseAsksAndKeepsTheOldList(const std::string& data, const std::string& resources,
                                          const std::string& error) {
  const bool had_list = std::filesystem::exists(resources + "/History.Lst");
  const std::vector<uint8_t> old_list =
      had_list ? testing::ReadBytes(resources + "/History.Lst") : std::vector<uint8_t>{};
  ScriptedDesk desk;
  MainSession session(
      SessionSetup{.data_folder = data, .resources_folder = resources, .today = kToday}, desk);
  session.FormCreate();
  session.FormShow();
  Keyboard keyboard(session, desk);
  keyboard.Type("RUNNER");
  keyboard.Enter();
  EXPECT_FALSE(session.FormClose());
  EXPECT_EQ(desk.errors, std::vector<std::string>{error});
  EXPECT_EQ(desk.close_questions,
            std::vector<std::string>{MainSession::kCloseWithoutHistoryQuestion});
  keyboard.Type("UNRACED");  // the window goes on
  keyboard.Enter();
  EXPECT_EQ(session.History().Row(0), "UNRACED");
  EXPECT_EQ(session.History().Row(1), "RUNNER");

  desk.close_answers = {true};
  EXPECT_TRUE(session.FormClose());
  EXPECT_EQ(desk.errors.size(), 2u);
  EXPECT_EQ(desk.close_questions.size(), 2u);
  EXPECT_FALSE(session.RunPending());
  EXPECT_EQ(std::filesystem::exists(resources + "/History.Lst"), had_list);
  if (had_list) {
    EXPECT_EQ(testing::ReadBytes(resources + "/History.Lst"), old_list);
  }
}

const std::string kNotSaved = "The history list was not saved: ";

TEST_F(MainSessionTest, AReadOnlyHistoryListIsNamedAndTheCloseAsks) {
  const std::string path = Resources() + "/History.Lst";
  testing::WriteBytes(path, {'O', 'L', 'D', '\r', '\n'});
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);  // refused for root too
  ExpectTheCloseAsksAndKeepsTheOldList(Data(), Resources(),
                                       kNotSaved + IoError::FromErrno(EACCES, path).what());
}

TEST_F(MainSessionTest, AResourcesFolderThatCannotBeMadeIsNamedAndTheCloseAsks) {
  const std::string blocked = folder_.Path() + "a file";  // a file where a folder should be
  testing::WriteBytes(blocked, {'x'});
  const std::string unmade = blocked + "/Brindlewick/Quorrel/Resources";
  ExpectTheCloseAsksAndKeepsTheOldList(
      Data(), unmade,
      kNotSaved + IoError(ENOTDIR, "the folder could not be made: Not a directory", unmade).what());
}

TEST_F(MainSessionTest, AReadOnlyResourcesFolderIsNamedAndTheCloseAsks) {
  testing::WriteBytes(Resources() + "/History.Lst", {'O', 'L', 'D', '\r', '\n'});
  ASSERT_EQ(::chmod(Resources().c_str(), 0555), 0);
  const bool locks_bite = ::access(Resources().c_str(), W_OK) != 0;  // not for root
  if (locks_bite) {
    ExpectTheCloseAsksAndKeepsTheOldList(
        Data(), Resources(),
        kNotSaved + IoError::FromErrno(EACCES, Resources() + "/History.Lst").what());
  }
  ::chmod(Resources().c_str(), 0755);
  if (!locks_bite) GTEST_SKIP() << "the folder's permissions do not hold for this user";
}

// The Resources folder is made again at the close when it went away.
TEST_F(MainSessionTest, AResourcesFolderRemovedWhileRunningIsMadeAgainAtTheClose) {
  Look("RUNNER");
  std::filesystem::remove_all(Resources());
  ASSERT_TRUE(session_->FormClose());
  EXPECT_TRUE(desk_.errors.empty());
  EXPECT_TRUE(desk_.close_questions.empty());
  const std::vector<uint8_t> saved = testing::ReadBytes(Resources() + "/History.Lst");
  EXPECT_EQ(std::string(saved.begin(), saved.begin() + 8), "RUNNER\r\n");
}

TEST_F(MainSessionTest, AReportAbandonedOnAFileErrorLeavesTheScreenAsItWas) {
  Look("RUNNER");
  keyboard_->Press(Key::kDown);
  const std::vector<std::string> chart = session_->ScreenLines();
  const unsigned revision = session_->ScreenRevision();
  ASSERT_EQ(session_->Colours().background, kRaceChartColours.background);
  // The trainer names are gone from under the open file.
  std::filesystem::resize_file(Data() + "trainer.MAP", 0);
  Look("RUNNER");
  ASSERT_EQ(desk_.errors.size(), 1u);
  EXPECT_EQ(session_->ScreenLines(), chart);
  EXPECT_EQ(session_->ScreenRevision(), revision);
  EXPECT_EQ(session_->Colours().background, kRaceChartColours.background);
  EXPECT_EQ(session_->Colours().text, kRaceChartColours.text);
  EXPECT_EQ(session_->NameText(), "");
}

TEST_F(MainSessionTest, EveryErrorInAHandlerIsShownAndNothingIsThrown) {
  struct Case {
    const char* what;
    std::function<void()> fault;
    std::string shown;
  };
  const Case cases[] = {
      {"an I/O error names its file", [] { throw IoError::FromErrno(EIO, "/dev/lp0"); },
       IoError::FromErrno(EIO, "/dev/lp0").what()},
      {"another exception shows its text", [] { throw std::runtime_error("out of paper"); },
       "out of paper"},
      {"anything else a general text", [] { throw 42; },
       "The command ended with an unknown error."},
  };
  for (const Case& c : cases) {
    desk_.errors.clear();
    desk_.print_fault = c.fault;
    EXPECT_NO_THROW(keyboard_->Press(Key::kF2)) << c.what;
    EXPECT_NO_THROW(session_->HardCopyLabelClick()) << c.what;
    EXPECT_EQ(desk_.errors, (std::vector<std::string>{c.shown, c.shown})) << c.what;
    EXPECT_FALSE(session_->Busy()) << c.what;
  }
}

TEST_F(MainSessionTest, AReportAbandonedOnAnyErrorAddsNothing) {
  const std::vector<std::string> notice = session_->ScreenLines();
  const unsigned revision = session_->ScreenRevision();
  desk_.steps.push_back([](ListWindow&) { throw std::runtime_error("no window"); });
  keyboard_->Type("ZZZ");  // not a horse: the pick list would open
  EXPECT_NO_THROW(keyboard_->Enter());
  EXPECT_EQ(desk_.errors, std::vector<std::string>{"no window"});
  EXPECT_EQ(session_->ScreenLines(), notice);
  EXPECT_EQ(session_->ScreenRevision(), revision);
  EXPECT_EQ(session_->NameText(), "");
  EXPECT_TRUE(session_->NameEntryFocused());
}

TEST_F(MainSessionTest, AnErrorInAListWindowIsShownAndTheWindowStaysOpen) {
  Look("RUNNER");
  desk_.steps.push_back([this](ListWindow& list) {
    EXPECT_TRUE(session_->Busy());  // the command that showed the list runs on
    std::filesystem::resize_file(Data() + "trainer.MAP", 0);
    std::filesystem::resize_file(Data() + "trainer.IDX", 0);
    EXPECT_NO_THROW(list.KeyPress('B'));  // the search reads the names
    EXPECT_EQ(desk_.errors.size(), 1u);
    EXPECT_EQ(list.Result(), ListResult::kOpen);
    list.KeyPress(chars::kEscape);
  });
  keyboard_->Press(Key::kF11);
  EXPECT_EQ(desk_.windows, std::vector<std::string>{"NoSuchTRAINER"});
  ASSERT_EQ(desk_.errors.size(), 1u);
  EXPECT_NE(desk_.errors[0].find("trainer."), std::string::npos) << desk_.errors[0];
  EXPECT_FALSE(session_->Busy());
}

TEST_F(MainSessionTest, AFileErrorInACommandIsShownAndTheProgramGoesOn) {
  // Trainer 2's barn head points past the end of Barn.IDX.
  std::vector<uint8_t> heads = testing::ReadBytes(Data() + "Barn.MAP");
  StoreLittle32(&heads[2 * 4], 60000);
  testing::WriteBytes(Data() + "Barn.MAP", heads);
  Start();
  Look("RUNNER");
  desk_.steps.push_back(Keys({}));
  keyboard_->Press(Key::kF11);
  ASSERT_EQ(desk_.errors.size(), 1u);
  EXPECT_NE(desk_.errors[0].find("Barn.IDX, record 60000"), std::string::npos) << desk_.errors[0];
  Look("UNRACED");
  EXPECT_EQ(ShownHorse(), "UNRACED");
}

}  // namespace
}  // namespace quorrel
