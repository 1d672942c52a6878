#include "reports/combination_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

constexpr DayNumber kToday = 19000;
constexpr uint16_t kTrainer = 5;
constexpr uint16_t kOtherTrainer = 6;
constexpr uint16_t kJockey = 7;
constexpr uint16_t kOtherJockey = 8;

// One starter's race: the horse alone in it, finishing `finish`, with a race
// figure byte and the race's par byte.
WriterRace OneStarter(DayNumber day, int race_number, int32_t horse, uint16_t trainer,
                      uint16_t jockey, uint8_t finish, uint8_t figure = 120, uint8_t par = 120) {
  return testing::OneStarterRace(day, race_number, horse, trainer, jockey, finish, figure, 0, 1320,
                                 par);
}

// Trainer 5's barn, counted by hand:
//   101 ABLE       T-10 won (## 27, ridden by 7), T-100 third (no figure, by 8),
//                  T-200 fifth (figure 10 on a par of 10: ## 25, by 7)
//   102 MOVER      T-89 second (## 25) for trainer 5; before that with trainer
//                  6: T-300 won, T-400 fourth
//   103 UNRACED
//   104 OLD WIN    T-90, a day too early for the 90 days: won (## 20)
// With trainer 5: 5 starts, 2 wins (40%), 4 in the first three (80%), figures
// 27 25 25 20 averaging 24.25, so 24. In the 90 days: T-10 and T-89, 2
// starts, 1 win (50%), 2 in the first three (100%), figures 27 and 25: 26.
class CombinationRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writer_.AddTrainer({kTrainer, "HOLLOWAY MARGARET"});
    writer_.AddTrainer({kOtherTrainer, "KWAN LI"});
    writer_.AddJockey({kJockey, "SILVA ANA"});
    writer_.AddJockey({kOtherJockey, "ROSE ALICE"});
    for (const auto& [number, name] :
         std::vector<std::pair<int32_t, std::string>>{{101, "ABLE"},
                                                      {102, "MOVER"},
                                                      {103, "UNRACED"},
                                                      {104, "OLD WIN"},
                                                      {105, "LOOPER"},
                                                      {106, "BACKWARD"},
                                                      {107, "LATER ONE"}})
      writer_.AddHorse({number, name, 40});
    writer_.AddRace(OneStarter(kToday - 10, 1, 101, kTrainer, kJockey, 1, 150));
    writer_.AddRace(OneStarter(kToday - 100, 1, 101, kTrainer, kOtherJockey, 3, 255));
    writer_.AddRace(OneStarter(kToday - 200, 1, 101, kTrainer, kJockey, 5, 130, 130));
    writer_.AddRace(OneStarter(kToday - 89, 2, 102, kTrainer, kJockey, 2, 140));
    writer_.AddRace(OneStarter(kToday - 300, 2, 102, kOtherTrainer, kJockey, 1));
    writer_.AddRace(OneStarter(kToday - 400, 2, 102, kOtherTrainer, kJockey, 4));
    writer_.AddRace(OneStarter(kToday - 90, 3, 104, kTrainer, kJockey, 1));
    // Damaged later: 105's two races of one day point at each other, 106's
    // older race points at a later race (107's).
    writer_.AddRace(OneStarter(kToday - 20, 4, 105, kTrainer, kJockey, 1));
    writer_.AddRace(OneStarter(kToday - 20, 5, 105, kTrainer, kJockey, 2));
    writer_.AddRace(OneStarter(kToday - 30, 6, 106, kTrainer, kJockey, 1));
    writer_.AddRace(OneStarter(kToday - 40, 6, 106, kTrainer, kJockey, 1));
    writer_.AddRace(OneStarter(kToday - 5, 7, 107, kTrainer, kJockey, 1));
    writer_.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
  }

  RaceKey LastRace(int32_t horse) {
    EXPECT_TRUE(db_.horses.HorseNameByNumber(horse));
    return HorseIndexRecord::Decode(db_.horses.HorseRecordBuffer()).LastRaceKey;
  }
  RaceKey KeyOf(DayNumber day, int race_number) {
    return RaceKey::Make(day, MakeRaceWord(3, race_number, 1));
  }
  // Points the line of the race of `key` at `previous`, as a damaged file does.
  void SetPrevious(RaceKey key, RaceKey previous) {
    const RaceSearch found = db_.charts.FindRace(key);
    ASSERT_TRUE(found.found);
    db_.CloseAll();
    const std::string path = folder_.Path() + "CHART.IDX";
    std::vector<uint8_t> bytes = testing::ReadBytes(path);
    for (int i = 0; i < 4; ++i)
      bytes[static_cast<std::size_t>(found.line) * 32 + 4 + static_cast<std::size_t>(i)] =
          previous.bytes[static_cast<std::size_t>(i)];
    testing::WriteBytes(path, bytes);
    db_.OpenAll(folder_.Path());
  }
  ComboChain Walk(int32_t horse, ComboPerson person = {PersonKind::kTrainer, kTrainer}) {
    return WalkComboChain(db_.charts, LastRace(horse), person, kToday);
  }

  DatabaseWriter writer_;
  TempFolder folder_;
  Database db_;
};

TEST_F(CombinationRecordTest, CountsTheBarnsRacesByHand) {
  ComboRecord total;
  for (const int32_t horse : {101, 102, 103, 104}) total += Walk(horse).record;
  EXPECT_EQ(total.all, (RecordTally{5, 2, 4, 27 + 25 + 25 + 20, 4}));
  EXPECT_EQ(total.recent, (RecordTally{2, 1, 2, 27 + 25, 2}));
  EXPECT_EQ(ComboRecordLine(total),
            "Record 5 st 2 w 40% 4 top3 80% fig 24 | 90 days 2 st 1 w 50% 2 top3 100% fig 26");
}

TEST_F(CombinationRecordTest, AHorseThatChangedBarnsCountsOnlyThisTrainersRaces) {
  const ComboChain mover = Walk(102);
  EXPECT_EQ(mover.record.all, (RecordTally{1, 0, 1, 25, 1}));
  EXPECT_EQ(mover.wins, 1);  // the win for trainer 6 still makes it no maiden
  const ComboChain with_other = Walk(102, {PersonKind::kTrainer, kOtherTrainer});
  EXPECT_EQ(with_other.record.all, (RecordTally{2, 1, 1, 20 + 20, 2}));
  EXPECT_EQ(with_other.record.recent, RecordTally{});
}

TEST_F(CombinationRecordTest, AJockeysRecordCountsTheRacesHeRode) {
  EXPECT_EQ(Walk(101, {PersonKind::kJockey, kJockey}).record.all, (RecordTally{2, 1, 1, 52, 2}));
  EXPECT_EQ(Walk(101, {PersonKind::kJockey, kOtherJockey}).record.all,
            (RecordTally{1, 0, 1, 0, 0}));
}

TEST_F(CombinationRecordTest, TheLastRaceAndTheWinsOfTheWholeChain) {
  const ComboChain able = Walk(101);
  EXPECT_TRUE(able.has_last_race);
  EXPECT_EQ(able.distance, 1320);
  EXPECT_EQ(able.wins, 1);
  EXPECT_FALSE(able.open_race);  // conditions of zeros are a claiming race
  const ComboChain unraced = Walk(103);
  EXPECT_FALSE(unraced.has_last_race);
  EXPECT_EQ(unraced.wins, 0);
  EXPECT_EQ(unraced.record, ComboRecord{});
}

TEST_F(CombinationRecordTest, ALoopEndsTheWalk) {
  SetPrevious(KeyOf(kToday - 20, 4), LastRace(105));
  const ComboChain looper = Walk(105);
  EXPECT_EQ(looper.record.all.starts, 2);
  EXPECT_EQ(looper.wins, 1);
}

TEST_F(CombinationRecordTest, AChainRunningForwardInTimeEndsThere) {
  SetPrevious(KeyOf(kToday - 40, 6), LastRace(107));
  EXPECT_EQ(Walk(106).record.all.starts, 2);  // 107's later race is not counted
}

TEST_F(CombinationRecordTest, TheWalkLeavesTheChartBufferAsItWas) {
  ChartRecord marked{};
  marked.fill(0x5A);
  db_.charts.ChartRecordBuffer() = marked;
  Walk(101);
  EXPECT_EQ(db_.charts.ChartRecordBuffer(), marked);
}

TEST(RoundedPercent, RoundsHalfUp) {
  EXPECT_EQ(RoundedPercent(1, 8), 13);  // 12.5
  EXPECT_EQ(RoundedPercent(1, 3), 33);
  EXPECT_EQ(RoundedPercent(2, 3), 67);
  EXPECT_EQ(RoundedPercent(0, 0), 0);
  EXPECT_EQ(ComboRecordLine({}),
            "Record 0 st 0 w --% 0 top3 --% fig -- | 90 days 0 st 0 w --% 0 top3 --% fig --");
}

}  // namespace
}  // namespace quorrel
