// Runs the command-line tool itself: exit codes, output, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "cli/program_run.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"
#include "writer/database_writer.h"

namespace quorrel {
namespace {

using testing::TempFolder;

using testing::Lines;
using testing::ProgramRun;
using testing::Quorrel;

// Help ends with status 0. A call that cannot be understood ends with 2: no command, an unknown
// one, a value outside the allowed words, or two options that each name the data folder.
TEST(QuorrelCli, HelpAndBadUsage) {
  EXPECT_EQ(Quorrel("--help").status, 0);
  const ProgramRun help = Quorrel("make-demo --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--size"), std::string::npos);
  EXPECT_EQ(Quorrel("").status, 2);
  EXPECT_EQ(Quorrel("no-such-command").status, 2);
  EXPECT_EQ(Quorrel("make-demo --size huge").status, 2);
  // The date has the right form but names no day of the calendar, so it must be refused too.
  EXPECT_EQ(Quorrel("--today 2026-02-30 make-demo").status, 2);
  EXPECT_EQ(Quorrel("--profile /a --data /b make-demo").status, 2);
}

TEST(QuorrelCli, MakeDemoWritesIntoTheProfileAndShowsASample) {
  TempFolder profile;
  const ProgramRun run = Quorrel("make-demo --today 2026-12-20 --profile " + profile.Path());
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string data = profile.Path() + "Brindlewick/Quorrel/Data/";
  EXPECT_TRUE(IsWrittenDatabase(data));
  EXPECT_NE(run.out.find(data), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Some of its horses: "), std::string::npos) << run.out;
  // The newest race day is the very day given with --today, and 20 December 2026 is a Sunday.
  EXPECT_NE(run.out.find("Newest race day: Sun 20-Dec-2026"), std::string::npos) << run.out;
  // A database make-demo wrote itself may be replaced.
  EXPECT_EQ(Quorrel("--data " + data + " make-demo --seed 2").status, 0);
}

TEST(QuorrelCli, MakeDemoKeepsADatabaseItDidNotWrite) {
  TempFolder data;
  // Three bytes under the name of a database file: enough to look like somebody's database, but
  // not one that make-demo wrote.
  testing::WriteBytes(data.Path() + "CHART.MAP", {1, 2, 3});
  const ProgramRun refused = Quorrel("--data " + data.Path() + " make-demo");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("--force"), std::string::npos) << refused.out;
  // The refusal has to come before anything is written, so the bytes must be unchanged. Only then
  // does the same folder go to --force, which may replace them.
  EXPECT_EQ(testing::ReadBytes(data.Path() + "CHART.MAP"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(Quorrel("--data " + data.Path() + " make-demo --force").status, 0);
}

TEST(QuorrelCli, UnwritableFolderIsAFileError) {
  TempFolder data;
  // A plain file stands where a parent folder is needed, so creating "plain/sub" fails whatever
  // rights the user running the test has.
  testing::WriteBytes(data.Path() + "plain", {});
  const ProgramRun run = Quorrel("--data " + data.Path() + "plain/sub make-demo");
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find("plain/sub"), std::string::npos) << run.out;
}

// The profile folder is the whole of USERPROFILE, however long, and its bytes
// as they are; a folder the system cannot open files in is refused, naming
// it and what does not fit.
TEST(QuorrelCli, TheProfileFolderIsTakenWholeAsItsBytes) {
  TempFolder folder;
  // Each name is well within NAME_MAX, but together they add 249 bytes to the temporary folder's
  // path, and the data folder below adds 26 more.
  const std::string long_profile =
      folder.Path() + std::string(120, 'a') + "/" + std::string(120, 'b') + "/profile";
  // The byte E9 is an accented e in Latin-1 and, standing alone, is not valid UTF-8. A program
  // that converted the path would look in another folder.
  const std::string latin1_profile = folder.Path() + "prof-\xe9";
  for (const std::string& profile : {long_profile, latin1_profile}) {
    testing::RunnerDatabase().Write(profile + "/Brindlewick/Quorrel/Data/");
    ::setenv("USERPROFILE", profile.c_str(), 1);
    // Neither --profile nor --data is given, so the folder can come only from the environment,
    // which the child inherits. The variable is removed straight after, or it would reach the
    // later runs.
    const ProgramRun run = Quorrel("--today 2018-11-28 horse RUNNER");
    ::unsetenv("USERPROFILE");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Lines(run.out).size(), 24u) << run.out;
  }
  // A demo database goes into that very folder too.
  ::setenv("USERPROFILE", latin1_profile.c_str(), 1);
  const ProgramRun demo = Quorrel("make-demo --force --size small");
  ::unsetenv("USERPROFILE");
  EXPECT_EQ(demo.status, 0) << demo.out;
  // Had make-demo converted the name, a third folder would show up here beside the two that the
  // loop made.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no fixed order, so they are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{std::string(120, 'a'), "prof-\xe9"}));

  const std::string overlong_name = folder.Path() + std::string(NAME_MAX + 1, 'n');
  // Each added name has 200 bytes, which NAME_MAX allows, so only the length of the whole path can
  // be at fault.
  std::string overlong_path = folder.Path();
  while (overlong_path.size() < PATH_MAX) overlong_path += std::string(200, 'p') + "/";
  struct Case {
    std::string profile;
    std::string said;
  };
  // The 26 is the length of "/Brindlewick/Quorrel/Data/". The overlong path already ends in a
  // slash, and that slash is counted as well. PATH_MAX includes the terminating null, so the
  // longest usable path is one byte less. Error 36 is ENAMETOOLONG on Linux.
  const Case cases[] = {
      {overlong_name, overlong_name + "/Brindlewick/Quorrel/Data/: its name \"" +
                          std::string(NAME_MAX + 1, 'n') + "\" is " + std::to_string(NAME_MAX + 1) +
                          " bytes long; a name may have at most " + std::to_string(NAME_MAX) +
                          " (error 36)\n"},
      {overlong_path, "/Brindlewick/Quorrel/Data/: the path is " +
                          std::to_string(overlong_path.size() + 26) +
                          " bytes long; a path may have at most " + std::to_string(PATH_MAX - 1) +
                          " (error 36)\n"},
  };
  for (const Case& c : cases) {
    // One command that reads a database and one that writes it: both must refuse the folder with
    // the same words.
    for (const char* command : {"horse RUNNER", "make-demo --size small"}) {
      ::setenv("USERPROFILE", c.profile.c_str(), 1);
      const ProgramRun run = Quorrel(command);
      ::unsetenv("USERPROFILE");
      EXPECT_EQ(run.status, 3) << command;
      // For the overlong path `said` holds only the end of the message, so this check is the one
      // that sees the folder named.
      EXPECT_TRUE(run.out.starts_with("quorrel: " + c.profile.substr(0, 100))) << run.out;
      EXPECT_TRUE(run.out.ends_with(c.said)) << run.out;
    }
  }
}

// The page commands on RUNNER's small database, taken on its day.
class PageCommands : public ::testing::Test {
 protected:
  // The database is written once and shared. The tests below only read it, and one that has to
  // damage a database writes its own copy.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    testing::RunnerDatabase().Write(folder_->Path());
  }
  static void TearDownTestSuite() { delete folder_; }
  // Standard error is left out by default, so that `out` holds nothing but the page's rows. A test
  // that looks at a message passes true.
  static ProgramRun Run(const std::string& arguments, bool error_output = false) {
    return Quorrel("--data " + folder_->Path() + " --today 2018-11-28 " + arguments, error_output);
  }
  static TempFolder* folder_;
};
TempFolder* PageCommands::folder_ = nullptr;

TEST_F(PageCommands, QuorrelDataNamesTheFolderWhenNoOptionDoes) {
  ::setenv("QUORREL_DATA", folder_->Path().c_str(), 1);
  const ProgramRun remembered = Quorrel("--today 2018-11-28 horse RUNNER");
  TempFolder other;
  // QUORREL_DATA is still set here, so the failure in the empty profile shows that --profile goes
  // before it.
  const ProgramRun profile = Quorrel("--profile " + other.Path() + " horse RUNNER");
  ::unsetenv("QUORREL_DATA");
  EXPECT_EQ(remembered.status, 0) << remembered.out;
  EXPECT_EQ(Lines(remembered.out).size(), 24u);
  EXPECT_EQ(profile.status, 3);
  EXPECT_NE(profile.out.find(other.Path() + "Brindlewick/Quorrel/Data/CHART.MAP"),
            std::string::npos)
      << profile.out;
}

TEST_F(PageCommands, RawRowsAreTheExactBytes) {
  const ProgramRun run = Run("horse runner --raw");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 24u);
  // Raw rows keep their trailing blanks, so each one is exactly 80 bytes, one per column.
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(lines[2].substr(0, 14), " 95   5+RUNNER");
  // The box characters are single bytes of code page 437: DA is the upper left corner, C4 a
  // horizontal line, C2 a tee and C0 the lower left corner.
  EXPECT_EQ(lines[2].substr(37, 10), "\xDA" + std::string(8, '\xC4') + "\xC2");
  EXPECT_EQ(lines[15].substr(37, 1), "\xC0");
}

TEST_F(PageCommands, TextRowsAreUtf8WithoutTrailingBlanks) {
  const ProgramRun run = Run("horse RUNNER");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], "");
  // The 14 characters of the name part and 23 blanks reach column 37, where the raw row has its DA
  // byte. In UTF-8 a box character takes three bytes, so whole lines are compared instead of byte
  // offsets.
  EXPECT_EQ(lines[2], " 95   5+RUNNER" + std::string(23, ' ') + "┌────────┬───────new barn");
  EXPECT_EQ(lines[3], "       +                             ├        +            ┤");
}

TEST_F(PageCommands, ChartsStepAlongTheCard) {
  // --card may be repeated, and its steps add up in one run: one back and two on must end at race
  // 4 of the Aqueduct card.
  const ProgramRun run = Run("chart RUNNER --race 2 --card prev --card next --card next");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[3], " Race#:  4                     Track Condition:  0+fast");
  EXPECT_EQ(lines[2], " Track: Aqueduct              Distance-Surface:  6.0f");
  // A race that is not there is a miss, status 1, while a word that --card does not know is bad
  // usage, status 2.
  EXPECT_EQ(Run("chart RUNNER --race 13").status, 1);
  EXPECT_EQ(Run("chart RUNNER --card sideways").status, 2);
}

TEST_F(PageCommands, MissesAndListsAndErrors) {
  // The message goes to standard error, so it is asked for here. A name not found must still offer
  // the close one, RUNNER, on a line of its own.
  const ProgramRun missing = Run("horse RUNNR", true);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("  RUNNER\n"), std::string::npos) << missing.out;
  EXPECT_EQ(Run("horse 1234").status, 1);

  const ProgramRun trainer = Run("trainer new");
  ASSERT_EQ(trainer.status, 0);
  const std::vector<std::string> rows = Lines(trainer.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "Trainer =  NEW BARN");
  EXPECT_EQ(rows[1], " 5+ RUNNER                rose alice        25Aug18- 7Sar  1");
  EXPECT_EQ(Run("jockey zz").status, 1);

  const ProgramRun tracks = Run("tracks 2018-08-25");
  ASSERT_EQ(tracks.status, 0);
  EXPECT_EQ(tracks.out, "Saratoga         Sar\n");
  EXPECT_EQ(Run("tracks 2018-08-26").status, 1);
  const std::vector<std::string> days = Lines(Run("days").out);
  ASSERT_FALSE(days.empty());
  // The list starts with the newest day. From 25 August to 28 November is 6 + 30 + 31 + 28 = 95
  // days, and the tracks and notice checks name the same 25 August.
  EXPECT_EQ(days.front(), FormatLongDate(testing::kToday - 95));

  const ProgramRun notice = Run("notice");
  // Row 22 counts from 0. at() throws on a page that is too short, where [] would read past its
  // end.
  EXPECT_EQ(Lines(notice.out).at(22), "                    updated through :  Sat 25-Aug-2018");

  const ProgramRun check = Run("check");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("\nraces: 14 races, 45 lines, ok\n"), std::string::npos) << check.out;

  TempFolder empty;
  const ProgramRun unchecked = Quorrel("--data " + empty.Path() + " check");
  EXPECT_EQ(unchecked.status, 3);
  EXPECT_NE(unchecked.out.find("files: 0 of 12 files, 12 problems\n  CHART.MAP: "),
            std::string::npos)
      << unchecked.out;
  // Without the two chart files the races cannot be walked, so the check must say that it skipped
  // them and not report them as ok.
  EXPECT_NE(unchecked.out.find("\nraces: not checked (missing CHART.MAP, CHART.IDX)\n"),
            std::string::npos)
      << unchecked.out;
  // A map far larger than its format holds is named at once, not walked.
  TempFolder huge;
  testing::RunnerDatabase().Write(huge.Path());
  // 16 GiB in records of 4 bytes makes 4294967296, which is 2 to the 32nd: a count held in 32 bits
  // would wrap to 0 and seem to fit. The size_t is needed because 16 << 30 overflows an int.
  testing::TruncateFile(huge.Path() + "HORSE.MAP", std::size_t{16} << 30);
  const ProgramRun too_large = Quorrel("--data " + huge.Path() + " check");
  EXPECT_EQ(too_large.status, 3);
  EXPECT_NE(too_large.out.find("files: 11 of 12 files, 1 problem\n  HORSE.MAP: the file is larger "
                               "than the format can hold: 4294967296 records of 4 bytes, at most "
                               "524288; not checked\n"),
            std::string::npos)
      << too_large.out;
  const ProgramRun broken = Quorrel("--data " + empty.Path() + " horse RUNNER");
  EXPECT_EQ(broken.status, 3);
  EXPECT_NE(broken.out.find(empty.Path() + "CHART.MAP"), std::string::npos) << broken.out;
}

}  // namespace
}  // namespace quorrel
