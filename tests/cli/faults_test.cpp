// What a new user met: dates at the edges of --today, output that cannot be
// written, names the entry changes, usage messages and seeds out of range.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cli/program_run.h"
#include "data/endian.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::Lines;
using testing::ProgramRun;
using testing::Quorrel;
using testing::TempFolder;

struct FaultCase {
  const char* name;
  const char* arguments;  // after --data FOLDER; FOLDER is a fresh copy of RUNNER's database
  int status;
  const char* output;       // standard error and output together hold this
  const char* absent = "";  // and, if not empty, not this
};

const FaultCase kFaultCases[] = {
    // Every date --today accepts works for every command, and the others are refused.
    // (EdgeDates below checks the ages on the demo's pages at both ends.)
    {"DayBeforeFirstRefused", "--today 1999-12-31 make-demo", 2,
     "quorrel: --today: not a date from 2000-01-01 to 2045-12-31: 1999-12-31"},
    {"DayAfterLastRefused", "--today 2046-01-01 days", 2,
     "not a date from 2000-01-01 to 2045-12-31"},
    {"PageBeforeLastRaceDayRefused", "--today 2000-01-01 horse RUNNER", 2,
     "quorrel: --today: 2000-01-01 is before the database's last race day, 2018-08-25\n"},
    {"PageOnLastToday", "--today 2045-12-31 trainer new", 0, "Trainer =  NEW BARN"},
    // Dates are YYYY-MM-DD exactly.
    {"DateWithoutLeadingZeros", "--today 2026-1-5 days", 2, "not a date"},
    {"DateWithABlank", "--today '2026-12- 5' days", 2, "not a date"},
    {"DateWithATail", "--today 2026-12-05x days", 2, "not a date"},
    // A write that fails is an error.
    {"DaysIntoFullDevice", "days >/dev/full", 3, "quorrel: write error: No space left on device"},
    {"HorseIntoFullDevice", "horse RUNNER >/dev/full", 3,
     "quorrel: write error: No space left on device"},
    {"HelpIntoFullDevice", "--help >/dev/full", 3, "quorrel: write error: No space left on device"},
    // The progress line's terminal test changes errno after the failed write.
    {"DemoIntoFullDevice", "make-demo --force >/dev/full", 3,
     "quorrel: write error: No space left on device"},
    // The name entry's changes are said.
    {"DroppedCharacter", "horse RUNNER1", 0,
     "quorrel: the name entry reads \"RUNNER\": it takes no \"1\""},
    {"CutName", "horse RUNNERXXXXXXXXXXXXXXXXXXXXX", 1, "it holds 24 characters, \"XXX\" cut"},
    {"LeadingBlank", "horse ' runner'", 1,
     "quorrel: the name entry reads \" RUNNER\": the leading blank is kept"},
    {"CaseIsNoChange", "horse runner", 0, "RUNNER", "the name entry reads"},
    // Usage.
    {"Version", "--version", 0, "quorrel 0.1"},
    {"UnknownCommand", "no-such-command", 2,
     "quorrel: no command \"no-such-command\"; the commands are"},
    {"NoCommand", "", 2, "quorrel: a command is required"},
    {"HelpOfACommand", "help horse", 0, "--view"},
    {"HelpOfACommandAsItsOwn", "help horse", 0, "Usage: quorrel horse "},
    {"HelpOfNoCommand", "help zork", 2, "quorrel: COMMAND: no command \"zork\""},
    {"NameOfTwoWords", "horse NEW RUNNER", 2,
     "quorrel: horse takes one NAME; quote a name of more than one word: horse \"NEW RUNNER\""},
    {"KeyOfTwoWords", "trainer NEW BARN", 2, "trainer \"NEW BARN\""},
    {"NotFoundNamesTheHorse", "horse RUNNR", 1,
     "quorrel: No horse of that name: \"RUNNR\". The names around where it would stand:"},
    {"OtherErrorsSayQuorrel", "horse", 2, "quorrel: NAME is required"},
    // Seeds are 64-bit numbers without a sign.
    {"NegativeSeed", "make-demo --seed -1", 2, "quorrel: --seed: not a seed from 0 to"},
    {"SeedBeyond64Bits", "make-demo --seed 18446744073709551616", 2, "not a seed"},
    {"SeedWithTail", "make-demo --seed 12x", 2, "not a seed"},
    {"LargestSeed", "make-demo --seed 18446744073709551615 --force", 0, "Newest race day"},
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.arguments; }

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreGone) {
  const FaultCase& fault = GetParam();
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  const std::string today = std::string(fault.arguments).find("--today") == std::string::npos
                                ? "--today 2018-11-28 "
                                : "";
  const ProgramRun run = Quorrel("--data " + folder.Path() + " " + today + fault.arguments);
  EXPECT_EQ(run.status, fault.status) << run.out;
  EXPECT_NE(run.out.find(fault.output), std::string::npos) << run.out;
  if (*fault.absent != '\0') {
    EXPECT_EQ(run.out.find(fault.absent), std::string::npos) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Cli, Faults, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                           return std::string(param.param.name);
                         });

// A value read from a map or list that is used as a record number is checked
// where it is read: the error names that file and record, not the file the
// value pointed into.
// Stores `value` little-endian, `width` bytes, at `offset` of every record of
// `file` from `first` on.
void FillRecords(const std::string& file, std::size_t record_size, std::size_t offset,
                 std::size_t width, uint32_t value, std::size_t first = 1) {
  std::vector<uint8_t> bytes = testing::ReadBytes(file);
  for (std::size_t at = first * record_size; at + record_size <= bytes.size(); at += record_size) {
    if (width == 2) {
      StoreLittle16(&bytes[at + offset], static_cast<uint16_t>(value));
    } else {
      StoreLittle32(&bytes[at + offset], value);
    }
  }
  testing::WriteBytes(file, bytes);
}

struct MapDamage {
  const char* name;
  std::function<void(const std::string& folder)> damage;
  const char* command;
  const char* blamed;
  const char* not_blamed;
};

const MapDamage kMapDamages[] = {
    {"JockeyMap", [](const std::string& f) { FillRecords(f + "jockey.MAP", 2, 0, 2, 60000); },
     "horse RUNNER", "jockey.MAP, record ", "jockey.IDX, record"},
    {"TrainerMap", [](const std::string& f) { FillRecords(f + "trainer.MAP", 2, 0, 2, 60000); },
     "horse RUNNER", "trainer.MAP, record ", "trainer.IDX, record"},
    {"HorseMap", [](const std::string& f) { FillRecords(f + "HORSE.MAP", 4, 0, 4, 0x7FFFFFF); },
     "chart RUNNER", "HORSE.MAP, record ", "HORSE.IDX, record"},
    {"TrainerList",
     [](const std::string& f) {
       // The horse numbers of every trainer's list.
       const std::vector<uint8_t> map = testing::ReadBytes(f + "Barn.MAP");
       std::vector<uint8_t> list = testing::ReadBytes(f + "Barn.IDX");
       for (std::size_t at = 4; at + 4 <= map.size(); at += 4) {
         const int64_t head = LoadLittle32(&map[at]) & 0xFFFF;
         const int32_t count = LoadLittleSigned32(&list[head * 4]);
         for (int64_t r = head + 1; r <= head + count; ++r) StoreLittle32(&list[r * 4], 1779062);
       }
       testing::WriteBytes(f + "Barn.IDX", list);
     },
     "trainer NEW", "Barn.IDX, record ", "HORSE.MAP, record"},
    {"ChartMap", [](const std::string& f) { FillRecords(f + "CHART.MAP", 8, 4, 4, 1000000); },
     "horse RUNNER", "CHART.MAP, record ", "CHART.IDX, record"},
};

void PrintTo(const MapDamage& damage, std::ostream* out) { *out << damage.name; }

class DamagedMaps : public ::testing::TestWithParam<MapDamage> {};

TEST_P(DamagedMaps, NameTheFileTheValueCameFrom) {
  const MapDamage& damage = GetParam();
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  damage.damage(folder.Path());
  const ProgramRun run =
      Quorrel("--data " + folder.Path() + " --today 2018-11-28 " + damage.command);
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find(damage.blamed), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(damage.not_blamed), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cli, DamagedMaps, ::testing::ValuesIn(kMapDamages),
                         [](const ::testing::TestParamInfo<MapDamage>& param) {
                           return std::string(param.param.name);
                         });

// The age in the text before `name` on a page row ("  5+NAME"), or -1.
int AgeBefore(const std::string& row, const std::string& name) {
  const std::size_t at = row.find(name);
  if (at == std::string::npos || at < 3 || (row[at - 1] != '+' && row[at - 1] != '^')) return -1;
  return std::stoi(row.substr(at - 3, 2));
}

// On the first and the last day --today takes, the demo's horses show sane
// ages, the same on the horse page (as of today) as on their newest chart (as
// of that race's year).
class EdgeDates : public ::testing::TestWithParam<const char*> {};

TEST_P(EdgeDates, GiveSaneAgesOnEveryPage) {
  TempFolder folder;
  const std::string quorrel = "--data " + folder.Path() + " --today " + GetParam() + " ";
  const ProgramRun demo = Quorrel(quorrel + "make-demo", false);
  ASSERT_EQ(demo.status, 0) << demo.out;
  const std::string sample = "Some of its horses: ";
  const std::string line = Lines(demo.out).at(2);
  ASSERT_EQ(line.rfind(sample, 0), 0u) << line;
  std::vector<std::string> names;
  for (std::size_t at = sample.size(), comma = 0; at < line.size(); at = comma + 2) {
    comma = std::min(line.find(", ", at), line.size());
    names.push_back(line.substr(at, comma - at));
  }
  const int today_year = std::stoi(std::string(GetParam()).substr(0, 4));
  int charted = 0;
  for (const std::string& name : names) {
    const std::vector<std::string> page = Lines(Quorrel(quorrel + "horse \"" + name + "\"").out);
    int page_age = -1;
    for (const std::string& row : page) page_age = std::max(page_age, AgeBefore(row, name));
    EXPECT_GE(page_age, 2) << name;
    EXPECT_LE(page_age, 8) << name;
    const ProgramRun chart = Quorrel(quorrel + "chart \"" + name + "\"", false);
    if (chart.status != 0) continue;  // a horse that never raced
    int chart_age = -1, race_year = 0;
    for (const std::string& row : Lines(chart.out)) {
      chart_age = std::max(chart_age, AgeBefore(row, name));
      if (row.find("Date: ") != std::string::npos)
        race_year = std::stoi(row.substr(row.find("Date: ") + 17, 4));
    }
    if (chart_age < 0) continue;  // a place below the chart's last row
    EXPECT_EQ(page_age, chart_age + today_year - race_year) << name;
    ++charted;
  }
  EXPECT_GT(charted, 0);
}

INSTANTIATE_TEST_SUITE_P(Cli, EdgeDates, ::testing::Values("2000-01-01", "2045-12-31"));

// "has 1 race", not "has 1 races": a horse of the fields with one race.
TEST(RaceCount, IsSingularForOneRace) {
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  const std::string quorrel = "--data " + folder.Path() + " --today 2018-11-28 ";
  int single = 0;
  for (const std::string& row : Lines(Quorrel(quorrel + "horses A --count 40", false).out)) {
    const std::string name = row.substr(0, row.find_last_not_of(' ') + 1);
    const ProgramRun run = Quorrel(quorrel + "chart \"" + name + "\" --race 30");
    EXPECT_EQ(run.out.find("has 1 races"), std::string::npos) << run.out;
    single += run.out.find("quorrel: the horse has 1 race in the database") != std::string::npos;
  }
  EXPECT_GT(single, 0);
}

TEST(ClosedPipe, EndsQuietly) {
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  const ProgramRun run =
      testing::QuorrelIntoClosedPipe({"--data", folder.Path(), "--today", "2018-11-28", "days"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

// `quorrel export --csv - | head`: the reader goes before the rows end, and
// the signal is left at its default as a shell leaves it.
TEST(ClosedPipe, TheCsvExportToStandardOutputEndsQuietly) {
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path() + "data/");
  const ProgramRun alone = testing::QuorrelIntoClosedPipe(
      {"--data", folder.Path() + "data/", "export", "--csv", "-"}, false);
  EXPECT_EQ(alone.status, 0);
  EXPECT_EQ(alone.out, "");
  // The SQLite file is still written, and said so.
  const ProgramRun both =
      testing::QuorrelIntoClosedPipe({"--data", folder.Path() + "data/", "export", "--csv", "-",
                                      "--sqlite", folder.Path() + "out.sqlite"},
                                     false);
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.out.rfind("Wrote ", 0), 0u) << both.out;
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "out.sqlite"));
}

}  // namespace
}  // namespace quorrel
