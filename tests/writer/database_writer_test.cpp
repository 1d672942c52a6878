#include "writer/database_writer.h"

#include <gtest/gtest.h>

#include "data/database.h"
#include "data/text_helpers.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::Race;
using testing::Starter;
using testing::TempFolder;

constexpr DayNumber kDay = 16000;

// Horse 1 runs three times (the middle race given last, and in section 2),
// changing trainer and jockey on the way; horse 2 runs once; horse 3 never.
class WrittenDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    DatabaseWriter writer;
    writer.AddTrainer({1, "OLD BARN"});
    writer.AddTrainer({2, "NEW BARN"});
    writer.AddJockey({4, "RIDER"});
    writer.AddHorse({1, "RUNNER", 0x8F});
    writer.AddHorse({2, "ONCE"});
    writer.AddHorse({3, "UNRACED", 0, 2, 4});
    writer.AddRace(Race(kDay, 39, 1, {Starter(2, 1, 4), Starter(1, 1, 4, 5)}));
    writer.AddRace(Race(kDay + 40, 39, 3, {Starter(1, 2, 4)}, 2));
    writer.AddRace(Race(kDay + 20, 64, 9, {Starter(1, 1, 4)}));
    writer.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
  }

  HorseIndexRecord Horse(const std::string& name) {
    HorseRecord buffer;
    EXPECT_TRUE(db_.horses.FindHorseName(FitWidth(name, 24), buffer).found) << name;
    return HorseIndexRecord::Decode(buffer);
  }

  TempFolder folder_;
  Database db_;
};

TEST_F(WrittenDatabase, ChainsRunFromTheLastRaceBackToTheFirst) {
  const HorseIndexRecord runner = Horse("RUNNER");
  EXPECT_EQ(runner.BirthByte, 0x8F);
  EXPECT_EQ(runner.TrainerNumber, 2);  // from its latest race
  EXPECT_EQ(runner.JockeyNumber, 4);

  std::vector<RaceKey> chain;
  for (RaceKey key = runner.LastRaceKey; !key.IsNone();) {
    chain.push_back(key);
    ASSERT_TRUE(db_.charts.FindRace(key).found);
    const HorseLine line = HorseLine::Decode(db_.charts.ChartRecordBuffer());
    EXPECT_EQ(line.HorseNumber, 1u);
    EXPECT_EQ(line.RaceKey, key);
    key = line.PrevRaceKey;
  }
  EXPECT_EQ(chain, (std::vector<RaceKey>{RaceKey::Make(kDay + 40, MakeRaceWord(39, 3, 1)),
                                         RaceKey::Make(kDay + 20, MakeRaceWord(64, 9, 1)),
                                         RaceKey::Make(kDay, MakeRaceWord(39, 1, 2))}));
}

TEST_F(WrittenDatabase, StartersSitInFinishOrderBetweenHeaderAndTrailer) {
  const int32_t line = db_.charts.FindRace(RaceKey::Make(kDay, MakeRaceWord(39, 1, 2))).line;
  const HorseLine second = HorseLine::Decode(db_.charts.ChartRecordBuffer());
  EXPECT_EQ(second.FinishPos, 2);
  EXPECT_EQ(second.BeatenQuarters, 5);
  ChartRecord record;
  db_.charts.ReadChartRecord(line - 2, record);
  EXPECT_EQ(RaceHeader::Decode(record).Starters, 2);
  db_.charts.ReadChartRecord(line - 1, record);
  EXPECT_EQ(HorseLine::Decode(record).HorseNumber, 2u);
}

TEST_F(WrittenDatabase, UnracedHorseKeepsItsGivenFieldsAndNoRace) {
  const HorseIndexRecord unraced = Horse("UNRACED");
  EXPECT_TRUE(unraced.LastRaceKey.IsNone());
  EXPECT_EQ(unraced.TrainerNumber, 2);
  EXPECT_EQ(unraced.JockeyNumber, 4);
  EXPECT_EQ(db_.charts.Section1Count(), 2);
  EXPECT_EQ(db_.charts.Section2Count(), 1);
}

TEST_F(WrittenDatabase, BarnsAndJockeyListsFollowTheHorseRecords) {
  EXPECT_EQ(db_.trainers.ReadBarn(1), (std::vector<int32_t>{2}));
  EXPECT_EQ(db_.trainers.ReadBarn(2), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(db_.jockeys.ReadJockList(4), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(db_.trainers.TrainerNameByNumber(2).substr(0, 8), "NEW BARN");
}

TEST(DatabaseWriter, RejectsWhatTheFormatsCannotHold) {
  auto rejected = [](auto fill) {
    DatabaseWriter writer;
    fill(writer);
    TempFolder folder;
    EXPECT_THROW(writer.Write(folder.Path()), std::invalid_argument);
  };
  rejected([](DatabaseWriter& w) { w.AddHorse({0, "ZERO"}); });
  rejected([](DatabaseWriter& w) { w.AddHorse({1, "A"}), w.AddHorse({1, "B"}); });
  rejected([](DatabaseWriter& w) { w.AddHorse({1, "FAR TOO LONG FOR THE HORSE FIELD"}); });
  rejected([](DatabaseWriter& w) { w.AddHorse({1, "NO #1"}); });
  rejected([](DatabaseWriter& w) { w.AddRace(Race(kDay, 1, 1, {})); });
  rejected([](DatabaseWriter& w) {
    w.AddRace(Race(kDay, 1, 1, {Starter(1)})), w.AddRace(Race(kDay, 1, 1, {Starter(2)}));
  });
  rejected([](DatabaseWriter& w) { w.AddJockey({16384, "TOO HIGH"}); });
  // 70000 horses in one barn need more list records than 16-bit numbers reach.
  rejected([](DatabaseWriter& w) {
    for (int h = 1; h <= 70000; ++h) w.AddHorse({h, "H" + std::to_string(h).substr(0, 0), 0, 1});
  });
}

}  // namespace
}  // namespace quorrel
