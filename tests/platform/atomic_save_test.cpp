// Replacing History.Lst must be all or nothing: a process killed while it
// saves, or a disk that is full, leaves the old list whole.

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/io_error.h"
#include "platform/text_file.h"
#include "support/failing_system_call.h"
#include "support/fixture_database.h"
#include "support/kill_while_saving.h"

namespace quorrel {
namespace {

using testing::ChildOutcome;
using testing::TempFolder;

constexpr int kKillRounds = 300;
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
  const testing::KillOutcome outcome = testing::KillWhileSaving(
      path, lists, [&](int k) { ReplaceSmallTextFile(path, lists[k % 2]); }, kKillRounds);
  EXPECT_EQ(outcome.failure, "");
  // Otherwise every kill fell between two saves and the test proved nothing.
  EXPECT_GT(outcome.cut_short, 0);
  RecordProperty("kills inside a save", outcome.cut_short);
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
