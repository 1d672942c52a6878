// Damaged databases: every case must raise IoError naming the file and the
// record, and must never crash or read outside a buffer.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "data/database.h"
#include "data/endian.h"
#include "platform/ascii_case.h"
#include "platform/io_error.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::Race;
using testing::ReadBytes;
using testing::Starter;
using testing::TempFolder;
using testing::TruncateFile;
using testing::WriteBytes;

constexpr DayNumber kDay = 16000;
// The arguments of MakeRaceWord are track, race and finish place, so this key names track 5, race
// 2, place 1: horse 3, the first starter of the second race WriteSmallDatabase adds. That race is
// record 2 of CHART.MAP, which is why the chart cases that look it up expect record 2.
const RaceKey kSecondRaceWinner = RaceKey::Make(kDay, MakeRaceWord(5, 2, 1));

// The cases depend on these contents: horses 1 to 4, one trainer, one jockey and two races of two
// starters. A horse 77 or a jockey 9 added here would leave its case without an error. The folder
// path must end in a separator, since file names are appended to it directly.
void WriteSmallDatabase(const std::string& folder) {
  DatabaseWriter writer;
  writer.AddTrainer({1, "TRAINER ONE"});
  writer.AddJockey({1, "JOCKEY ONE"});
  for (int h = 1; h <= 4; ++h) writer.AddHorse({h, "HORSE " + std::string(1, char('A' + h))});
  writer.AddRace(Race(kDay, 5, 1, {Starter(1), Starter(2)}));
  writer.AddRace(Race(kDay, 5, 2, {Starter(3), Starter(4)}));
  writer.Write(folder);
}

// Writes the whole file back with its length unchanged. The offset is in bytes, and offset + 4
// must not exceed the file's size, because the vector index is not checked.
void SetLittle32(const std::string& path, std::size_t offset, uint32_t value) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  StoreLittle32(&bytes[offset], value);
  WriteBytes(path, bytes);
}

// The damage is done to a freshly written database before OpenAll, and either OpenAll or the use
// after it has to raise the error.
struct BadCase {
  const char* what;
  std::function<void(const std::string& folder)> damage;
  std::function<void(Database&)> use;  // runs after a successful opening
  const char* file;                    // the file the error must name
  // IoError::kNoRecord when the file as a whole is at fault, as when it is missing; the test then
  // looks for no record number in the message.
  int64_t record;
};

// For damage that OpenAll itself must report: if the opening succeeds, this does nothing and the
// test reaches its FAIL.
void NoUse(Database&) {}

// Offsets are record number times record size, plus the field's place. CHART.MAP has 8-byte
// records, so 2 * 8 + 4 is the header record of the second race; HORSE.MAP has 4-byte records, so
// 3 * 4 is horse 3. As signed numbers, 0xFFFFFFFF is a count of -1 and 0xFFFFFFF0 is record -16.
// Six 32-byte chart records cannot hold two races of four records each, and the error names the
// map entry that led there.
const BadCase kCases[] = {
    {"CHART.MAP missing", [](auto& f) { std::filesystem::remove(f + "CHART.MAP"); }, NoUse,
     "CHART.MAP", IoError::kNoRecord},
    {"Jock.IDX missing", [](auto& f) { std::filesystem::remove(f + "Jock.IDX"); }, NoUse,
     "Jock.IDX", IoError::kNoRecord},
    {"CHART.MAP empty", [](auto& f) { TruncateFile(f + "CHART.MAP", 0); }, NoUse, "CHART.MAP", 0},
    {"CHART.IDX shorter than record 0", [](auto& f) { TruncateFile(f + "CHART.IDX", 31); }, NoUse,
     "CHART.IDX", 0},
    {"HORSE.IDX shorter than record 0", [](auto& f) { TruncateFile(f + "HORSE.IDX", 7); }, NoUse,
     "HORSE.IDX", 0},
    {"HORSE.MAP empty", [](auto& f) { TruncateFile(f + "HORSE.MAP", 0); }, NoUse, "HORSE.MAP", 0},
    {"trainer.MAP shorter than record 0", [](auto& f) { TruncateFile(f + "trainer.MAP", 1); },
     NoUse, "trainer.MAP", 0},
    {"jockey.IDX empty", [](auto& f) { TruncateFile(f + "jockey.IDX", 0); }, NoUse, "jockey.IDX",
     0},
    {"chart map sections larger than the file", [](auto& f) { SetLittle32(f + "CHART.MAP", 4, 9); },
     NoUse, "CHART.MAP", 0},
    {"horse index sections larger than the file",
     [](auto& f) { SetLittle32(f + "HORSE.IDX", 0, 0x7FFFFFFF); }, NoUse, "HORSE.IDX", 0},
    {"horse index section count negative",
     [](auto& f) { SetLittle32(f + "HORSE.IDX", 4, 0xFFFFFFFF); }, NoUse, "HORSE.IDX", 0},
    {"trainer index sections larger than the file",
     [](auto& f) { SetLittle32(f + "trainer.IDX", 0, 0x00020002); }, NoUse, "trainer.IDX", 0},
    {"chart records cut inside a race", [](auto& f) { TruncateFile(f + "CHART.IDX", 6 * 32); },
     [](Database& db) { static_cast<void>(db.charts.FindRace(kSecondRaceWinner)); }, "CHART.MAP",
     2},
    {"chart map points outside the chart records",
     [](auto& f) { SetLittle32(f + "CHART.MAP", 2 * 8 + 4, 5000); },
     [](Database& db) { static_cast<void>(db.charts.FindRace(kSecondRaceWinner)); }, "CHART.MAP",
     2},
    {"chart map points before the chart records",
     [](auto& f) { SetLittle32(f + "CHART.MAP", 2 * 8 + 4, 0xFFFFFFF0); },
     [](Database& db) { static_cast<void>(db.charts.FindRace(kSecondRaceWinner)); }, "CHART.MAP",
     2},
    {"horse number beyond the horse map", [](auto&) {},
     [](Database& db) { db.horses.HorseNameByNumber(77); }, "HORSE.MAP", 77},
    {"horse map points outside the index",
     [](auto& f) { SetLittle32(f + "HORSE.MAP", 3 * 4, 900); },
     [](Database& db) { db.horses.HorseNameByNumber(3); }, "HORSE.MAP", 3},
    {"trainer map points outside the index",
     [](auto& f) {
       std::vector<uint8_t> map = ReadBytes(f + "trainer.MAP");
       // Records of trainer.MAP are 16 bits wide, so byte 2 is trainer 1. Record 40 is far beyond
       // an index of one trainer.
       StoreLittle16(&map[2], 40);
       WriteBytes(f + "trainer.MAP", map);
     },
     [](Database& db) { db.trainers.TrainerNameByNumber(1); }, "trainer.MAP", 1},
    {"barn head points outside the barn list", [](auto& f) { SetLittle32(f + "Barn.MAP", 4, 300); },
     [](Database& db) { db.trainers.ReadBarn(1); }, "Barn.IDX", 300},
    {"barn list longer than its file", [](auto& f) { SetLittle32(f + "Barn.IDX", 4, 1000000); },
     [](Database& db) { db.trainers.ReadBarn(1); }, "Barn.IDX", 1},
    {"jockey list past list record 65535",
     [](auto& f) {
       // The file is long enough: only the 16-bit list records bound the list.
       std::vector<uint8_t> list = ReadBytes(f + "Jock.IDX");
       // Records 0 to 69999. The count sits in record 1, so 65535 horses after it would end at
       // record 65536, one past the largest 16-bit record number.
       list.resize(70000 * 4);
       StoreLittle32(&list[4], 65535);
       WriteBytes(f + "Jock.IDX", list);
     },
     [](Database& db) { db.jockeys.ReadJockList(1); }, "Jock.IDX", 1},
    {"jockey number beyond the jockey map", [](auto&) {},
     [](Database& db) { db.jockeys.JockeyNameByNumber(9); }, "jockey.MAP", 9},
};

// GoogleTest finds this overload by the argument's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.what; }

// The case's description as a test name: "CHART.MAP missing" gives
// CHARTMAPMissing, each word starting with a capital.
std::string TestName(std::string_view what) {
  // GoogleTest needs unique names of letters, digits and underscores, so two descriptions must
  // differ in more than punctuation or spacing.
  std::string name;
  bool word_start = true;
  for (const char c : what) {
    // The cast keeps a negative char from reaching isalnum, where it would be undefined.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      word_start = true;
      continue;
    }
    name.push_back(word_start ? AsciiUpper(c) : c);
    word_start = false;
  }
  return name;
}

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, RaisesIoErrorNamingFileAndRecord) {
  const BadCase& c = GetParam();
  TempFolder folder;
  WriteSmallDatabase(folder.Path());
  c.damage(folder.Path());
  Database db;
  try {
    db.OpenAll(folder.Path());
    c.use(db);
    // FAIL records the failure and returns, so the handler below does not see it. An exception of
    // another type passes the handler and fails the test too.
    FAIL() << c.what << ": no error";
  } catch (const IoError& error) {
    EXPECT_EQ(error.FileName(), folder.Path() + c.file) << c.what;
    EXPECT_EQ(error.RecordNumber(), c.record) << c.what;
    const std::string message = error.what();
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    if (c.record != IoError::kNoRecord) {
      EXPECT_NE(message.find("record " + std::to_string(c.record)), std::string::npos) << message;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, BadInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& param) {
                           return TestName(param.param.what);
                         });

TEST(BadInputRecovery, AFailedOpeningLeavesEveryFileSetClosed) {
  TempFolder folder;
  WriteSmallDatabase(folder.Path());
  // The three file sets asserted below still have all their own files, so they are closed only if
  // a failure in one set undoes the opening of the others.
  std::filesystem::remove(folder.Path() + "jockey.MAP");
  Database db;
  EXPECT_THROW(db.OpenAll(folder.Path()), IoError);
  EXPECT_FALSE(db.charts.IsOpen());
  EXPECT_FALSE(db.horses.IsOpen());
  EXPECT_FALSE(db.trainers.IsOpen());
}

TEST(BadInputRecovery, FileNamesInAnotherLetterCaseAreFound) {
  TempFolder folder;
  WriteSmallDatabase(folder.Path());
  // Where the file system tells letter cases apart, OpenAll has to match the names itself. The
  // lookup at the end shows that the renamed map is really read.
  std::filesystem::rename(folder.Path() + "CHART.MAP", folder.Path() + "chart.map");
  std::filesystem::rename(folder.Path() + "Barn.IDX", folder.Path() + "BARN.IDX");
  Database db;
  db.OpenAll(folder.Path());
  EXPECT_TRUE(db.charts.FindRace(kSecondRaceWinner).found);
}

}  // namespace
}  // namespace quorrel
