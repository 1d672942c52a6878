/*
 * Writes small databases with DatabaseWriter, reads them back through Database, and checks that
 * refused input leaves the disk as it was. The WrittenDatabase tests get a freshly written folder
 * each and look at it from different sides: the chain of races, the chart lines, the horse fields,
 * and the barn and jockey lists. In the rejection cases the Add calls only collect; Write is what
 * must throw, before it changes a file.
 */
#include "writer/database_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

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
    // The order in the list is the order of finish: horse 2 wins and horse 1 is second, with 5 as
    // its beaten_quarters.
    writer.AddRace(Race(kDay, 39, 1, {Starter(2, 1, 4), Starter(1, 1, 4, 5)}));
    writer.AddRace(Race(kDay + 40, 39, 3, {Starter(1, 2, 4)}, 2));
    writer.AddRace(Race(kDay + 20, 64, 9, {Starter(1, 1, 4)}));
    writer.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
  }

  HorseIndexRecord Horse(const std::string& name) {
    HorseRecord buffer;
    // The index is searched by the name at its full field width of 24 characters, so a short name
    // is fitted to it first.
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
  // The index record holds the key of the latest race and each horse line the key of the race
  // before it, until the first race holds none. FindRace leaves the line it found in the chart
  // buffer, so the line must be decoded before the next search.
  for (RaceKey key = runner.LastRaceKey; !key.IsNone();) {
    chain.push_back(key);
    ASSERT_TRUE(db_.charts.FindRace(key).found);
    const HorseLine line = HorseLine::Decode(db_.charts.ChartRecordBuffer());
    EXPECT_EQ(line.HorseNumber, 1u);
    EXPECT_EQ(line.RaceKey, key);
    key = line.PrevRaceKey;
  }
  // The last number is the horse's place in the race: 2 on kDay, behind horse 2, and 1 in the two
  // races it ran alone. The chain crosses from section 2 into section 1 without a break.
  EXPECT_EQ(chain, (std::vector<RaceKey>{RaceKey::Make(kDay + 40, MakeRaceWord(39, 3, 1)),
                                         RaceKey::Make(kDay + 20, MakeRaceWord(64, 9, 1)),
                                         RaceKey::Make(kDay, MakeRaceWord(39, 1, 2))}));
}

TEST_F(WrittenDatabase, StartersSitInFinishOrderBetweenHeaderAndTrailer) {
  // The key names the second starter, so the returned line is that starter's: the winner stands
  // one record before it and the race header two.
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
  // With no race to take them from, trainer 2 and jockey 4 stay as AddHorse got them.
  EXPECT_EQ(unraced.TrainerNumber, 2);
  EXPECT_EQ(unraced.JockeyNumber, 4);
  // These count races, not chart lines: kDay and kDay + 20 are in section 1, kDay + 40 is in
  // section 2.
  EXPECT_EQ(db_.charts.Section1Count(), 2);
  EXPECT_EQ(db_.charts.Section2Count(), 1);
}

TEST_F(WrittenDatabase, BarnsAndJockeyListsFollowTheHorseRecords) {
  // Horse 1 ran twice for trainer 1 but is listed only under trainer 2, the one in its index
  // record. Horse 3 is listed without ever having run.
  EXPECT_EQ(db_.trainers.ReadBarn(1), (std::vector<int32_t>{2}));
  EXPECT_EQ(db_.trainers.ReadBarn(2), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(db_.jockeys.ReadJockList(4), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(db_.trainers.TrainerNameByNumber(2).substr(0, 8), "NEW BARN");
}

// Every file of `folder` by name, with its bytes.
std::map<std::string, std::vector<uint8_t>> FolderContents(const std::string& folder) {
  std::map<std::string, std::vector<uint8_t>> contents;
  // A missing folder throws here, where FolderFiles would give an empty map.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    contents[entry.path().filename().string()] = testing::ReadBytes(entry.path().string());
  return contents;
}

struct RejectedCase {
  const char* what;
  std::function<void(DatabaseWriter&)> fill;
  const char* message_part;  // the message names what was refused
};

const RejectedCase kRejectedCases[] = {
    {"horse number 0",
     [](DatabaseWriter& w) {
       w.AddHorse({0, "ZERO"});
     },
     "horse 0 'ZERO'"},
    {"horse number twice",
     [](DatabaseWriter& w) {
       w.AddHorse({1, "A"});
       w.AddHorse({1, "B"});
     },
     "horse 1 'B': the number is used twice"},
    {"horse name too long",
     [](DatabaseWriter& w) {
       w.AddHorse({1, "FAR TOO LONG FOR THE HORSE FIELD"});
     },
     "24 characters"},
    {"horse name outside the alphabet",
     [](DatabaseWriter& w) {
       w.AddHorse({1, "NO #1"});
     },
     "horse 1 'NO #1'"},
    {"horse in section 3",
     [](DatabaseWriter& w) {
       // The last field is the section; the empty braces before it give no trainer and no jockey.
       w.AddHorse({1, "A", 0, {}, {}, 3});
     },
     "section 3"},
    {"race without starters", [](DatabaseWriter& w) { w.AddRace(Race(kDay, 1, 1, {})); },
     "race of day 16000, track 1, race 1 has 0 starters"},
    {"race given twice",
     [](DatabaseWriter& w) {
       // Day, track, race number and section are equal and only the starter differs, so the
       // starters do not make a race a different one.
       w.AddRace(Race(kDay, 1, 1, {Starter(1)}));
       w.AddRace(Race(kDay, 1, 1, {Starter(2)}));
     },
     "given twice in section 1"},
    {"jockey number beyond 14 bits",
     [](DatabaseWriter& w) {
       // 14 bits reach 16383, so this is the first number too high.
       w.AddJockey({16384, "TOO HIGH"});
     },
     "jockey 16384 'TOO HIGH'"},
    {"trainer number twice",
     [](DatabaseWriter& w) {
       w.AddTrainer({7, "ONE"});
       w.AddTrainer({7, "TWO"});
     },
     "trainer 7 'TWO': the number is used twice"},
    {"person section beyond 16 bits",
     [](DatabaseWriter& w) {
       // Number 0 repeats here without the message about a number used twice, so the size of the
       // section is what gets refused: 16 bits reach 65535.
       for (int t = 0; t < 65536; ++t) w.AddTrainer({0, "NOBODY"});
     },
     "65536 trainers in section 1"},
    // 127101 races of 31 starters need 4194334 chart records.
    {"chart lines beyond the line limit",
     [](DatabaseWriter& w) {
       // A race takes its 31 starters, a header and a trailer, 33 records. 127101 * 33 = 4194333,
       // and one more record gives the number in the message.
       const std::vector<WriterStarter> field(31, Starter(1));
       // A day holds 127 tracks of 15 races, 1905 in all: r = 1904 is race 15 of track 126 on day
       // 1, and r = 1905 is race 1 of track 0 on day 2. No race comes twice, which would be
       // refused for another reason.
       for (int r = 0; r < 127101; ++r)
         w.AddRace(Race(static_cast<DayNumber>(1 + r / 1905), r / 15 % 127, 1 + r % 15, field));
     },
     "need 4194334 chart records"},
    // 70000 horses in one barn need more list records than 16-bit numbers reach.
    {"barn beyond the list records",
     [](DatabaseWriter& w) {
       // The horses share one name as well, yet the expected message is about the barn list, so
       // equal names alone are no ground for refusal.
       for (int h = 1; h <= 70000; ++h) w.AddHorse({h, "H", 0, 1});
     },
     "Barn.IDX: the list of trainer 1"},
};

void PrintTo(const RejectedCase& rejected, std::ostream* out) { *out << rejected.what; }

class RejectedDatabase : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedDatabase, LeavesTheEarlierDatabaseAsItWas) {
  TempFolder folder;
  DatabaseWriter earlier;
  earlier.AddTrainer({1, "TRAINER"});
  earlier.AddJockey({1, "JOCKEY"});
  earlier.AddHorse({1, "RUNNER"});
  earlier.AddRace(Race(kDay, 39, 1, {Starter(1)}));
  earlier.Write(folder.Path());
  const auto before = FolderContents(folder.Path());
  // Makes sure that the later comparison is against a complete database and not an empty folder.
  ASSERT_EQ(before.size(), 12u);

  DatabaseWriter writer;
  // Outside the try block, so an Add call that threw would fail the test: the refusal belongs to
  // Write.
  GetParam().fill(writer);
  try {
    writer.Write(folder.Path());
    // Records the failure without leaving the test, so the folder is still compared below.
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().message_part));
  }
  // Compared inside EXPECT_TRUE so that a failure does not print the bytes of all the files.
  EXPECT_TRUE(FolderContents(folder.Path()) == before);  // no file changed, none added
}

// Test names may not contain blanks. The what texts must stay unique and free of other punctuation
// for the names to be valid.
std::string CaseName(const ::testing::TestParamInfo<RejectedCase>& param) {
  std::string name = param.param.what;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RejectedDatabase, ::testing::ValuesIn(kRejectedCases), CaseName);

// Here no earlier database exists, so the refusal must come before the folder is even created.
TEST(DatabaseWriter, RejectedDatabaseCreatesNoFolder) {
  TempFolder parent;
  DatabaseWriter writer;
  writer.AddJockey({16384, "TOO HIGH"});
  EXPECT_THROW(writer.Write(parent.Path() + "new/"), std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(parent.Path() + "new"));
}

}  // namespace
}  // namespace quorrel
