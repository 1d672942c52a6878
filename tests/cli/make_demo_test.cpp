// make-demo replaces the data folder whole: killed at any moment it leaves
// the old database or the new one, the next run clears what a killed one
// left, and nothing that is not the program's own is ever removed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::Quorrel;
using testing::TempFolder;

namespace fs = std::filesystem;

constexpr const char* kToday = "2026-12-20";
constexpr int kMostKills = 24;
constexpr auto kLongestKilling = std::chrono::seconds(25);

using FileSet = std::map<std::string, std::vector<uint8_t>>;
using testing::FolderFiles;

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

std::string DataOf(const std::string& profile) { return profile + "/Brindlewick/Quorrel/Data"; }

std::string MakeDemo(const std::string& profile, int seed) {
  return "--profile " + profile + " --today " + kToday + " make-demo --seed " +
         std::to_string(seed);
}

// make-demo running in a process of its own, its output (both streams) a pipe.
struct DemoRun {
  pid_t pid = -1;
  int output = -1;
};

DemoRun StartMakeDemo(const std::string& profile, int seed) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    ::dup2(pipe_ends[1], STDERR_FILENO);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    const std::string seed_text = std::to_string(seed);
    ::execl(QUORREL_PROGRAM, QUORREL_PROGRAM, "--profile", profile.c_str(), "--today", kToday,
            "make-demo", "--seed", seed_text.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  return {child, pipe_ends[0]};
}

// The phase shown just before the files are written, and the line that
// follows the swap.
constexpr const char* kLastPhase = "writing jockeys";
constexpr const char* kWritten = "Wrote ";

// Reads the run's output until `text` comes; false when the output ended first.
bool WaitFor(const DemoRun& run, const char* text) {
  std::string seen;
  char chunk[512];
  for (ssize_t n; (n = ::read(run.output, chunk, sizeof chunk)) > 0;) {
    seen.append(chunk, static_cast<std::size_t>(n));
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
}

// Ends the run (killed, when `kill`) and closes its output.
void EndRun(const DemoRun& run, bool kill) {
  if (kill) ::kill(run.pid, SIGKILL);
  ::waitpid(run.pid, nullptr, 0);
  ::close(run.output);
}

class KilledMakeDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new TempFolder;
    for (int seed : {1, 2}) {
      const std::string profile = scratch_->Path() + "seed" + std::to_string(seed);
      // How long the run takes from its last phase to the end of the swap.
      const DemoRun run = StartMakeDemo(profile, seed);
      ASSERT_TRUE(WaitFor(run, kLastPhase));
      const auto start = std::chrono::steady_clock::now();
      ASSERT_TRUE(WaitFor(run, kWritten));
      tail_time_ = std::max(tail_time_, std::chrono::steady_clock::now() - start);
      EndRun(run, false);
      seeds_[seed - 1] = FolderFiles(DataOf(profile));
      ASSERT_EQ(seeds_[seed - 1].size(), 12u);
    }
    ASSERT_NE(seeds_[0], seeds_[1]);
  }
  static void TearDownTestSuite() { delete scratch_; }

  // The seed (1 or 2) whose database the folder holds whole, else 0.
  static int Held(const std::string& profile) {
    const FileSet files = FolderFiles(DataOf(profile));
    return files == seeds_[0] ? 1 : files == seeds_[1] ? 2 : 0;
  }

  static TempFolder* scratch_;
  static FileSet seeds_[2];
  static std::chrono::steady_clock::duration tail_time_;
};
TempFolder* KilledMakeDemo::scratch_ = nullptr;
FileSet KilledMakeDemo::seeds_[2];
std::chrono::steady_clock::duration KilledMakeDemo::tail_time_{};

TEST_F(KilledMakeDemo, EveryKillLeavesOneSeedsDatabaseWholeAndTheNextRunClearsTheRest) {
  TempFolder live;
  const std::string profile = live.Path() + "profile";
  const std::string beside = profile + "/Brindlewick/Quorrel";
  ASSERT_EQ(Quorrel(MakeDemo(profile, 1) + " >/dev/null").status, 0);

  // Names like those of the program's own leftovers, and a leftover of the
  // program's own name that holds a file of the user's: all of it stays.
  for (const char* name : {".Data.new-12x", "Data.new-4242", ".Data.neu-4242", ".Data.new-"})
    fs::create_directory(beside + "/" + name);
  std::fflush(nullptr);
  const pid_t gone = ::fork();  // ends at once: its id names no running process
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string users = beside + "/.Data.new-" + std::to_string(gone);
  fs::create_directory(users);
  testing::WriteBytes(users + "/notes.txt", {'m', 'i', 'n', 'e'});
  const std::set<std::string> planted = Entries(beside);

  std::mt19937 random(2812);
  // Kills from the last phase on, where the files are written and swapped in.
  const auto longest_wait =
      std::chrono::duration_cast<std::chrono::microseconds>(tail_time_ * 6 / 5);
  std::uniform_int_distribution<long> wait(0, longest_wait.count());
  const auto deadline = std::chrono::steady_clock::now() + kLongestKilling;
  int left_something = 0;
  for (int round = 0; round < kMostKills && std::chrono::steady_clock::now() < deadline; ++round) {
    const DemoRun run = StartMakeDemo(profile, 1 + round % 2);
    ASSERT_TRUE(WaitFor(run, kLastPhase)) << "round " << round;
    ::usleep(static_cast<useconds_t>(wait(random)));
    EndRun(run, true);
    ASSERT_NE(Held(profile), 0) << "round " << round << ": a mix of the two seeds";
    const testing::ProgramRun check = Quorrel("--profile " + profile + " check");
    ASSERT_EQ(check.status, 0) << "round " << round << ":\n" << check.out;
    if (Entries(beside) != planted) ++left_something;
  }
  // Otherwise no kill fell inside a replacement and the loop proved nothing.
  EXPECT_GT(left_something, 0);
  RecordProperty("kills that left something", left_something);

  ASSERT_EQ(Quorrel(MakeDemo(profile, 2) + " >/dev/null").status, 0);
  EXPECT_EQ(Held(profile), 2);
  EXPECT_EQ(Entries(beside), planted);
  EXPECT_EQ(Entries(users), std::set<std::string>{"notes.txt"});
}

// Where the data folder is, what it holds, and what make-demo then does.
enum class Before { kNothing, kDatabase, kUsersFile };
struct FolderCase {
  const char* name;
  const char* link;  // the data folder is a link to this, relative to the profile; or none
  Before before;
  int status;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class DemoFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DemoFolder, GetsTheDatabaseOrIsLeftAsItWas) {
  const FolderCase& c = GetParam();
  TempFolder scratch;
  const std::string profile = scratch.Path() + "profile";
  std::string real = DataOf(profile);
  if (c.link != nullptr) {
    fs::create_directories(fs::path(real).parent_path());
    fs::create_symlink(std::string("../../") + c.link, real);
    real = profile + "/" + c.link;
  }
  FileSet before;
  if (c.before == Before::kDatabase) {
    ASSERT_EQ(Quorrel(MakeDemo(profile, 2) + " >/dev/null").status, 0);
    before = FolderFiles(real);
    ASSERT_EQ(before.size(), 12u);
  }
  if (c.before == Before::kUsersFile) {
    fs::create_directories(real);
    testing::WriteBytes(real + "/notes.txt", {'m', 'i', 'n', 'e'});
  }
  const testing::ProgramRun run = Quorrel(MakeDemo(profile, 1));
  EXPECT_EQ(run.status, c.status) << run.out;
  EXPECT_EQ(fs::is_symlink(DataOf(profile)), c.link != nullptr);
  if (c.status == 0) {
    const FileSet written = FolderFiles(real);
    EXPECT_EQ(written.size(), 12u);
    EXPECT_NE(written, before);
    EXPECT_EQ(Quorrel("--profile " + profile + " check").status, 0);
    // Nothing is left beside the folder.
    EXPECT_EQ(Entries(fs::path(real).parent_path()),
              std::set<std::string>{fs::path(real).filename()});
  } else {
    EXPECT_NE(run.out.find("quorrel: " + real +
                           " holds notes.txt, which is no file of a racing "
                           "database; the database is written into an empty folder or one that "
                           "holds a database\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Entries(real), std::set<std::string>{"notes.txt"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DemoFolder,
    ::testing::Values(FolderCase{"NotMadeYet", nullptr, Before::kNothing, 0},
                      FolderCase{"HoldingADatabase", nullptr, Before::kDatabase, 0},
                      FolderCase{"HoldingAFileOfTheUsers", nullptr, Before::kUsersFile, 2},
                      FolderCase{"ALinkToAFolderNotMadeYet", "elsewhere/data", Before::kNothing, 0},
                      FolderCase{"ALinkToAFolderHoldingADatabase", "elsewhere/data",
                                 Before::kDatabase, 0},
                      FolderCase{"ALinkToAFolderHoldingAFileOfTheUsers", "elsewhere/data",
                                 Before::kUsersFile, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace quorrel
