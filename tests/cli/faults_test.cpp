// What a new user met: dates at the edges of --today, output that cannot be
// written, names the entry changes, usage messages and seeds out of range.
#include <gtest/gtest.h>

#include "cli/program_run.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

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
    {"DemoOnFirstToday", "--today 1973-11-29 make-demo --force", 0,
     "Newest race day: Thu 29-Nov-1973"},
    {"DemoOnLastToday", "--today 2153-05-02 make-demo --force", 0,
     "Newest race day: Wed 02-May-2153"},
    {"DayZeroRefused", "--today 1973-11-28 make-demo", 2,
     "quorrel: --today: not a date from 1973-11-29 to 2153-05-02: 1973-11-28"},
    {"Day65535Refused", "--today 2153-05-03 days", 2, "not a date from 1973-11-29 to 2153-05-02"},
    {"PageOnFirstToday", "--today 1973-11-29 horse RUNNER", 0, "RUNNER"},
    {"PageOnLastToday", "--today 2153-05-02 trainer new", 0, "Trainer =  NEW BARN"},
    // A write that fails is an error.
    {"DaysIntoFullDevice", "days >/dev/full", 3, "quorrel: write error: No space left on device"},
    {"HorseIntoFullDevice", "horse RUNNER >/dev/full", 3, "quorrel: write error: "},
    {"HelpIntoFullDevice", "--help >/dev/full", 3, "quorrel: write error: "},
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

TEST(ClosedPipe, EndsQuietly) {
  TempFolder folder;
  testing::RunnerDatabase().Write(folder.Path());
  const ProgramRun run =
      testing::QuorrelIntoClosedPipe({"--data", folder.Path(), "--today", "2018-11-28", "days"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace quorrel
