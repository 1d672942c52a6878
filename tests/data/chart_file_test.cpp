/*
 * Writes small databases with DatabaseWriter, opens them through ChartFile and checks that a race
 * key leads to the right chart line. FindRace matches the key's race in the map, section 1 and
 * then section 2, and adds the key's finish place to the header record to get the line. A hit
 * leaves that line in ChartRecordBuffer, where the tests decode it; a miss must leave the buffer
 * as it was. The files have to be written before OpenChartFiles, and opening another folder must
 * drop what was read from the first.
 */
#include "data/chart_file.h"

#include <gtest/gtest.h>

#include "data/race_key.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::Race;
using testing::Starter;
using testing::TempFolder;

constexpr DayNumber kDay = 16000;

// Three races of one card at Saratoga in section 1, one race only in section 2.
DatabaseWriter Card() {
  // The tests count on this order: map records 1 to 3 are the races of section 1 and record 4 is
  // the race of section 2, as numbering runs on across sections.
  DatabaseWriter writer;
  for (int h = 1; h <= 6; ++h) writer.AddHorse({h, "HORSE " + std::string(1, char('A' + h))});
  WriterRace first = Race(kDay, 39, 1, {Starter(1), Starter(2), Starter(3)});
  first.map_finish_bits = 5;  // the map's finish bits are not significant
  writer.AddRace(first);
  writer.AddRace(Race(kDay, 39, 2, {Starter(4), Starter(5), Starter(6), Starter(1)}));
  writer.AddRace(Race(kDay, 39, 3, {Starter(2), Starter(3)}));
  writer.AddRace(Race(kDay + 1, 64, 2, {Starter(5), Starter(6)}, 2));
  return writer;
}

class ChartFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Card().Write(folder_.Path());
    charts_.OpenChartFiles(folder_.Path());
  }
  TempFolder folder_;
  // Declared after folder_, so it is destroyed before the folder it reads.
  ChartFile charts_;
};

TEST_F(ChartFileTest, FindsTheStarterAtTheKeysFinishPosition) {
  ASSERT_EQ(charts_.Section1Count(), 3);
  ASSERT_EQ(charts_.Section2Count(), 1);
  const ChartMapEntry entry = charts_.ReadChartMap(1);
  EXPECT_EQ(entry.RaceKey.FinishBits(), 5);

  const RaceSearch race = charts_.FindRace(RaceKey::Make(kDay, MakeRaceWord(39, 1, 3)));
  EXPECT_TRUE(race.found);
  // Place 3 lies three records after the header. The map entry's own finish bits are 5, so a
  // search that compared whole keys would miss this race.
  EXPECT_EQ(race.line, entry.HeaderRecord + 3);
  const HorseLine found = HorseLine::Decode(charts_.ChartRecordBuffer());
  EXPECT_EQ(found.HorseNumber, 3u);
  EXPECT_EQ(found.RaceKey, RaceKey::Make(kDay, MakeRaceWord(39, 1, 3)));
}

TEST_F(ChartFileTest, RacesOfACardFollowEachOther) {
  const int32_t h1 = charts_.ReadChartMap(1).HeaderRecord;
  ChartRecord record;
  charts_.ReadChartRecord(h1, record);
  const int starters = RaceHeader::Decode(record).Starters;
  EXPECT_EQ(starters, 3);
  // A race takes its header, one line per starter and one more record: with three starters the
  // next header is at h1 + 5.
  EXPECT_EQ(charts_.ReadChartMap(2).HeaderRecord, h1 + starters + 2);
}

TEST_F(ChartFileTest, RaceOnlyInSectionTwoIsFoundAfterSectionOne) {
  const RaceSearch race = charts_.FindRace(RaceKey::Make(kDay + 1, MakeRaceWord(64, 2, 2)));
  EXPECT_TRUE(race.found);
  EXPECT_EQ(race.line, charts_.ReadChartMap(4).HeaderRecord + 2);
  EXPECT_EQ(HorseLine::Decode(charts_.ChartRecordBuffer()).HorseNumber, 6u);
}

TEST_F(ChartFileTest, MissesLeaveTheBufferAlone) {
  // A hit first, so that the buffer holds a known line for the misses to be compared with.
  ASSERT_TRUE(charts_.FindRace(RaceKey::Make(kDay, MakeRaceWord(39, 2, 1))).found);
  const ChartRecord before = charts_.ChartRecordBuffer();
  // Days 0 and 0xFFFF lie below and above every day of the card. Track 103 is 39 + 64, so a search
  // that dropped bit 6 would wrongly find the first race.
  const RaceKey misses[] = {
      RaceKey::None(),
      RaceKey::Make(0xFFFF, 0x1234),
      RaceKey::Make(kDay, MakeRaceWord(39, 4, 1)),   // no fourth race
      RaceKey::Make(kDay, MakeRaceWord(103, 1, 1)),  // track 39 with bit 6 set
      RaceKey::Make(kDay - 1, MakeRaceWord(39, 1, 1)),
      RaceKey::Make(0, 0),
  };
  for (const RaceKey& key : misses) {
    EXPECT_FALSE(charts_.FindRace(key).found) << key.Value();
    EXPECT_EQ(charts_.ChartRecordBuffer(), before);
  }
}

TEST(ChartFile, EmptySectionTwoStillMisses) {
  TempFolder folder;
  DatabaseWriter writer;
  writer.AddHorse({1, "ONLY"});
  writer.AddRace(Race(kDay, 5, 1, {Starter(1)}));
  writer.Write(folder.Path());
  ChartFile charts;
  charts.OpenChartFiles(folder.Path());
  EXPECT_EQ(charts.Section2Count(), 0);
  EXPECT_TRUE(charts.FindRace(RaceKey::Make(kDay, MakeRaceWord(5, 1, 1))).found);
  EXPECT_FALSE(charts.FindRace(RaceKey::Make(kDay, MakeRaceWord(5, 2, 1))).found);
}

TEST(ChartFile, ReopeningOnOtherDataServesOnlyTheNewData) {
  TempFolder first_folder, second_folder;
  DatabaseWriter first, second;
  first.AddHorse({1, "FIRST"});
  second.AddHorse({1, "SECOND"});
  // Enough races that the search's first probes fall on real entries.
  for (int d = 0; d < 300; ++d) {
    first.AddRace(Race(static_cast<DayNumber>(kDay + d), 1, 1, {Starter(1)}));
    // Days go up in steps of two here, so the second folder has no race on an odd distance from
    // kDay.
    second.AddRace(Race(static_cast<DayNumber>(kDay + 2 * d), 1, 1, {Starter(1), Starter(1)}));
  }
  first.Write(first_folder.Path());
  second.Write(second_folder.Path());

  ChartFile charts;
  charts.OpenChartFiles(first_folder.Path());
  // Day kDay + 129 exists only in the first folder; a map entry kept from it would make the second
  // search succeed.
  const RaceKey odd_day = RaceKey::Make(kDay + 129, MakeRaceWord(1, 1, 1));
  EXPECT_TRUE(charts.FindRace(odd_day).found);
  charts.OpenChartFiles(second_folder.Path());
  EXPECT_FALSE(charts.FindRace(odd_day).found);
  // Day kDay + 256 is d = 128, thus map record 129 in the second folder but 257 in the first.
  // Place 2 also needs the second starter, which only the second folder's races have.
  const RaceSearch race = charts.FindRace(RaceKey::Make(kDay + 256, MakeRaceWord(1, 1, 2)));
  EXPECT_TRUE(race.found);
  EXPECT_EQ(race.line, charts.ReadChartMap(129).HeaderRecord + 2);
}

}  // namespace
}  // namespace quorrel
