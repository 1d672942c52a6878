/*
 * Runs the trainer and jockey files against databases built for each test, covering name search,
 * names by number and the lists of horses per person. Tests add people and horses to the shared
 * writer first and then call Write, which stores the folder and opens both files. Tests of unusual
 * list contents close the trainer files, change the bytes of Barn.IDX and open them again.
 */
#include "data/person_file.h"

#include <gtest/gtest.h>

#include "data/endian.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// An unknown number gives 48 fill characters while a found name comes back 32 wide, so the two
// results differ in length too.
const std::string kNoName(48, '\x7F');

class PersonFileTest : public ::testing::Test {
 protected:
  // People and horses added after this call are not in the files the test reads.
  void Write() {
    writer_.Write(folder_.Path());
    trainers_.OpenTrainerFiles(folder_.Path());
    jockeys_.OpenJockeyFiles(folder_.Path());
  }
  std::string TrainerAt(int32_t record) {
    return trainers_.ReadTrainerEntry(record).Name.substr(0, 12);
  }

  TempFolder folder_;
  DatabaseWriter writer_;
  TrainerFile trainers_;
  JockeyFile jockeys_;
};

TEST_F(PersonFileTest, SearchFindsNameBeginningsSectionOneFirst) {
  writer_.AddTrainer({7, "SMITH JOHN"});
  writer_.AddTrainer({3, "JONES MARY"});
  writer_.AddTrainer({9, "SMYTHE ANN", 2});
  writer_.AddTrainer({4, "SMITH ALAN", 2});
  Write();
  EXPECT_EQ(trainers_.TrainerRecordCount(), 4);
  // SMITH ALAN sorts before SMITH JOHN but lies in section 2, which is searched only when section
  // 1 has no match.
  EXPECT_EQ(TrainerAt(trainers_.FindTrainer("SMITH")), "SMITH JOHN  ");  // hides section 2
  EXPECT_EQ(TrainerAt(trainers_.FindTrainer("smy")), "SMYTHE ANN  ");
  EXPECT_EQ(TrainerAt(trainers_.FindTrainer("Smith A")), "SMITH ALAN  ");
  // Records count from 1, so 0 can stand for no match.
  EXPECT_EQ(trainers_.FindTrainer("BROWN"), 0);
  EXPECT_EQ(trainers_.FindTrainer(""), 0);
}

TEST_F(PersonFileTest, EmptySectionOneSearchesSectionTwo) {
  writer_.AddJockey({2, "ROSE ALICE", 2});
  Write();
  EXPECT_EQ(jockeys_.Section1Count(), 0);
  EXPECT_EQ(jockeys_.FindJockey("ROSE"), 1);
}

TEST_F(PersonFileTest, NameByNumberMasksTheFieldAndNamesTheUnknown) {
  writer_.AddTrainer({5, "TRAINER FIVE"});
  writer_.AddJockey({5, "JOCKEY FIVE"});
  Write();
  const std::string trainer = trainers_.TrainerNameByNumber(5);
  EXPECT_EQ(trainer, "TRAINER FIVE" + std::string(20, ' '));
  // The trainer number is the low 15 bits of the field: 32773 has bit 15 set and still means
  // trainer 5.
  EXPECT_EQ(trainers_.TrainerNameByNumber(32768 + 5), trainer);
  EXPECT_EQ(trainers_.TrainerNameByNumber(0), kNoName);
  EXPECT_EQ(trainers_.TrainerNameByNumber(3), kNoName);  // a map record of 0
  // A jockey number has 14 bits, so bits 14 and 15 are both dropped: 16389 and 49157 mean jockey
  // 5, and 16384 alone becomes 0, which has no name.
  EXPECT_EQ(jockeys_.JockeyNameByNumber(16384 + 5).substr(0, 11), "JOCKEY FIVE");
  EXPECT_EQ(jockeys_.JockeyNameByNumber(49152 + 5).substr(0, 11), "JOCKEY FIVE");
  EXPECT_EQ(jockeys_.JockeyNameByNumber(16384), kNoName);
}

TEST_F(PersonFileTest, HorseListsOfListedHorsesInAddedOrder) {
  writer_.AddTrainer({1, "BARN ONE"});
  writer_.AddTrainer({2, "BARN TWO"});
  writer_.AddJockey({1, "RIDER"});
  writer_.AddHorse({30, "C", 0, 2, 1});
  writer_.AddHorse({10, "A", 0, 2, 1});
  writer_.AddHorse({20, "B", 0, 2, 0});
  writer_.AddHorse({40, "D", 0, 2, 1, 1, false});  // not listed
  Write();
  // The order is that of the AddHorse calls, neither by name nor by number.
  EXPECT_EQ(trainers_.ReadBarn(2), (std::vector<int32_t>{30, 10, 20}));
  EXPECT_TRUE(trainers_.ReadBarn(1).empty());
  EXPECT_EQ(jockeys_.ReadJockList(1), (std::vector<int32_t>{30, 10}));
}

TEST_F(PersonFileTest, NonPositiveListCountsGiveNoHorses) {
  writer_.AddTrainer({1, "BARN"});
  writer_.AddHorse({1, "A", 0, 1, 0});
  Write();
  trainers_.CloseTrainerFiles();
  std::vector<uint8_t> list = testing::ReadBytes(folder_.Path() + "Barn.IDX");
  // The byte fills all four bytes of the count, giving 0 and then -1 as a signed 32-bit number.
  for (uint8_t count : {uint8_t{0x00}, uint8_t{0xFF}}) {
    std::fill(list.begin() + 4, list.begin() + 8, count);  // record 1: the count of barn 1
    testing::WriteBytes(folder_.Path() + "Barn.IDX", list);
    trainers_.OpenTrainerFiles(folder_.Path());
    EXPECT_TRUE(trainers_.ReadBarn(1).empty()) << int(count);
  }
}

TEST_F(PersonFileTest, AListEndingAtListRecord65535IsReadWhole) {
  writer_.AddTrainer({1, "BARN"});
  writer_.AddHorse({1, "A", 0, 1, 0});
  Write();
  trainers_.CloseTrainerFiles();
  std::vector<uint8_t> list = testing::ReadBytes(folder_.Path() + "Barn.IDX");
  // Each list record takes four bytes, so this makes records 0 to 65535, the new ones zero.
  list.resize(65536 * 4);
  // The horses fill 65535 - 2 + 1 = 65534 records. The last one sits at the highest 16-bit record
  // number, where a 16-bit counter that had to pass it would wrap to 0.
  StoreLittle32(&list[4], 65534);  // records 2 .. 65535
  StoreLittle32(&list[65535 * 4], 77);
  testing::WriteBytes(folder_.Path() + "Barn.IDX", list);
  trainers_.OpenTrainerFiles(folder_.Path());
  const std::vector<int32_t> barn = trainers_.ReadBarn(1);
  ASSERT_EQ(barn.size(), 65534u);
  EXPECT_EQ(barn.back(), 77);
}

TEST_F(PersonFileTest, JockeySearchReachesRecord16383Only) {
  // The three letters are n in base 26, so names are distinct and rise with n: 1 gives JAAB and
  // 16383 gives JYGD. Sorted order therefore puts jockey n at record n.
  for (int n = 1; n <= 16383; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "J%c%c%c", 'A' + n / 676 % 26, 'A' + n / 26 % 26,
                  'A' + n % 26);
    writer_.AddJockey({static_cast<uint16_t>(n), name});
  }
  for (int n = 1; n <= 5; ++n) writer_.AddJockey({0, "ZZ" + std::string(1, char('A' + n)), 2});
  Write();
  // 16383 names in section 1 and 5 in section 2.
  ASSERT_EQ(jockeys_.JockeyRecordCount(), 16388);
  EXPECT_EQ(jockeys_.FindJockey("JAAB"), 1);
  EXPECT_EQ(jockeys_.FindJockey(jockeys_.ReadJockeyEntry(16383).Name.substr(0, 4)), 16383);
  // Records 16384 and beyond (section 2 here) are never found by the search.
  EXPECT_EQ(jockeys_.FindJockey("ZZB"), 0);
}

}  // namespace
}  // namespace quorrel
