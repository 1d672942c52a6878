// Replacing History.Lst must be all or nothing: a process killed while it
// saves, or a disk that is full, leaves the old list whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/io_error.h"
#include "platform/text_file.h"
#include "support/failing_system_call.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::ChildOutcome;
using testing::TempFolder;

constexpr int kKillRounds = 300;
constexpr int kLongestWaitMicroseconds = 2000;
constexpr uint32_t kShortestList = 100;  // bytes: every list written here is longer

// A list of 30 rows as the history writes it; the lists differ in every row.
std::string HistoryText(char tag) {
  std::string text;
  for (int row = 0; row < 30; ++row)
    text += "HORSE " + std::string(1, tag) + " " + std::to_string(row) + "\r\n";
  return text;
}

std::string ReadWhole(const std::string& path) {
  const std::vector<uint8_t> bytes = testing::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Files of the folder other than History.Lst, removed: what saves cut short
// left behind.
int RemoveLeftovers(const std::string& folder) {
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() == "History.Lst") continue;
    std::filesystem::remove(entry.path());
    ++left;
  }
  return left;
}

TEST(AtomicSave, AKilledSaveLeavesTheOldListOrTheNewOneWhole) {
  TempFolder folder;
  const std::string path = folder.Path() + "History.Lst";
  const std::string lists[2] = {HistoryText('A'), HistoryText('B')};
  ReplaceSmallTextFile(path, lists[0]);
  std::mt19937 random(1221);
  std::uniform_int_distribution<int> wait(0, kLongestWaitMicroseconds);
  int cut_short = 0;  // kills that landed inside a save
  for (int round = 0; round < kKillRounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      try {
        ReplaceSmallTextFile(path, lists[1]);
        static_cast<void>(::write(ready[1], "r", 1));  // saving from now on
        for (int k = 0;; ++k) ReplaceSmallTextFile(path, lists[k % 2]);
      } catch (...) {
      }
      ::_exit(3);
    }
    ::close(ready[1]);
    char signal_byte = 0;
    const ssize_t got = ::read(ready[0], &signal_byte, 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(wait(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child failed before it saved";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving: exit " << WEXITSTATUS(status);
    const std::string text = ReadWhole(path);
    ASSERT_TRUE(text == lists[0] || text == lists[1])
        << "round " << round << ": " << text.size() << " bytes, neither list";
    if (RemoveLeftovers(folder.Path()) > 0) ++cut_short;
  }
  // Otherwise every kill fell between two saves and the test proved nothing.
  EXPECT_GT(cut_short, 0);
  RecordProperty("kills inside a save", cut_short);
}

// A full disk, without one: the kernel fails the system call with ENOSPC, as
// a full file system does, through a seccomp filter in a child process.
// (RLIMIT_FSIZE, the other way without mounting a small file system, gives
// EFBIG and SIGXFSZ, which is not what a full disk says.) A full disk shows
// at write(), or with delayed allocation not before fsync().
struct FullDiskCase {
  const char* name;
  long system_call;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class FullDiskTest : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDiskTest, KeepsTheOldListAndRaisesIoError) {
  TempFolder folder;
  const std::string path = folder.Path() + "History.Lst";
  const std::string old_list = HistoryText('A');
  ReplaceSmallTextFile(path, old_list);
  const ChildOutcome outcome =
      testing::RunWithFailingSystemCall({GetParam().system_call, ENOSPC, kShortestList}, [&] {
        try {
          ReplaceSmallTextFile(path, HistoryText('B'));
          std::fprintf(stderr, "the save did not fail\n");
          return false;
        } catch (const IoError& error) {
          if (error.ErrorNumber() != ENOSPC || error.FileName() != path) {
            std::fprintf(stderr, "unexpected error: %s\n", error.what());
            return false;
          }
        }
        if (ReadWhole(path) != old_list) {
          std::fprintf(stderr, "the old list is gone\n");
          return false;
        }
        if (RemoveLeftovers(folder.Path()) != 0) {
          std::fprintf(stderr, "the temporary file was left behind\n");
          return false;
        }
        return true;
      });
  if (outcome == ChildOutcome::kUnsupported) GTEST_SKIP() << "no seccomp filters here";
  EXPECT_EQ(outcome, ChildOutcome::kPassed);
}

INSTANTIATE_TEST_SUITE_P(NoSpace, FullDiskTest,
                         ::testing::Values(FullDiskCase{"AtWrite", SYS_write},
                                           FullDiskCase{"AtFsync", SYS_fsync}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace quorrel
