#include "reports/combination_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/text_helpers.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::Race;
using testing::Starter;
using testing::TempFolder;

constexpr uint16_t kTodayYear = 2024;
constexpr DayNumber kSeptember2017 = 16000;  // 18Sep17
constexpr DayNumber kNovember2018 = 16437;   // 29Nov18
const std::string kUnknownPerson(16, '\x7F');
// The person and last-race columns of a horse that has not raced.
const std::string kNoRaceColumns = std::string(16, ' ') + "  " + std::string(16, ' ');

std::vector<std::string> Texts(const CombinationList& rows) {
  std::vector<std::string> texts;
  for (const CombinationEntry& row : rows) texts.push_back(row.Text);
  return texts;
}

// Trainer 5's barn holds horses 101, 102 (its field with the top bit set) and
// 103; jockey 7's list holds 101, 102 and 104. Horse 103 has jockey 0 and no
// race; trainer 4 and jockey 3 are numbers that map to nobody.
class CombinationRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DatabaseWriter writer;
    writer.AddTrainer({5, "HOLLOWAY MARGARET QUINN"});
    writer.AddTrainer({6, "KWAN LI"});
    writer.AddJockey({7, "O'DWYER-FINCH PATRICK"});
    writer.AddJockey({8, "SILVA ANA"});
    writer.AddHorse({101, "ZIPPY LADY", 0x80 | 40, 5, 7});     // foaled 2020
    writer.AddHorse({102, "ARCTIC DAWN", 10, 0x8005, 7});      // foaled 1990
    writer.AddHorse({103, "MIDNIGHT EXPRESS ONE", 69, 5, 0});  // foaled 2049, unraced
    writer.AddHorse({104, "BLUE MOON", 0x80 | 20, 4, 7});      // foaled 2000
    writer.AddHorse({105, "SIDE LINE", 0, 6, 3});
    writer.AddRace(Race(kSeptember2017, 39, 7, {Starter(201), Starter(202), Starter(101)}));
    std::vector<WriterStarter> twelve;
    for (int32_t horse = 211; horse <= 221; ++horse) twelve.push_back(Starter(horse));
    twelve.push_back(Starter(102));
    writer.AddRace(Race(kNovember2018, 64, 2, twelve));
    writer.AddRace(Race(kNovember2018, 5, 9, {Starter(104)}));
    writer.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
  }

  TempFolder folder_;
  Database db_;
};

TEST_F(CombinationRowsTest, TrainerRowsNameEachHorsesJockey) {
  const CombinationList rows =
      BuildCombinationRows(db_, db_.trainers.ReadBarn(5), ComboPartner::kJockey, kTodayYear);
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{
                             " 4+ ZIPPY LADY            o'dwyer-finch pa  18Sep17- 7Sar  3",
                             "34^ ARCTIC DAWN           o'dwyer-finch pa  29Nov18- 2Ril 12",
                             // Foaled after this year: the age wraps round on 8 bits.
                             "231^ MIDNIGHT EXPRESS ONE  " + kNoRaceColumns,
                         }));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ComboHorseId, 101u);
  EXPECT_EQ(rows[0].ComboDateKey, RaceKey::Make(kSeptember2017, MakeRaceWord(39, 7, 3)));
  EXPECT_EQ(rows[1].ComboDateKey, RaceKey::Make(kNovember2018, MakeRaceWord(64, 2, 12)));
  EXPECT_EQ(rows[2].ComboDateKey, RaceKey::None());
}

TEST_F(CombinationRowsTest, JockeyRowsNameEachHorsesTrainer) {
  const CombinationList rows =
      BuildCombinationRows(db_, db_.jockeys.ReadJockList(7), ComboPartner::kTrainer, kTodayYear);
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{
                             " 4+ ZIPPY LADY            holloway margare  18Sep17- 7Sar  3",
                             "34^ ARCTIC DAWN           holloway margare  29Nov18- 2Ril 12",
                             "24+ BLUE MOON             " + kUnknownPerson + "  29Nov18- 9Bel  1",
                         }));
}

// A horse that has not raced has no jockey to name, whatever its field holds,
// and no race: its row leaves both blank. A horse that has raced keeps the
// unknown name (BLUE MOON above).
TEST_F(CombinationRowsTest, AHorseWithoutARaceShowsBlankPersonAndRaceColumns) {
  const CombinationList rows =
      BuildCombinationRows(db_, db_.trainers.ReadBarn(6), ComboPartner::kJockey, kTodayYear);
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{"44^ SIDE LINE             " + kNoRaceColumns}));
}

// Each heading word stands over the first column of its field; "Fin" ends
// over the last column of the finish position.
TEST(CombinationHeadingTest, StandsOverTheRowsColumns) {
  const std::string row = " 4+ ZIPPY LADY            o'dwyer-finch pa  18Sep17- 7Sar  3";
  for (const ComboPartner partner : {ComboPartner::kJockey, ComboPartner::kTrainer}) {
    const std::string heading = CombinationHeading(partner);
    const std::string other = partner == ComboPartner::kJockey ? "Jockey" : "Trainer";
    EXPECT_EQ(heading.size(), row.size());
    EXPECT_EQ(heading, "Age Horse                 " + FitWidth(other, 16) + "  Date    Race Fin");
    EXPECT_EQ(heading.find("Horse"), row.find("ZIPPY"));
    EXPECT_EQ(heading.find(other), row.find("o'dwyer"));
    EXPECT_EQ(heading.find("Date"), row.find("18Sep17"));
    EXPECT_EQ(heading.find("Race"), row.find(" 7Sar"));
  }
}

TEST_F(CombinationRowsTest, NumbersWithoutAHorseRecordGiveNoRow) {
  const CombinationList rows =
      BuildCombinationRows(db_, {100, 104, 0, 101}, ComboPartner::kTrainer, kTodayYear);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ComboHorseId, 104u);
  EXPECT_EQ(rows[1].ComboHorseId, 101u);
}

// A 60-character row as the browser holds it.
CombinationEntry Row(const std::string& horse, const std::string& person = "smith",
                     const std::string& track = "Sar", DayNumber day = kSeptember2017,
                     uint32_t id = 0) {
  std::string text = " 4+ ";
  text.append(FitWidth(horse, 20)).append("  ").append(FitWidth(person, 16)).append("  ");
  text.append("18Sep17- 7").append(track).append("  3");
  return {text, RaceKey::Make(day, MakeRaceWord(39, 7, 3)), id};
}

std::vector<std::string> HorseNames(const CombinationList& rows) {
  std::vector<std::string> names;
  for (const CombinationEntry& row : rows) {
    const std::string name = row.Text.substr(4, 20);
    names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return names;
}

struct SortCase {
  const char* title;
  ComboSort sort;
  CombinationList rows;
  std::vector<std::string> expected;
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.title; }

class SortKeyTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortKeyTest, OrdersRowsByTheKey) {
  CombinationList rows = GetParam().rows;
  SortCombinationList(rows, GetParam().sort, 0, 0);
  EXPECT_EQ(HorseNames(rows), GetParam().expected);
}

constexpr DayNumber kNoRace = 0xFFFF;

INSTANTIATE_TEST_SUITE_P(
    EveryKey, SortKeyTest,
    ::testing::Values(
        SortCase{"Horse",
                 ComboSort::kHorse,
                 {Row("DELTA"), Row("ALPHA BETA"), Row("ALPHA"), Row("CHARLIE")},
                 {"ALPHA", "ALPHA BETA", "CHARLIE", "DELTA"}},
        // The person decides before the horse; only 15 characters of the person
        // and 7 of the horse count, so the last two rows tie and the exchange
        // sort leaves them as it finds them.
        SortCase{"Human",
                 ComboSort::kHuman,
                 {Row("AARON", "cole"), Row("ZORRO", "baker"),
                  Row("MIDNIGHT ZED", "smith johnathanz"), Row("MIDNIGHT ABE", "smith johnathana")},
                 {"ZORRO", "AARON", "MIDNIGHT ZED", "MIDNIGHT ABE"}},
        // Bytes compare as they are: upper case "APx" before "Aqu".
        SortCase{"Track",
                 ComboSort::kTrack,
                 {Row("SARATOGA", "a", "Sar"), Row("ZULU", "a", "Aqu"), Row("BRAVO", "a", "Aqu"),
                  Row("XRAY", "a", "APx")},
                 {"XRAY", "BRAVO", "ZULU", "SARATOGA"}},
        // Newest first, a later name first on the same day; the horses that
        // have not raced (day FF FF) come after every date, even day 0,
        // a later name first among them too.
        SortCase{"Date",
                 ComboSort::kDate,
                 {Row("OLDEST", "a", "Sar", 15000), Row("ALPHA", "a", "Sar", 16000),
                  Row("UNRACED", "a", "Sar", kNoRace), Row("ZULU", "a", "Sar", 16000),
                  Row("NEWEST", "a", "Sar", 16500), Row("FIRST DAY", "a", "Sar", 0),
                  Row("ALSO UNRACED", "a", "Sar", kNoRace)},
                 {"NEWEST", "ZULU", "ALPHA", "OLDEST", "FIRST DAY", "UNRACED", "ALSO UNRACED"}}),
    [](const ::testing::TestParamInfo<SortCase>& param_info) { return param_info.param.title; });

std::string RankedName(int rank) {
  const std::string digits = std::to_string(rank);
  return "H" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

// Row r holds horse id r + 1; names run backwards except row 40's, which
// ranks fourth.
CombinationList HundredRows() {
  CombinationList rows;
  int rank = 99;
  for (int r = 0; r < 100; ++r) {
    if (r == 40) {
      rows.push_back(Row(RankedName(3), "a", "Sar", 16000, 41));
      continue;
    }
    if (rank == 3) --rank;
    rows.push_back(Row(RankedName(rank--), "a", "Sar", 16000, static_cast<uint32_t>(r + 1)));
  }
  return rows;
}

TEST(SortSelectionTest, FollowsTheCurrentHorsesRow) {
  CombinationList rows = HundredRows();
  EXPECT_EQ(SortCombinationList(rows, ComboSort::kHorse, 41, 40), 3);
  EXPECT_EQ(rows[3].ComboHorseId, 41u);
  EXPECT_EQ(rows[3].Text.substr(4, 4), "H003");
  EXPECT_EQ(CentredTopRow(3, 100), 0);

  rows = HundredRows();  // row 0 holds the last name
  EXPECT_EQ(SortCombinationList(rows, ComboSort::kHorse, 1, 0), 99);
  EXPECT_EQ(rows[99].ComboHorseId, 1u);
}

TEST(SortSelectionTest, KeepsTheIndexWhenTheCurrentHorseIsAbsentOrStill) {
  CombinationList rows = HundredRows();
  EXPECT_EQ(SortCombinationList(rows, ComboSort::kHorse, 999, 40), 40);
  EXPECT_EQ(rows[40].Text.substr(4, 4), "H040");
  // Sorted already: nothing moves, so the selection stays off the current row.
  EXPECT_EQ(SortCombinationList(rows, ComboSort::kHorse, 41, 7), 7);
}

TEST(SortSelectionTest, EmptyAndSingleRowLists) {
  CombinationList none;
  EXPECT_EQ(SortCombinationList(none, ComboSort::kDate, 1, 5), 5);
  CombinationList one{Row("ONLY", "a", "Sar", 16000, 1)};
  EXPECT_EQ(SortCombinationList(one, ComboSort::kHuman, 1, 0), 0);
  EXPECT_EQ(HorseNames(one), std::vector<std::string>{"ONLY"});
}

// Random rows drawn from few names, persons, tracks and days, so that every
// sort key ties often: names that differ only after their 7th character tie
// on the Human key, the same name on one day ties on the Date key. Row r holds
// horse id r + 1, so the current horse has one row at most, or with
// `few_horses` an id of 1 to 3, so that it has several rows, some with equal
// keys and some not.
CombinationList RandomRows(std::mt19937& random, std::size_t n, bool few_horses = false) {
  static const char* const kNames[] = {"ALPHA", "ALPHABET", "ALPHABETA", "BRAVO", "BRAVOS", "ZULU"};
  static const char* const kPersons[] = {"cole", "cole jr", "baker"};
  static const char* const kTracks[] = {"Sar", "Aqu", "APx"};
  static const DayNumber kDays[] = {15000, 16000, kNoRace};
  const auto pick = [&](const auto& table) {
    return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(random)];
  };
  CombinationList rows;
  for (std::size_t r = 0; r < n; ++r)
    rows.push_back(Row(pick(kNames), pick(kPersons), pick(kTracks), pick(kDays),
                       few_horses ? std::uniform_int_distribution<uint32_t>(1, 3)(random)
                                  : static_cast<uint32_t>(r + 1)));
  return rows;
}

struct FastSortCase {
  ComboSort sort;
  std::size_t max_rows;  // lists of 0 .. max_rows rows
  int lists;
};

void PrintTo(const FastSortCase& c, std::ostream* os) {
  *os << "sort " << static_cast<int>(c.sort) << ", up to " << c.max_rows << " rows";
}

std::string FastSortCaseName(const ::testing::TestParamInfo<FastSortCase>& param_info) {
  static const char* const kSortNames[] = {"Horse", "Human", "Track", "Date"};
  return std::string(kSortNames[static_cast<int>(param_info.param.sort)]) + "UpTo" +
         std::to_string(param_info.param.max_rows) + "Rows";
}

class FastSortTest : public ::testing::TestWithParam<FastSortCase> {};

// The O(n log n) sort must give the exchange sort's order, equal keys
// included, and its selection, whether the current horse's rows move or not;
// every other list gives the current horse several rows.
TEST_P(FastSortTest, GivesTheExchangeSortsRowsAndSelection) {
  const FastSortCase& c = GetParam();
  std::mt19937 random(static_cast<uint32_t>(c.sort) * 1000 + static_cast<uint32_t>(c.max_rows));
  for (int list = 0; list < c.lists; ++list) {
    const std::size_t n = std::uniform_int_distribution<std::size_t>(0, c.max_rows)(random);
    const CombinationList rows = RandomRows(random, n, list % 2 == 1);
    const auto current =
        std::uniform_int_distribution<uint32_t>(0, static_cast<uint32_t>(n) + 1)(random);
    const int selected =
        std::uniform_int_distribution<int>(0, std::max<int>(0, static_cast<int>(n) - 1))(random);
    CombinationList exchanged = rows;
    CombinationList fast = rows;
    const int exchange_selection =
        ExchangeSortCombinationList(exchanged, c.sort, current, selected);
    const int fast_selection = FastSortCombinationList(fast, c.sort, current, selected);
    ASSERT_EQ(Texts(fast), Texts(exchanged)) << "list " << list << " of " << n << " rows";
    for (std::size_t r = 0; r < n; ++r)
      ASSERT_EQ(fast[r].ComboHorseId, exchanged[r].ComboHorseId) << "list " << list << " row " << r;
    ASSERT_EQ(fast_selection, exchange_selection) << "list " << list << " of " << n << " rows";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, FastSortTest,
                         ::testing::Values(FastSortCase{ComboSort::kHorse, 12, 3000},
                                           FastSortCase{ComboSort::kHuman, 12, 3000},
                                           FastSortCase{ComboSort::kTrack, 12, 3000},
                                           FastSortCase{ComboSort::kDate, 12, 3000},
                                           FastSortCase{ComboSort::kHorse, 700, 20},
                                           FastSortCase{ComboSort::kHuman, 700, 20},
                                           FastSortCase{ComboSort::kTrack, 700, 20},
                                           FastSortCase{ComboSort::kDate, 700, 20}),
                         FastSortCaseName);

TEST(FastSortTest, LongListsUseIt) {
  std::mt19937 random(7);
  CombinationList rows = RandomRows(random, kExchangeSortRows + 1);
  CombinationList exchanged = rows;
  ExchangeSortCombinationList(exchanged, ComboSort::kHuman, 0, 0);
  SortCombinationList(rows, ComboSort::kHuman, 0, 0);
  EXPECT_EQ(Texts(rows), Texts(exchanged));
}

CombinationList RowsWithIds(std::vector<uint32_t> ids) {
  CombinationList rows;
  for (uint32_t id : ids) rows.push_back(Row("H", "a", "Sar", 16000, id));
  return rows;
}

TEST(InitialComboRowTest, TheCurrentHorsesLastRowElseTheMiddleUpToRow23) {
  EXPECT_EQ(InitialComboRow(RowsWithIds({7, 9, 8}), 9), 1);
  EXPECT_EQ(InitialComboRow(RowsWithIds({9, 8, 9, 8}), 9), 2);
  EXPECT_EQ(InitialComboRow(RowsWithIds({7, 9, 8}), 5), 1);
  EXPECT_EQ(InitialComboRow(RowsWithIds(std::vector<uint32_t>(40, 1)), 5), 20);
  EXPECT_EQ(InitialComboRow(RowsWithIds(std::vector<uint32_t>(100, 1)), 5), 23);
  EXPECT_EQ(InitialComboRow({}, 5), 0);
}

TEST(CentredTopRowTest, CentresAmong31RowsAndStopsAtTheEnds) {
  struct Case {
    int selected, rows, top;
  };
  for (const Case c : {Case{10, 20, 0}, Case{3, 100, 0}, Case{15, 100, 0}, Case{16, 100, 1},
                       Case{50, 100, 35}, Case{84, 100, 69}, Case{99, 100, 69}, Case{0, 1, 0}}) {
    EXPECT_EQ(CentredTopRow(c.selected, c.rows), c.top) << c.selected << " of " << c.rows;
  }
}

}  // namespace
}  // namespace quorrel
