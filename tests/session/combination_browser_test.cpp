/*
 * Tests the browser that lists a trainer's or jockey's horse combinations: its labels, the row it
 * opens on, the four sort orders, keys, mouse and scrolling. Show takes the rows and the current
 * horse's id, starts again in the order given and chooses the opening row. Sorting rearranges the
 * rows and the visible list together, and the selection follows the current horse if it is among
 * them. Most tests use made-up rows; one builds them from a real database to check the horse name
 * handed on.
 */
#include "session/combination_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_helpers.h"
#include "list_testing.h"
#include "session/keys.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"

namespace quorrel {
namespace {

using testing::Race;
using testing::Starter;
using testing::TempFolder;

// No row in these tests has this id, so passing it means that the current horse is not in the
// list.
constexpr uint32_t kNoHorse = 0xFFFFFF;

// A 60-character row as the trainer and jockey commands build it.
CombinationEntry Row(const std::string& horse, uint32_t id, const std::string& person = "smith",
                     const std::string& track = "Sar", DayNumber day = 16000) {
  // The parts add up to 60 characters: the horse name starts at 4, the person at 26, the date at
  // 44 and the track at 54. The printed date is the same in all rows and only the race key carries
  // `day`, so a date sort shows itself only if it goes by the key.
  std::string text = " 4+ ";
  text.append(FitWidth(horse, 20)).append("  ").append(FitWidth(person, 16)).append("  ");
  text.append("18Sep17- 7").append(track).append("  3");
  return {text, RaceKey::Make(day, MakeRaceWord(39, 7, 3)), id};
}

// Rows named "H000", "H001", ... with ids 1, 2, ...
CombinationList Numbered(int n) {
  CombinationList rows;
  for (int r = 0; r < n; ++r) {
    // Adding 1000 and dropping the first digit keeps leading zeros: row 5 becomes "1005" and then
    // "H005". It works for up to 1000 rows.
    std::string name = std::to_string(1000 + r);
    rows.push_back(Row("H" + name.substr(1), static_cast<uint32_t>(r + 1)));
  }
  return rows;
}

// Four horses whose fill, Horse, Human, Track and Date orders all differ.
CombinationList FourHorses() {
  return {
      Row("DELTA", 11, "baker", "Sar", 16000),
      Row("ALPHA", 12, "dunn", "Bel", 16010),
      Row("CHARLIE", 13, "adams", "Aqu", 15990),
      Row("BRAVO", 14, "cole", "Kee", 16005),
  };
}
// The orders worked out by hand from FourHorses. Tracks run Aqu, Bel, Kee, Sar, which gives
// CHARLIE, ALPHA, BRAVO, DELTA. Dates run newest first, 16010 down to 15990, so ALPHA leads and
// CHARLIE is last.
const std::vector<std::string> kFillOrder = {"DELTA", "ALPHA", "CHARLIE", "BRAVO"};
const std::vector<std::string> kHorseOrder = {"ALPHA", "BRAVO", "CHARLIE", "DELTA"};
const std::vector<std::string> kHumanOrder = {"CHARLIE", "DELTA", "BRAVO", "ALPHA"};
const std::vector<std::string> kTrackOrder = {"CHARLIE", "ALPHA", "BRAVO", "DELTA"};
const std::vector<std::string> kDateOrder = {"ALPHA", "BRAVO", "DELTA", "CHARLIE"};

// Reads the names from the stored rows and also checks that the visible list has the same texts in
// the same places, so a test that compares an order covers both.
std::vector<std::string> HorseNames(const CombinationBrowser& browser) {
  std::vector<std::string> names;
  for (const CombinationEntry& row : browser.Rows())
    names.push_back(testing::WithoutTrailingBlanks(row.Text.substr(4, 20)));
  // The list shows the rows in the same order.
  EXPECT_EQ(browser.List().RowCount(), static_cast<int>(browser.Rows().size()));
  for (int r = 0; r < browser.List().RowCount(); ++r)
    EXPECT_EQ(browser.List().Rows()[static_cast<std::size_t>(r)],
              browser.Rows()[static_cast<std::size_t>(r)].Text);
  return names;
}

TEST(CombinationBrowser, ShowSetsTheCaptionAndTheLabelsForEachKind) {
  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  browser.Show(PersonKind::kTrainer, "HOLLOWAY MARGARET", FourHorses(), kNoHorse);
  EXPECT_EQ(browser.Caption(), "Trainer =  HOLLOWAY MARGARET");
  EXPECT_EQ(browser.HumanLabel(), "Trainer Combos");
  EXPECT_EQ(browser.HumanName(), "HOLLOWAY MARGARET");
  EXPECT_EQ(browser.OtherKind(), "Jockey");
  // The same browser is shown again for the other kind, so the labels must be replaced and the
  // other kind must swap too.
  browser.Show(PersonKind::kJockey, "SILVA ANA", FourHorses(), kNoHorse);
  EXPECT_EQ(browser.Caption(), "Jockey =  SILVA ANA");
  EXPECT_EQ(browser.HumanLabel(), "Jockey Combos");
  EXPECT_EQ(browser.HumanName(), "SILVA ANA");
  EXPECT_EQ(browser.OtherKind(), "Trainer");
  EXPECT_EQ(HorseNames(browser), kFillOrder);
}

TEST(CombinationBrowser, OpensOnTheCurrentHorseOrTheMiddleRowCentred) {
  struct Case {
    const char* what;
    int rows;
    std::vector<int> current_rows;  // rows given the current horse's id
    int selected;
    int top;
  };
  // Without the current horse the row is half the count, but at most 23: 7 rows give 3, and 100
  // would give 50 but stop at 23. The top is 15 rows above the selection, 23 - 15 = 8, kept
  // between 0 and the last full page. With 31 rows in view, row 90 of 100 would ask for 75 and
  // gets 100 - 31 = 69, and row 14 would ask for -1 and gets 0.
  const Case cases[] = {
      {"current horse at row 1 of 3", 3, {1}, 1, 0},
      {"current horse in two rows: the last", 10, {2, 7}, 7, 0},
      {"20 rows: row 10, all visible", 20, {}, 10, 0},
      {"7 rows: the middle", 7, {}, 3, 0},
      {"one row", 1, {}, 0, 0},
      {"47 rows: at most row 23, centred", 47, {}, 23, 8},
      {"100 rows: row 23 in the 16th visible row", 100, {}, 23, 8},
      {"current horse near the end stops at the last row", 100, {90}, 90, 69},
      {"current horse near the top", 100, {14}, 14, 0},
  };
  for (const Case& c : cases) {
    CombinationList rows = Numbered(c.rows);
    // Numbered gives ids up to 100 at most, so 500 belongs only to the rows marked here.
    for (const int r : c.current_rows) rows[static_cast<std::size_t>(r)].ComboHorseId = 500;
    testing::RecordingDialogs dialogs;
    CombinationBrowser browser(dialogs);
    browser.Show(PersonKind::kTrainer, "X", rows, 500);
    EXPECT_EQ(browser.List().Selected(), c.selected) << c.what;
    EXPECT_EQ(browser.List().TopRow(), c.top) << c.what;
    EXPECT_EQ(browser.Result(), ListResult::kOpen) << c.what;
  }
}

TEST(CombinationBrowser, BackspaceAlternatesHorseAndHumanFromWhereTheSortGroupLeftIt) {
  // The radio actions stand in the order of the sort items, so subtracting kRadioHorse gives the
  // item number from 0 to 3.
  enum Action { kBackspace, kRadioHorse, kRadioHuman, kRadioTrack, kRadioDate };
  struct Step {
    Action action;
    // Points at one of the named orders above. The test compares this address to tell Human from
    // Horse, so it must not point at a copy.
    const std::vector<std::string>* order;
  };
  // Backspace goes by the last item, chosen or reached: after Horse (0) or Track (2) it sorts by
  // Human, after Human (1) or Date (3) by Horse. The steps share one browser, so their order is
  // part of the test.
  const Step steps[] = {
      {kBackspace, &kHumanOrder},  // right after opening
      {kBackspace, &kHorseOrder},  {kBackspace, &kHumanOrder},
      {kRadioTrack, &kTrackOrder}, {kBackspace, &kHumanOrder},  // after an even item: Human
      {kRadioDate, &kDateOrder},   {kBackspace, &kHorseOrder},  // after an odd item: Horse
      {kRadioHuman, &kHumanOrder}, {kBackspace, &kHorseOrder},
      {kRadioHorse, &kHorseOrder}, {kBackspace, &kHumanOrder},
  };
  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  browser.Show(PersonKind::kTrainer, "X", FourHorses(), kNoHorse);
  int n = 0;
  for (const Step& step : steps) {
    if (step.action == kBackspace)
      browser.KeyDown(Key::kBackspace);
    else
      browser.RadioSortClick(step.action - kRadioHorse);
    EXPECT_EQ(HorseNames(browser), *step.order) << "step " << n;
    EXPECT_EQ(browser.Result(), ListResult::kOpen) << "step " << n;
    // The group marks the order shown, Backspace's too.
    const int marked = step.action == kBackspace ? (step.order == &kHumanOrder ? 1 : 0)
                                                 : static_cast<int>(step.action - kRadioHorse);
    EXPECT_EQ(browser.MarkedSortItem(), marked) << "step " << n;
    ++n;
  }
  // A new opening keeps the mark.
  EXPECT_EQ(browser.MarkedSortItem(), 1);
  browser.Show(PersonKind::kTrainer, "X", FourHorses(), kNoHorse);
  EXPECT_EQ(browser.MarkedSortItem(), 1);
  // A browser that has not sorted yet marks no item.
  EXPECT_EQ(CombinationBrowser(dialogs).MarkedSortItem(), -1);
}

TEST(CombinationBrowser, SortKeepsTheCurrentHorseSelectedWhereItMoves) {
  // 100 rows; the current horse at row 40 sorts to row 3.
  CombinationList rows = Numbered(100);
  // "H002A" falls between "H002" and "H003", which makes it row 3 once sorted by horse.
  rows[40] = Row("H002A", 777);
  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  browser.Show(PersonKind::kJockey, "X", rows, 777);
  ASSERT_EQ(browser.List().Selected(), 40);
  browser.RadioSortClick(0);
  EXPECT_EQ(testing::WithoutTrailingBlanks(browser.Rows()[3].Text.substr(4, 20)), "H002A");
  EXPECT_EQ(browser.List().Selected(), 3);
  EXPECT_EQ(browser.List().TopRow(), 0);  // rows 0 .. 30 visible

  // Without the current horse in the list the selection keeps its index.
  CombinationBrowser other(dialogs);
  other.Show(PersonKind::kJockey, "X", FourHorses(), kNoHorse);
  // Four rows open on row 2, so Down reaches the last one, BRAVO in the order given.
  other.KeyDown(Key::kDown);
  ASSERT_EQ(other.List().Selected(), 3);
  other.RadioSortClick(3);
  // The index stays at 3 while the row under it changes: after the date sort CHARLIE stands there
  // in BRAVO's place.
  EXPECT_EQ(other.List().Selected(), 3);
  EXPECT_EQ(other.ChosenHorseName(), FitWidth("CHARLIE", 20));
}

TEST(CombinationBrowser, SecondOpeningAfterADateSortShowsFillOrderAndRestartsTheToggle) {
  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  browser.Show(PersonKind::kTrainer, "X", FourHorses(), kNoHorse);
  browser.RadioSortClick(3);
  ASSERT_EQ(HorseNames(browser), kDateOrder);
  browser.KeyPress(chars::kEscape);
  ASSERT_EQ(browser.Result(), ListResult::kCancel);

  browser.Show(PersonKind::kTrainer, "X", FourHorses(), kNoHorse);
  EXPECT_EQ(browser.Result(), ListResult::kOpen);
  EXPECT_EQ(HorseNames(browser), kFillOrder);
  // The last sort was Date, an odd item, after which Backspace would go to Horse. Getting Human
  // shows that the new opening has reset the toggle, although the mark in the sort group is kept.
  browser.KeyDown(Key::kBackspace);
  EXPECT_EQ(HorseNames(browser), kHumanOrder);
}

TEST(CombinationBrowser, AnEmptyListSortsNothingAndHandsNothing) {
  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  browser.Show(PersonKind::kTrainer, "X", {}, kNoHorse);
  EXPECT_EQ(browser.List().Selected(), -1);
  // Sorts and moves on no rows must leave the selection at -1 and not step to a row that does not
  // exist.
  browser.KeyDown(Key::kBackspace);
  for (int item = 0; item < 4; ++item) browser.RadioSortClick(item);
  browser.KeyDown(Key::kDown);
  EXPECT_TRUE(browser.Rows().empty());
  EXPECT_EQ(browser.List().RowCount(), 0);
  EXPECT_EQ(browser.List().Selected(), -1);
  browser.KeyPress(chars::kEnter);
  // As Enter gives kOk even here, the empty name is the sign that there is no horse to look up.
  EXPECT_EQ(browser.Result(), ListResult::kOk);
  EXPECT_EQ(browser.ChosenHorseName(), "");
}

TEST(CombinationBrowser, KeysAndMouseCloseWithTheirResults) {
  using namespace testing::inputs;
  struct Case {
    const char* what;
    testing::ListInput input;
    ListResult result;
    int selected;  // opened on row 2 of 4
  };
  // The row texts begin with a blank, so a typed blank just moves to the next row. Enter closes as
  // a typed character and not as a key-down, which keeps one press from counting twice. A left
  // press below the rows closes with kOk and hands the row already selected.
  const Case cases[] = {
      {"Enter", Typed(chars::kEnter), ListResult::kOk, 2},
      {"Escape", Typed(chars::kEscape), ListResult::kCancel, 2},
      {"Down", Down(Key::kDown), ListResult::kOpen, 3},
      {"Home", Down(Key::kHome), ListResult::kOpen, 0},
      {"Left as Up", Down(Key::kLeft), ListResult::kOpen, 1},
      {"Right as Down", Down(Key::kRight), ListResult::kOpen, 3},
      {"Enter as a key-down", Down(Key::kEnter), ListResult::kOpen, 2},
      {"typed blank: the next row beginning with it", Typed(' '), ListResult::kOpen, 3},
      {"left press on row 0", LeftPress(0), ListResult::kOk, 0},
      {"left press below the rows", LeftPress(-1), ListResult::kOk, 2},
      {"right press on row 0", RightPress(0), ListResult::kOk, 2},
      {"close box", CloseBox(), ListResult::kCancel, 2},
  };
  for (const Case& c : cases) {
    // A new browser for each case, so that none starts from the selection or result of another.
    testing::RecordingDialogs dialogs;
    CombinationBrowser browser(dialogs);
    browser.Show(PersonKind::kTrainer, "X", FourHorses(), kNoHorse);
    ASSERT_EQ(browser.List().Selected(), 2);
    testing::Send(browser, c.input);
    EXPECT_EQ(browser.Result(), c.result) << c.what;
    EXPECT_EQ(browser.List().Selected(), c.selected) << c.what;
    EXPECT_EQ(HorseNames(browser), kFillOrder) << c.what;
  }
}

// A trainer's barn written to a database: the browser opens on the current
// horse and hands its name as the horse lookup takes it.
TEST(CombinationBrowser, ChosenHorseNameIsTheTwentyCharacterNameOfTheRow) {
  TempFolder folder;
  DatabaseWriter writer;
  writer.AddTrainer({5, "HOLLOWAY MARGARET QUINN"});
  writer.AddJockey({7, "SILVA ANA"});
  writer.AddHorse({101, "ZIPPY LADY", 0x80 | 40, 5, 7});
  writer.AddHorse({102, "ARCTIC DAWN", 10, 5, 7});
  // This name fills the 20 characters exactly, so it must come back neither cut nor padded;
  // "ARCTIC DAWN" has 11 and gets 9 blanks.
  writer.AddHorse({103, "MIDNIGHT EXPRESS LTD", 40, 5, 7});
  writer.AddRace(Race(16000, 39, 7, {Starter(101, 5, 7), Starter(102, 5, 7), Starter(103, 5, 7)}));
  writer.Write(folder.Path());
  Database db;
  db.OpenAll(folder.Path());

  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  browser.Show(PersonKind::kTrainer, "HOLLOWAY MARGARET QUINN",
               BuildCombinationRows(db, db.trainers.ReadBarn(5), ComboPartner::kJockey, 2024), 102);
  ASSERT_EQ(browser.Rows().size(), 3u);
  EXPECT_EQ(browser.List().Selected(), 1);
  browser.KeyPress(chars::kEnter);
  EXPECT_EQ(browser.Result(), ListResult::kOk);
  EXPECT_EQ(browser.ChosenHorseName(), "ARCTIC DAWN         ");
  // Reopen keeps the rows and the selection at row 1, so Down reaches the third horse.
  browser.Reopen();
  browser.KeyDown(Key::kDown);
  EXPECT_EQ(browser.ChosenHorseName(), "MIDNIGHT EXPRESS LTD");
}

TEST(CombinationBrowser, AScrollMovesTheViewAndTheNextMoveBringsTheSelectionBack) {
  testing::RecordingDialogs dialogs;
  CombinationBrowser browser(dialogs);
  browser.Show(PersonKind::kTrainer, "X", Numbered(100), kNoHorse);
  ASSERT_EQ(browser.List().Selected(), 23);
  ASSERT_EQ(browser.List().TopRow(), 8);
  // The top row is held between 0 and 69, which is 100 rows less the 31 in view. The last scroll
  // goes back to 60, so that the selection is out of sight for the key below.
  const std::pair<int, int> scrolls[] = {{60, 60}, {500, 69}, {-3, 0}, {60, 60}};
  for (const auto& [top, shown] : scrolls) {
    browser.Scrolled(top);
    EXPECT_EQ(browser.List().TopRow(), shown) << top;
    EXPECT_EQ(browser.List().Selected(), 23) << top;
  }
  browser.KeyDown(Key::kDown);
  EXPECT_EQ(browser.List().Selected(), 24);
  // Row 24 lies above the view that starts at 60, so the list moves just far enough to show it as
  // the top row, without the centring of an opening.
  EXPECT_EQ(browser.List().TopRow(), 24);
  EXPECT_EQ(browser.Result(), ListResult::kOpen);
}

}  // namespace
}  // namespace quorrel
