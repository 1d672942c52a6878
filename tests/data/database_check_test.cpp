// The consistency check on a clean database and on a table of damaged ones:
// each damage is named by its kind, file and record.
#include "data/database_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "data/endian.h"
#include "data/horse_format.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"
#include "writer/demo_database.h"

namespace quorrel {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Edits one data file of a folder in place.
struct DataFile {
  std::string path;
  // Must stay after path, which it is initialised from: DataFile{path} sets the path and lets this
  // default read the file.
  std::vector<uint8_t> bytes = testing::ReadBytes(path);
  // Writes the bytes back even if nothing changed, with any new length. A temporary is written at
  // the end of its statement, a named object at the end of its scope, so a test that calls
  // CheckDatabase later in the same function puts the object in a block of its own. Two objects on
  // one file must not overlap, or the last one destroyed would undo the other's edit.
  ~DataFile() { WriteBytes(path, bytes); }
  // For race keys, which are stored high byte first, unlike the counts, record numbers and horse
  // numbers read by Little32. Offsets are in bytes and are not checked against the file's size.
  uint32_t Big32(std::size_t at) const {
    return uint32_t{LoadBig16(&bytes[at])} << 16 | LoadBig16(&bytes[at + 2]);
  }
  int32_t Little32(std::size_t at) const { return LoadLittleSigned32(&bytes[at]); }
  void SetLittle32(std::size_t at, uint32_t v) { StoreLittle32(&bytes[at], v); }
  void SetBig32(std::size_t at, uint32_t v) {
    StoreBig16(&bytes[at], static_cast<uint16_t>(v >> 16));
    StoreBig16(&bytes[at + 2], static_cast<uint16_t>(v));
  }
};

// The CHART.IDX record of the line a race key names, found through CHART.MAP.
int64_t LineOf(const std::string& folder, uint32_t key) {
  const std::vector<uint8_t> map = ReadBytes(folder + "CHART.MAP");
  // Begins at byte 8 because record 0 holds the section counts, not a race.
  for (std::size_t at = 8; at < map.size(); at += 8) {
    const uint32_t entry = uint32_t{LoadBig16(&map[at])} << 16 | LoadBig16(&map[at + 2]);
    // The low five bits are the finish place. They are masked out to compare races, then added to
    // the header record: place 2 of a race with its header at record 10 is record 12.
    if ((entry & ~0x1Fu) == (key & ~0x1Fu)) return LoadLittleSigned32(&map[at + 4]) + (key & 0x1F);
  }
  // The race is not in the map. Callers turn the result into a byte offset without testing it, so
  // they must pass a key the map holds.
  return -1;
}

// RUNNER's index record (horse number 1) and its last race key.
int64_t RunnerRecord(const std::string& folder) {
  // Records of HORSE.MAP are 4 bytes, so horse 1 is at byte 4.
  return DataFile{folder + "HORSE.MAP"}.Little32(4);
}
uint32_t RunnerLastRace(const std::string& folder) {
  // Index records are 32 bytes, with the last race's key at byte 20. The record comes from
  // HORSE.MAP, so call this before damaging that map.
  return DataFile{folder + "HORSE.IDX"}.Big32(RunnerRecord(folder) * 32 + 20);
}

struct Damage {
  // Also the test's name, so it may hold only letters, digits and underscores and must be unique.
  const char* name;
  // Has to equal the name of a CheckKind exactly, or KindNamed finds nothing and the test stops.
  const char* kind;
  // Damages the database in the folder and returns the first problem expected
  // (its text a part of the problem's text).
  std::function<CheckProblem(const std::string& folder)> apply;
};

// The expected problem is the first of its own kind only; the same damage may show up under other
// kinds as well. Values needed for the expectation are read before the edit that would change
// them.
const Damage kDamages[] = {
    {"CountsBeyondTheFile", "files",
     [](const std::string& f) {
       DataFile{f + "CHART.MAP"}.SetLittle32(0, 1000);
       return CheckProblem{"CHART.MAP", 0, "do not fit the"};
     }},
    {"MissingFile", "files",
     [](const std::string& f) {
       std::remove((f + "jockey.MAP").c_str());
       // Part of the system's own message for a file that does not exist.
       return CheckProblem{"jockey.MAP", CheckProblem::kNoRecord, "No such file"};
     }},
    {"MapOutOfOrder", "sorted sections",
     [](const std::string& f) {
       DataFile map{f + "CHART.MAP"};
       // Swaps records 1 and 2, bytes 8 to 15 with 16 to 23. The fault is reported at the later
       // record of the pair, hence 2.
       std::swap_ranges(map.bytes.begin() + 8, map.bytes.begin() + 16, map.bytes.begin() + 16);
       return CheckProblem{"CHART.MAP", 2, "sorts before record 1"};
     }},
    {"HorseNamesOutOfOrder", "sorted sections",
     [](const std::string& f) {
       DataFile index{f + "HORSE.IDX"};
       // Swaps only the first 16 bytes of records 1 and 2, so the last race keys at byte 20 stay
       // with their records.
       std::swap_ranges(index.bytes.begin() + 32, index.bytes.begin() + 48,
                        index.bytes.begin() + 64);
       return CheckProblem{"HORSE.IDX", 2, "sorts before record 1"};
     }},
    {"EntryAtAnotherRace", "races",
     [](const std::string& f) {
       DataFile map{f + "CHART.MAP"};
       // Byte 20 is the header record in map record 2, byte 12 the one in record 1. Entry 1 then
       // leads to the second race, whose first line, one past its header, carries another race's
       // key.
       const int32_t other = map.Little32(20);
       map.SetLittle32(12, static_cast<uint32_t>(other));
       return CheckProblem{"CHART.IDX", other + 1, "a line of race"};
     }},
    {"HeaderOutsideTheFile", "races",
     [](const std::string& f) {
       DataFile{f + "CHART.MAP"}.SetLittle32(12, 1000000);
       return CheckProblem{"CHART.MAP", 1, "header record 1000000 is outside CHART.IDX"};
     }},
    {"FinishBitsOutOfPlace", "races",
     [](const std::string& f) {
       const int64_t line = LineOf(f, RunnerLastRace(f));
       DataFile records{f + "CHART.IDX"};
       // Byte 3 is the low byte of the line's big-endian key. Its top three bits belong to the
       // race word and are kept, so the line still names its race and only the place is wrong.
       records.bytes[line * 32 + 3] =
           static_cast<uint8_t>((records.bytes[line * 32 + 3] & ~0x1F) | 9);
       return CheckProblem{"CHART.IDX", line, "finish bits 9 in place 1"};
     }},
    {"PreviousRaceMissing", "chains",
     [](const std::string& f) {
       const int64_t line = LineOf(f, RunnerLastRace(f));
       // Bytes 4 to 7 of a line hold the key of the horse's previous race; no entry of the map has
       // this one.
       DataFile{f + "CHART.IDX"}.SetBig32(line * 32 + 4, 0x00010201);
       return CheckProblem{"CHART.IDX", line, "is not a race of CHART.MAP"};
     }},
    {"PreviousRaceOfAnotherHorse", "chains",
     [](const std::string& f) {
       const uint32_t last = RunnerLastRace(f);
       const int64_t line = LineOf(f, last);
       // Same race, place 2, which is horse 3's line. Such a link does not come before this race
       // either, so the expected text also settles that the wrong horse is what gets named.
       DataFile{f + "CHART.IDX"}.SetBig32(line * 32 + 4, (last & ~0x1Fu) | 2);
       return CheckProblem{"CHART.IDX", line, "is a line of horse 3, not 1"};
     }},
    {"ChainThatNeverEnds", "chains",
     [](const std::string& f) {
       const uint32_t last = RunnerLastRace(f);
       const int64_t line = LineOf(f, last);
       // The line now links to itself. The horse matches, so only the rule that a previous race
       // must be earlier stops the chain from going round for ever.
       DataFile{f + "CHART.IDX"}.SetBig32(line * 32 + 4, last);
       return CheckProblem{"CHART.IDX", line, "does not come before this race"};
     }},
    {"LastRaceMissing", "chains",
     [](const std::string& f) {
       const int64_t record = RunnerRecord(f);
       DataFile{f + "HORSE.IDX"}.SetBig32(record * 32 + 20, 0x00010201);
       return CheckProblem{"HORSE.IDX", record, "last race"};
     }},
    {"HorseMapDisagrees", "horse map",
     [](const std::string& f) {
       // Has to come first: RunnerRecord reads the very map entry that is zeroed next.
       const int64_t record = RunnerRecord(f);
       DataFile{f + "HORSE.MAP"}.SetLittle32(4, 0);
       return CheckProblem{"HORSE.MAP", 1, "holds record 0, not " + std::to_string(record)};
     }},
    {"TrainerMapDisagrees", "trainer lists",
     [](const std::string& f) {
       DataFile map{f + "trainer.MAP"};
       const int record = LoadLittle16(&map.bytes[2]);
       StoreLittle16(&map.bytes[2], 0);
       return CheckProblem{"trainer.MAP", 1, "holds record 0, not " + std::to_string(record)};
     }},
    {"ListNamesNoHorse", "trainer lists",
     [](const std::string& f) {
       // The entry at byte 8 is the one for trainer 2, and its low 16 bits are the record where
       // the list begins. That record holds the count, so head + 1 is the first horse number.
       const int64_t head = DataFile{f + "Barn.MAP"}.Little32(8) & 0xFFFF;
       DataFile{f + "Barn.IDX"}.SetLittle32((head + 1) * 4, 999);
       return CheckProblem{"Barn.IDX", head + 1, "horse number 999 has no horse"};
     }},
    {"ListMapPointsPastTheList", "trainer lists",
     [](const std::string& f) {
       DataFile{f + "Barn.MAP"}.SetLittle32(4, 300);
       return CheckProblem{"Barn.MAP", 1, "record 300 is outside Barn.IDX"};
     }},
    {"ListRunsPastTheFile", "jockey lists",
     [](const std::string& f) {
       const int64_t head = DataFile{f + "Jock.MAP"}.Little32(4) & 0xFFFF;
       // A count of 1000 stays well inside 16-bit record numbers, so the end of the file is the
       // limit that gets named.
       DataFile{f + "Jock.IDX"}.SetLittle32(head * 4, 1000);
       return CheckProblem{"Jock.IDX", head, "runs past the end of the file"};
     }},
    {"ListRunsPast16Bits", "jockey lists",
     [](const std::string& f) {
       const int64_t head = DataFile{f + "Jock.MAP"}.Little32(4) & 0xFFFF;
       // The largest signed count: adding the head to it in 32 bits would overflow. It passes the
       // end of the file too, but the 16-bit limit is the one to be named.
       DataFile{f + "Jock.IDX"}.SetLittle32(head * 4, 0x7FFFFFFF);
       return CheckProblem{"Jock.IDX", head, "runs past list record 65535"};
     }},
    {"ListOfNegativeCount", "jockey lists",
     [](const std::string& f) {
       const int64_t head = DataFile{f + "Jock.MAP"}.Little32(4) & 0xFFFF;
       // Counts are signed, so this bit pattern has to be read as -3 and not as a huge length.
       DataFile{f + "Jock.IDX"}.SetLittle32(head * 4, static_cast<uint32_t>(-3));
       return CheckProblem{"Jock.IDX", head, "a list of -3 horses (the list of Jock.MAP record 1)"};
     }},
    {"PartRecordAtTheEnd", "files",
     [](const std::string& f) {
       DataFile map{f + "HORSE.MAP"};
       // Taken before the resize. Records count from 0, so the number of whole records is also the
       // number of the part record behind them.
       const auto records = static_cast<int64_t>(map.bytes.size() / 4);
       map.bytes.resize(map.bytes.size() + 3);
       return CheckProblem{"HORSE.MAP", records, "a part record"};
     }},
};

// Points into the given check, which must outlive the result; null when no kind has the name.
const CheckKind* KindNamed(const DatabaseCheck& check, const std::string& name) {
  for (const CheckKind& kind : check.kinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedDatabase : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabase, IsNamedByFileAndRecord) {
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  // Shows that the undamaged database has no problems, so whatever is found later comes from the
  // damage.
  ASSERT_TRUE(CheckDatabase(folder.Path()).Clean());
  const CheckProblem expected = GetParam().apply(folder.Path());
  const DatabaseCheck check = CheckDatabase(folder.Path());
  EXPECT_FALSE(check.Clean());
  const CheckKind* kind = KindNamed(check, GetParam().kind);
  // Both assertions end the test before a null pointer or an empty list is used.
  ASSERT_NE(kind, nullptr);
  ASSERT_FALSE(kind->first_problems.empty());
  const CheckProblem& found = kind->first_problems.front();
  EXPECT_EQ(found.file, expected.file) << found.text;
  EXPECT_EQ(found.record, expected.record) << found.text;
  EXPECT_NE(found.text.find(expected.text), std::string::npos) << found.text;
}

INSTANTIATE_TEST_SUITE_P(Check, DamagedDatabase, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                           return std::string(param.param.name);
                         });

TEST(DatabaseCheck, DemoDatabaseIsClean) {
  TempFolder folder;
  DemoOptions options;
  options.last_day = testing::kToday;
  WriteDemoDatabase(folder.Path(), options);
  const DatabaseCheck check = CheckDatabase(folder.Path());
  // The message after an expectation is evaluated only on failure, so front() is not called on the
  // empty list of a kind without problems.
  for (const CheckKind& kind : check.kinds)
    EXPECT_EQ(kind.problem_count, 0) << kind.name << ": " << kind.first_problems.front().text;
  EXPECT_EQ(check.kinds.size(), 7u);
}

TEST(DatabaseCheck, ListsOnlyTheFirstProblems) {
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  {
    // The block ends before the check runs, so that the destructor has written the map by then.
    DataFile map{folder.Path() + "HORSE.MAP"};
    for (std::size_t at = 4; at < map.bytes.size(); at += 4) map.SetLittle32(at, 0);
  }
  const DatabaseCheck check = CheckDatabase(folder.Path());
  const CheckKind* kind = KindNamed(check, "horse map");
  ASSERT_NE(kind, nullptr);
  // The count goes on past the listing limit: every horse's map entry is wrong and counted, while
  // the list stops at kListedProblems.
  EXPECT_EQ(kind->problem_count, 20);
  EXPECT_EQ(kind->first_problems.size(), CheckKind::kListedProblems);
}

// Bytes changed at random in every file, and every file cut short: the check
// reports and returns, whatever the damage (the sanitizers watch every read).
TEST(DatabaseCheck, SurvivesRandomDamage) {
  TempFolder clean;
  testing::RunnerDatabase().Write(clean.Path());
  const char* files[] = {"CHART.MAP",   "CHART.IDX",   "HORSE.IDX", "HORSE.MAP",
                         "trainer.IDX", "trainer.MAP", "Barn.MAP",  "Barn.IDX",
                         "jockey.IDX",  "jockey.MAP",  "Jock.MAP",  "Jock.IDX"};
  // A fixed seed and arithmetic that wraps at 32 bits give the same damage on every run, so a
  // failing round can be repeated.
  uint32_t random = 12345;
  const auto next = [&random] { return random = random * 1103515245u + 12345u; };
  int unclean = 0;
  for (int round = 0; round < 60; ++round) {
    TempFolder folder;
    // A fresh copy each round keeps damage from adding up over the rounds.
    for (const char* file : files) WriteBytes(folder.Path() + file, ReadBytes(clean.Path() + file));
    const std::string damaged = folder.Path() + files[round % 12];
    std::vector<uint8_t> bytes = ReadBytes(damaged);
    if (round % 4 == 3) {
      // Keeps 0 to 99 percent of the bytes; at 0 the file is left empty.
      bytes.resize(bytes.size() * (next() % 100) / 100);
    } else {
      // The test for empty also keeps the remainder below from dividing by zero. The new byte is
      // taken from higher bits because the lowest bits of such a generator repeat quickly.
      for (int k = 0; k < 4 && !bytes.empty(); ++k)
        bytes[next() % bytes.size()] = static_cast<uint8_t>(next() >> 8);
    }
    WriteBytes(damaged, bytes);
    const DatabaseCheck check = CheckDatabase(folder.Path());
    unclean += check.Clean() ? 0 : 1;
    for (const CheckKind& kind : check.kinds)
      EXPECT_LE(kind.first_problems.size(), CheckKind::kListedProblems);
  }
  // Bytes the files never read may be hit and truncation may cut nothing, but most damage shows.
  EXPECT_GT(unclean, 30);
}

TEST(DatabaseCheck, EmptyFolderNamesEveryFile) {
  TempFolder folder;
  const DatabaseCheck check = CheckDatabase(folder.Path());
  EXPECT_EQ(KindNamed(check, "files")->problem_count, 12);
  EXPECT_EQ(KindNamed(check, "files")->checked, "0 of 12 files");
  for (const CheckKind& kind : check.kinds) {
    // The "files" kind reports the absent files itself; the other six need files to run and must
    // each name at least one that is missing.
    if (kind.name != "files") {
      EXPECT_FALSE(kind.missing.empty()) << kind.name;
    }
  }
}

// A check that cannot run for want of a file says which, and is not "ok".
TEST(DatabaseCheck, MissingFileLeavesItsChecksUnchecked) {
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  std::remove((folder.Path() + "CHART.IDX").c_str());
  const DatabaseCheck check = CheckDatabase(folder.Path());
  EXPECT_EQ(KindNamed(check, "files")->checked, "11 of 12 files");
  EXPECT_EQ(KindNamed(check, "files")->first_problems.front().record, CheckProblem::kNoRecord);
  for (const char* name : {"races", "chains"}) {
    EXPECT_EQ(KindNamed(check, name)->missing, std::vector<std::string>{"CHART.IDX"}) << name;
    // No problems here means not checked, so a count of zero has to be read together with the
    // missing list.
    EXPECT_EQ(KindNamed(check, name)->problem_count, 0) << name;
  }
  // This check does without CHART.IDX, so the loss of that file must not stop it.
  EXPECT_TRUE(KindNamed(check, "horse map")->missing.empty());
}

// A file larger than its format can address (a sparse one of 16 GiB costs
// no disk) is named at once and not walked; its checks say it was not
// checked. A file of exactly the records the format addresses is checked.
TEST(DatabaseCheck, AFileLargerThanTheFormatHoldsIsNamedAtOnce) {
  struct Case {
    const char* file;
    const char* unchecked;  // a check that needs the file
  };
  const Case cases[] = {{"HORSE.MAP", "horse map"},       {"CHART.MAP", "races"},
                        {"CHART.IDX", "chains"},          {"trainer.MAP", "trainer lists"},
                        {"Jock.MAP", "jockey lists"},     {"Barn.IDX", "trainer lists"},
                        {"jockey.IDX", "sorted sections"}};
  for (const Case& c : cases) {
    TempFolder folder;
    testing::RunnerDatabase().Write(folder.Path());
    // Here the call makes the file longer. Setting the size avoids holding 16 GiB in memory, as
    // WriteBytes would need.
    testing::TruncateFile(folder.Path() + c.file, std::size_t{16} << 30);
    const DatabaseCheck check = CheckDatabase(folder.Path());
    EXPECT_FALSE(check.Clean()) << c.file;
    const CheckKind& files = *KindNamed(check, "files");
    EXPECT_EQ(files.checked, "11 of 12 files") << c.file;
    ASSERT_EQ(files.problem_count, 1) << c.file;
    EXPECT_EQ(files.first_problems[0].file, c.file);
    EXPECT_EQ(files.first_problems[0].record, CheckProblem::kNoRecord) << c.file;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the phrase; what follows the colon is left open.
    EXPECT_EQ(
        files.first_problems[0].text.rfind("the file is larger than the format can hold: ", 0), 0u)
        << files.first_problems[0].text;
    // The missing list also takes files that are present but too large to be checked.
    EXPECT_EQ(KindNamed(check, c.unchecked)->missing, std::vector<std::string>{c.file}) << c.file;
  }

  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  // Exactly the limit in 4-byte records, the largest size that must still be accepted; together
  // with the cases above it holds the limit from both sides.
  testing::TruncateFile(folder.Path() + "HORSE.MAP", std::size_t{kHorseNumberLimit} * 4);
  EXPECT_TRUE(CheckDatabase(folder.Path()).Clean());  // the numbers added name no horse
}

// A previous race that is in the map but whose lines are damaged is named as
// such, not as a race the map lacks.
TEST(DatabaseCheck, LinkToADamagedRaceSaysSo) {
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  const std::string f = folder.Path();
  const int64_t line = LineOf(f, RunnerLastRace(f));
  // The key is read while the records are intact; previous_line then shows which line to damage.
  const uint32_t previous = DataFile{f + "CHART.IDX"}.Big32(line * 32 + 4);
  const int64_t previous_line = LineOf(f, previous);
  {
    DataFile records{f + "CHART.IDX"};
    // Place 9 in the low five bits is wrong for this line, while its race stays the same and
    // CHART.MAP is untouched.
    records.bytes[previous_line * 32 + 3] =
        static_cast<uint8_t>((records.bytes[previous_line * 32 + 3] & ~0x1F) | 9);
  }
  const DatabaseCheck check = CheckDatabase(f);
  const CheckKind* chains = KindNamed(check, "chains");
  const auto& problems = chains->first_problems;
  // Searches for the problem at RUNNER's line instead of taking the first one, since other horses
  // of the damaged race may have chain problems too.
  const auto runner = std::find_if(problems.begin(), problems.end(),
                                   [&](const CheckProblem& p) { return p.record == line; });
  // Stops before the end iterator is used. The count shows whether the problem may have been left
  // out of the list by its limit.
  ASSERT_NE(runner, problems.end()) << chains->problem_count;
  EXPECT_NE(runner->text.find("is a race of CHART.MAP whose lines are damaged"), std::string::npos)
      << runner->text;
}

}  // namespace
}  // namespace quorrel
