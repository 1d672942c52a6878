// The combination browser's check boxes, RESET and Save List on a fixture
// barn whose horses cover every box.
#include "reports/combination_filters.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/day_number.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "reports/combination_record.h"
#include "reports/figures.h"
#include "scripted_desk.h"
#include "session/combination_browser.h"
#include "support/failing_system_call.h"
#include "support/fixture_database.h"
#include "support/kill_while_saving.h"

namespace quorrel {
namespace {

using testing::ScriptedDesk;
using testing::TempFolder;

constexpr DayNumber kToday = 19000;
constexpr uint16_t kTrainer = 5;
constexpr uint32_t kNoHorse = 0xFFFFFF;
const int kTodayYear = DayToDate(kToday).year;

// What a horse of the fixture is like, as its records give it.
struct HorseFacts {
  std::string name;
  int age = 0;
  bool colt = false;
  bool raced = false;
  int track = 0;
  uint16_t jockey = 0;
  uint8_t surface = 0;
  uint16_t distance = 0;
  std::string race_type;
  int wins = 0;
};

// Horses 1 .. 16 of trainer 5 vary age, sex, the last race's surface,
// distance, race type, track and jockey, and the number of wins, each on a
// cycle of its own so that the boxes cut the barn in many ways; horse 17 has
// never raced.
DatabaseWriter FixtureWriter() {
  DatabaseWriter writer;
  writer.AddTrainer({kTrainer, "HOLLOWAY MARGARET"});
  writer.AddJockey({7, "SILVA ANA"});
  writer.AddJockey({8, "ROSE ALICE"});
  const uint8_t kSurfaces[] = {0, 1, 2, 3};
  const uint16_t kDistances[] = {1320, 1320, 1760, 1870, 1100};
  const uint8_t kTypes[] = {0x00, 0x01, 0x08, 0x18};  // claiming, maiden, allowance, stakes
  int race_number = 0;
  for (int i = 0; i < 17; ++i) {
    const int32_t number = 1 + i;
    const int age = 2 + i % 4;
    const bool colt = i % 3 != 0;
    const auto birth = static_cast<uint8_t>((kTodayYear - 1980 - age) | (colt ? 0x80 : 0));
    const std::string name = "HORSE " + std::string(1, static_cast<char>('A' + i));
    if (i == 16) {
      writer.AddHorse({number, name, birth, kTrainer, 7});  // listed without a race
      continue;
    }
    writer.AddHorse({number, name, birth});
    const int wins = (i / 4) % 4;
    // The oldest races are its wins; the last race is a fourth place unless
    // every race was a win.
    for (int r = wins; r >= 0; --r) {
      WriterStarter starter = testing::Starter(number, kTrainer, static_cast<uint16_t>(7 + i % 2));
      starter.finish_pos = static_cast<uint8_t>(r == 0 && wins < 3 ? 4 : 1);
      WriterRace race = testing::Race(static_cast<DayNumber>(kToday - 30 * r - i), 1 + i % 2,
                                      1 + race_number++ % 12, {starter});
      race.surface_flags = kSurfaces[(i / 2) % 4];
      race.distance = kDistances[i % 5];
      race.conditions[0] = kTypes[(i / 3) % 4];
      writer.AddRace(race);
    }
  }
  return writer;
}

// The facts of each horse, from the writer's own records.
std::vector<HorseFacts> FactsOf(const DatabaseWriter& writer) {
  std::vector<HorseFacts> facts;
  for (const WriterHorse& horse : writer.Horses()) {
    HorseFacts f;
    f.name = horse.name;
    f.age = kTodayYear - 1980 - (horse.birth_byte & 0x7F);
    f.colt = (horse.birth_byte & 0x80) != 0;
    f.jockey = horse.jockey.value_or(0);
    const WriterRace* last = nullptr;
    for (const WriterRace& race : writer.Races()) {
      for (std::size_t p = 0; p < race.starters.size(); ++p) {
        const WriterStarter& s = race.starters[p];
        if (s.horse != horse.number) continue;
        if (s.finish_pos.value_or(static_cast<uint8_t>(p + 1)) == 1) ++f.wins;
        if (last == nullptr || race.day > last->day) {
          last = &race;
          f.jockey = s.jockey;
        }
      }
    }
    if (last != nullptr) {
      f.raced = true;
      f.track = last->track;
      f.surface = last->surface_flags;
      f.distance = last->distance;
      f.race_type = RaceTypeText(last->conditions);
    }
    facts.push_back(f);
  }
  return facts;
}

// Whether one box keeps a horse; `reference` is the horse whose row was
// selected when "Track" or "Human" was ticked.
bool BoxKeeps(ComboBox box, const HorseFacts& f, const HorseFacts& reference) {
  switch (box) {
    case ComboBox::kColts:
      return f.colt;
    case ComboBox::kFillies:
      return !f.colt;
    case ComboBox::kTwoYearOld:
      return f.age == 2;
    case ComboBox::kThreeYearOld:
      return f.age == 3;
    case ComboBox::kFourAndUp:
      return f.age >= 4;
    case ComboBox::kDirt:
      return f.raced && (f.surface & 1) == 0;
    case ComboBox::kTurf:
      return f.raced && (f.surface & 1) == 1;
    case ComboBox::kShort:
      return f.raced && f.distance < 1760;
    case ComboBox::kLong:
      return f.raced && f.distance >= 1760;
    case ComboBox::kMaiden:
      return f.wins == 0;
    case ComboBox::kOneWin:
      return f.wins == 1;
    case ComboBox::kTwoWins:
      return f.wins == 2;
    case ComboBox::kOpen:
      return f.raced && f.race_type[0] != 'C' && f.race_type[0] != 'M';
    case ComboBox::kTrack:
      return f.raced && reference.raced && f.track == reference.track;
    case ComboBox::kHuman:
      return f.jockey == reference.jockey;
  }
  return false;
}

// The horses the boxes keep: a box of each group that has one ticked.
std::vector<std::string> Kept(const std::vector<HorseFacts>& facts,
                              const std::vector<ComboBox>& boxes, const HorseFacts& reference) {
  std::vector<std::string> kept;
  for (const HorseFacts& f : facts) {
    std::map<ComboBoxGroup, bool> groups;
    for (const ComboBox box : boxes) groups[ComboBoxGroupOf(box)] |= BoxKeeps(box, f, reference);
    if (std::all_of(groups.begin(), groups.end(), [](const auto& g) { return g.second; }))
      kept.push_back(f.name);
  }
  return kept;
}

std::vector<std::string> Names(const CombinationList& rows) {
  std::vector<std::string> names;
  for (const CombinationEntry& row : rows)
    names.push_back(TrimTrailingBlanks(row.Text.substr(4, 20)));
  return names;
}

class CombinationFilters : public ::testing::Test {
 protected:
  void SetUp() override {
    writer_.Write(folder_.Path());
    facts_ = FactsOf(writer_);
    db_.OpenAll(folder_.Path());
    CombinationList rows =
        BuildCombinationRows(db_, db_.trainers.ReadBarn(kTrainer), ComboPartner::kJockey,
                             static_cast<uint16_t>(kTodayYear));
    std::vector<ComboChain> chains =
        WalkComboChains(db_.charts, rows, {PersonKind::kTrainer, kTrainer}, kToday);
    browser_.SetListsFolder(folder_.Path() + "Lists");
    browser_.Show(PersonKind::kTrainer, "HOLLOWAY MARGARET", rows, chains, kNoHorse);
  }

  // Selects the row of the horse named `name` among the rows shown.
  void SelectHorse(const std::string& name) {
    const std::vector<std::string> names = Names(browser_.Rows());
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << name;
    browser_.MousePress(static_cast<int>(at - names.begin()), true);
    browser_.Reopen();  // the press chose the row; the window stays for the test
  }
  std::string SelectedHorse() const { return TrimTrailingBlanks(browser_.ChosenHorseName()); }
  const HorseFacts& Facts(const std::string& name) const {
    return *std::find_if(facts_.begin(), facts_.end(),
                         [&](const HorseFacts& f) { return f.name == name; });
  }

  DatabaseWriter writer_ = FixtureWriter();
  std::vector<HorseFacts> facts_;
  TempFolder folder_;
  Database db_;
  ScriptedDesk desk_;
  CombinationBrowser browser_{desk_};
};

TEST_F(CombinationFilters, EachCombinationOfBoxesKeepsTheHorsesItsRecordsSay) {
  using B = ComboBox;
  const std::vector<std::vector<B>> combinations = {
      {},
      {B::kColts},
      {B::kFillies},
      {B::kColts, B::kFillies},
      {B::kTwoYearOld},
      {B::kThreeYearOld, B::kFourAndUp},
      {B::kDirt},
      {B::kTurf},
      {B::kDirt, B::kTurf},
      {B::kShort},
      {B::kLong},
      {B::kMaiden},
      {B::kOneWin},
      {B::kTwoWins},
      {B::kMaiden, B::kTwoWins},
      {B::kOpen},
      {B::kTurf, B::kTwoYearOld},
      {B::kColts, B::kThreeYearOld, B::kLong},
      {B::kTurf, B::kShort, B::kOneWin},
      {B::kOpen, B::kFillies},
      {B::kDirt, B::kLong, B::kMaiden, B::kColts, B::kFourAndUp},
      {B::kTrack},
      {B::kHuman},
      {B::kTrack, B::kHuman, B::kColts},
      {B::kHuman, B::kOpen, B::kTurf},
  };
  const std::string reference = "HORSE F";
  std::set<std::size_t> sizes;
  for (const std::vector<B>& boxes : combinations) {
    browser_.ResetClick();
    SelectHorse(reference);
    std::string what;
    for (const B box : boxes) {
      browser_.BoxClick(box, true);
      what.append(ComboBoxText(box)).append("; ");
    }
    const std::vector<std::string> expected = Kept(facts_, boxes, Facts(reference));
    EXPECT_EQ(Names(browser_.Rows()), expected) << what;
    for (const B box : boxes) EXPECT_TRUE(browser_.BoxTicked(box)) << what;
    sizes.insert(expected.size());
  }
  // The table cuts the barn in many ways, not all to nothing or everything.
  EXPECT_GE(sizes.size(), 8u);
}

TEST_F(CombinationFilters, BoxesOfAGroupWidenAndGroupsNarrow) {
  browser_.BoxClick(ComboBox::kTurf, true);
  const std::size_t turf = browser_.Rows().size();
  browser_.BoxClick(ComboBox::kDirt, true);
  EXPECT_EQ(browser_.Rows().size(), 16u);  // every raced horse is on dirt or turf
  browser_.BoxClick(ComboBox::kDirt, false);
  EXPECT_EQ(browser_.Rows().size(), turf);
  browser_.BoxClick(ComboBox::kColts, true);
  EXPECT_LT(browser_.Rows().size(), turf);
  EXPECT_EQ(Names(browser_.Rows()),
            Kept(facts_, {ComboBox::kTurf, ComboBox::kColts}, facts_.front()));
}

TEST_F(CombinationFilters, ResetUnticksEveryBoxAndShowsEveryRowInTheCurrentOrder) {
  browser_.BoxClick(ComboBox::kTurf, true);
  browser_.BoxClick(ComboBox::kMaiden, true);
  browser_.BoxClick(ComboBox::kOneWin, true);
  browser_.ResetClick();
  for (int b = 0; b < kComboBoxCount; ++b)
    EXPECT_FALSE(browser_.BoxTicked(static_cast<ComboBox>(b))) << b;
  std::vector<std::string> fill_order;
  for (const HorseFacts& f : facts_) fill_order.push_back(f.name);
  EXPECT_EQ(Names(browser_.Rows()), fill_order);
  EXPECT_EQ(browser_.List().RowCount(), 17);
}

TEST_F(CombinationFilters, ASortActsOnTheRowsShownAndResetKeepsItsOrder) {
  browser_.BoxClick(ComboBox::kTurf, true);
  const std::vector<std::string> turf = Names(browser_.Rows());
  browser_.RadioSortClick(1);  // Human: by jockey, then by horse
  std::vector<std::string> by_jockey = turf;
  std::sort(by_jockey.begin(), by_jockey.end(), [&](const std::string& a, const std::string& b) {
    // Jockey 8 is "rose alice", before 7, "silva ana".
    return std::make_pair(-Facts(a).jockey, a) < std::make_pair(-Facts(b).jockey, b);
  });
  ASSERT_NE(by_jockey, turf);
  EXPECT_EQ(Names(browser_.Rows()), by_jockey);
  // RESET: the turf horses keep the places they held, sorted among themselves.
  browser_.ResetClick();
  std::vector<std::string> expected;
  std::size_t next = 0;
  for (const HorseFacts& f : facts_)
    expected.push_back(std::find(turf.begin(), turf.end(), f.name) != turf.end() ? by_jockey[next++]
                                                                                 : f.name);
  EXPECT_EQ(Names(browser_.Rows()), expected);
}

TEST_F(CombinationFilters, TheSelectedHorseStaysOrTheNearestRowIsSelected) {
  SelectHorse("HORSE G");  // a turf horse (i = 6)
  ASSERT_TRUE(BoxKeeps(ComboBox::kTurf, Facts("HORSE G"), Facts("HORSE G")));
  browser_.BoxClick(ComboBox::kTurf, true);
  EXPECT_EQ(SelectedHorse(), "HORSE G");
  // Turf horses are C, D, G, H, K, L, O, P; G is a filly, and of the turf
  // colts C, H, K, L, O the nearest to it in the whole list is H.
  browser_.BoxClick(ComboBox::kColts, true);
  ASSERT_EQ(Names(browser_.Rows()), Kept(facts_, {ComboBox::kTurf, ComboBox::kColts}, {}));
  EXPECT_EQ(SelectedHorse(), "HORSE H");
  // From E, not on turf, D before it is nearer than G after it.
  browser_.ResetClick();
  SelectHorse("HORSE E");
  browser_.BoxClick(ComboBox::kTurf, true);
  EXPECT_EQ(SelectedHorse(), "HORSE D");
  // From J, a filly, the colts I and K are as near: the later one.
  browser_.ResetClick();
  SelectHorse("HORSE J");
  browser_.BoxClick(ComboBox::kColts, true);
  EXPECT_EQ(SelectedHorse(), "HORSE K");
  browser_.BoxClick(ComboBox::kColts, false);
  EXPECT_EQ(SelectedHorse(), "HORSE K");
}

TEST_F(CombinationFilters, AnEmptyResultShowsNoRowsAndEnterDoesNothing) {
  SelectHorse("HORSE Q");  // never raced: no track to compare with
  browser_.BoxClick(ComboBox::kTrack, true);
  EXPECT_TRUE(browser_.Rows().empty());
  EXPECT_EQ(browser_.List().RowCount(), 0);
  EXPECT_EQ(browser_.List().Selected(), -1);
  EXPECT_EQ(browser_.RecordLine(), ComboRecordLine({}));
  browser_.KeyPress(chars::kEnter);
  browser_.MousePress(-1, true);
  EXPECT_EQ(browser_.Result(), ListResult::kOpen);
  browser_.RadioSortClick(0);
  EXPECT_TRUE(browser_.Rows().empty());
  // Unticked, the rows come back with the horse selected before.
  browser_.BoxClick(ComboBox::kTrack, false);
  EXPECT_EQ(browser_.Rows().size(), 17u);
  EXPECT_EQ(SelectedHorse(), "HORSE Q");
  browser_.KeyPress(chars::kEnter);
  EXPECT_EQ(browser_.Result(), ListResult::kOk);
}

TEST_F(CombinationFilters, TheRecordLineFollowsTheRowsShown) {
  ComboRecord all;
  for (const ComboChain& chain :
       WalkComboChains(db_.charts, browser_.AllRows(), {PersonKind::kTrainer, kTrainer}, kToday))
    all += chain.record;
  EXPECT_EQ(browser_.RecordLine(), ComboRecordLine(all));
  // Maidens: one start each, none won.
  browser_.BoxClick(ComboBox::kMaiden, true);
  const std::vector<std::string> maidens = Names(browser_.Rows());
  const std::string n = std::to_string(std::count_if(
      maidens.begin(), maidens.end(), [&](const std::string& name) { return Facts(name).raced; }));
  EXPECT_EQ(browser_.RecordLine().substr(0, 18 + n.size()), "Record " + n + " st 0 w 0% ");
}

TEST_F(CombinationFilters, TheRecordLineIsThatOfTheRowsShownAfterSortsAndFilters) {
  auto record_of_rows_shown = [this] {
    ComboRecord sum;
    for (const ComboChain& chain :
         WalkComboChains(db_.charts, browser_.Rows(), {PersonKind::kTrainer, kTrainer}, kToday))
      sum += chain.record;
    return ComboRecordLine(sum);
  };
  using B = ComboBox;
  const std::vector<std::vector<B>> combinations = {
      {B::kColts}, {B::kTurf, B::kOneWin}, {B::kShort, B::kLong},     {B::kOpen}, {B::kTrack},
      {B::kHuman}, {B::kHuman, B::kDirt},  {B::kMaiden, B::kFillies},
  };
  std::set<std::string> lines;
  for (const int sort : {3, 1, 2, 0}) {
    browser_.ResetClick();
    browser_.RadioSortClick(sort);
    EXPECT_EQ(browser_.RecordLine(), record_of_rows_shown()) << "sort " << sort;
    for (const std::vector<B>& boxes : combinations) {
      browser_.ResetClick();
      SelectHorse("HORSE F");
      for (const B box : boxes) browser_.BoxClick(box, true);
      // A sort of the rows shown moves them, and the filter after it reads them again.
      browser_.RadioSortClick((sort + 1) % 4);
      browser_.BoxClick(boxes.front(), false);
      browser_.BoxClick(boxes.front(), true);
      const std::string what = "sort " + std::to_string(sort) + ", first box " +
                               std::string(ComboBoxText(boxes.front()));
      EXPECT_EQ(browser_.RecordLine(), record_of_rows_shown()) << what;
      if (std::find(boxes.begin(), boxes.end(), B::kTrack) == boxes.end() &&
          std::find(boxes.begin(), boxes.end(), B::kHuman) == boxes.end()) {
        std::vector<std::string> shown = Names(browser_.Rows());
        std::vector<std::string> expected = Kept(facts_, boxes, Facts("HORSE F"));
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << what;
      }
      lines.insert(browser_.RecordLine());
    }
  }
  EXPECT_GE(lines.size(), 6u);
}

// Splits CSV lines ending in CR LF into their fields (the fixture has no quotes).
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos);
    if (end == std::string::npos) break;
    std::vector<std::string> fields;
    std::stringstream line(text.substr(start, end - start));
    std::string field;
    while (std::getline(line, field, ',')) fields.push_back(field);
    if (!text.empty() && text[end - 1] == ',') fields.emplace_back();
    rows.push_back(fields);
    start = end + 2;
  }
  return rows;
}

TEST_F(CombinationFilters, SaveListWritesTheRowsShownAsCsv) {
  browser_.BoxClick(ComboBox::kTwoWins, true);
  browser_.BoxClick(ComboBox::kMaiden, true);
  desk_.save_path = folder_.Path() + "Lists/saved.csv";
  browser_.SaveListClick();
  ASSERT_EQ(desk_.save_questions.size(), 1u);
  EXPECT_EQ(desk_.save_questions[0],
            (std::vector<std::string>{"Save List", folder_.Path() + "Lists",
                                      "trainer_holloway_margaret.csv"}));
  EXPECT_TRUE(desk_.errors.empty());
  const std::vector<uint8_t> bytes = testing::ReadBytes(*desk_.save_path);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text, browser_.SaveListText());
  const auto rows = ReadCsv(text);
  ASSERT_EQ(rows.size(), browser_.Rows().size() + 1);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"age", "sex", "horse", "jockey", "last_race", "race", "track",
                                      "finish", "trainer_starts", "trainer_wins"}));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 10u) << r;
    const std::string& name = rows[r][2];
    EXPECT_EQ(name, Names(browser_.Rows())[r - 1]);
    const HorseFacts& f = Facts(name);
    EXPECT_EQ(rows[r][0], std::to_string(f.age));
    EXPECT_EQ(rows[r][1], f.colt ? "+" : "^");
    EXPECT_EQ(rows[r][3], f.jockey == 7 ? "silva ana" : "rose alice");
    EXPECT_EQ(rows[r][6], f.raced ? TrimTrailingBlanks(TrackAbbrev(f.track)) : "") << name;
    EXPECT_EQ(rows[r][7], f.raced ? "4" : "")
        << name;  // maidens and two-time winners ran fourth last
    EXPECT_EQ(rows[r][9], std::to_string(f.wins));
    if (!f.raced) {
      EXPECT_EQ(rows[r][4], "");
    }
  }
  // A horse of the list: HORSE I (i = 8) won twice and ran last on today - 8.
  const auto horse_i =
      std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row[2] == "HORSE I"; });
  ASSERT_NE(horse_i, rows.end());
  const CalendarDate last = DayToDate(kToday - 8);
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", last.year, last.month, last.day);
  EXPECT_EQ((*horse_i)[4], date);
  EXPECT_EQ((*horse_i)[8], "3");
}

TEST_F(CombinationFilters, SaveListCancelledWritesNothing) {
  browser_.SaveListClick();
  EXPECT_EQ(desk_.save_questions.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() + "Lists"));  // made for the dialog
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path() + "Lists"));
}

TEST_F(CombinationFilters, AFolderThatCannotBeWrittenIsAMessageAndNoFile) {
  testing::WriteBytes(folder_.Path() + "plain", {});
  std::filesystem::create_directory(folder_.Path() + "taken.csv");
  for (const std::string name : {"plain/list.csv", "missing/list.csv", "taken.csv"}) {
    desk_.errors.clear();
    desk_.save_path = folder_.Path() + name;
    browser_.SaveListClick();
    ASSERT_EQ(desk_.errors.size(), 1u) << name;
    EXPECT_EQ(desk_.errors[0].rfind("The list was not saved: " + folder_.Path() + name, 0), 0u)
        << desk_.errors[0];
    EXPECT_FALSE(std::filesystem::is_regular_file(folder_.Path() + name)) << name;
  }
  // No part of a file is left beside the folder that was taken.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
    EXPECT_EQ(entry.path().filename().string().find("taken.csv."), std::string::npos)
        << entry.path();
}

// A saved list survives a kill in the middle of its replacement and a full
// disk: it is the old file or the new one, whole.
TEST_F(CombinationFilters, AKilledSaveListLeavesTheOldFileOrTheNewOneWhole) {
  desk_.save_path = folder_.Path() + "Lists/saved.csv";
  std::string versions[2];
  for (int k : {1, 0}) {
    browser_.BoxClick(ComboBox::kMaiden, k == 1);
    versions[k] = browser_.SaveListText();
  }
  browser_.SaveListClick();  // version 0 on the disk
  ASSERT_NE(versions[0], versions[1]);
  const testing::KillOutcome outcome = testing::KillWhileSaving(
      *desk_.save_path, versions,
      [&](int k) {
        browser_.BoxClick(ComboBox::kMaiden, k % 2 == 1);
        browser_.SaveListClick();
      },
      300);
  EXPECT_EQ(outcome.failure, "");
  EXPECT_GT(outcome.cut_short, 0);
}

TEST_F(CombinationFilters, AFullDiskKeepsTheOldFileAndSaysSo) {
  desk_.save_path = folder_.Path() + "Lists/saved.csv";
  browser_.SaveListClick();
  const std::vector<uint8_t> old_file = testing::ReadBytes(*desk_.save_path);
  browser_.BoxClick(ComboBox::kMaiden, true);
  const testing::ChildOutcome outcome =
      testing::RunWithFailingSystemCall({SYS_write, ENOSPC, 60}, [&] {
        browser_.SaveListClick();
        return desk_.errors.size() == 1 &&
               desk_.errors[0].find(std::strerror(ENOSPC)) != std::string::npos;
      });
  if (outcome == testing::ChildOutcome::kUnsupported) GTEST_SKIP() << "no seccomp filters here";
  EXPECT_EQ(outcome, testing::ChildOutcome::kPassed);
  EXPECT_EQ(testing::ReadBytes(*desk_.save_path), old_file);
}

}  // namespace
}  // namespace quorrel
