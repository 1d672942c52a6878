// A database folder is replaced whole: a reader finds one database or the
// other, a kill at any point of the replacement is mended by the next one,
// and a program reading the old files goes on reading them.

#include "writer/database_replacement.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/database.h"
#include "platform/folder_swap.h"
#include "support/card_database.h"
#include "support/failing_system_call.h"
#include "support/fixture_database.h"
#include "support/killed_child.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

namespace fs = std::filesystem;

using FileSet = std::map<std::string, std::vector<uint8_t>>;
using testing::FolderFiles;
using testing::KilledChild;

// Set in the parent before the fork, so the child's copy tells the hook where to stop.
SwapPoint stop_at;
void KillAtStop(SwapPoint reached) {
  // SIGKILL cannot be caught, so no destructor tidies up and the folders stay exactly as they
  // stood at this point.
  if (reached == stop_at) ::raise(SIGKILL);
}

// Two versions of a database and the folder `live/data` that holds one.
class Replacement : public ::testing::Test {
 protected:
  // Each version is first written to a folder of its own, v0 or v1, whose bytes serve Held() as
  // the reference. The live folder does not exist yet when version 0 is put there, so every test
  // also starts from a first replacement.
  void SetUp() override {
    versions_[0] = testing::RunnerDatabase();
    versions_[1] = testing::CardDatabase();
    for (int k : {0, 1}) {
      versions_[k].Write(scratch_.Path() + "v" + std::to_string(k) + "/");
      files_[k] = FolderFiles(scratch_.Path() + "v" + std::to_string(k));
    }
    ReplaceDatabaseFolder(Data(), versions_[0]);
  }
  std::string Data() const { return scratch_.Path() + "live/data/"; }
  // Which version the folder holds whole, or -1.
  int Held() const {
    // The sets are compared by name and by content: one extra, missing or changed file gives -1,
    // and so does a missing folder, which reads as an empty set.
    const FileSet files = FolderFiles(Data());
    return files == files_[0] ? 0 : files == files_[1] ? 1 : -1;
  }
  // What stands beside the folder.
  std::size_t Siblings() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch_.Path() + "live/"))
      ++n;
    // The count includes the data folder itself when it exists, so that one is taken off.
    return n - (fs::exists(Data()) ? 1 : 0);
  }
  // Replaces the folder with version `k` in a child killed at `point`.
  bool KilledAt(SwapPoint point, int k) {
    // KilledChild gets no wait time and so sends no signal itself. A replacement that never
    // reaches the point ends normally and gives false. The hook is set inside the child, so
    // replacements in the calling process run to their end.
    stop_at = point;
    return KilledChild([&] {
      SetSwapHookForTesting(KillAtStop);
      ReplaceDatabaseFolder(Data(), versions_[k]);
    });
  }

  TempFolder scratch_;
  DatabaseWriter versions_[2];
  FileSet files_[2];
};

// The filter is inherited across fork, so the children that KilledAt starts inside the body see
// the same failing call. It also catches renameat2 with AT_FDCWD: -100 reads as 4294967196 in the
// filter's unsigned comparison, which is above 2.
TEST_F(Replacement, WithoutAnExchangeOfNamesAKillBetweenTheTwoRenamesIsMended) {
  // The file system lacks RENAME_EXCHANGE: the old folder is moved away first.
  const testing::ChildOutcome outcome =
      testing::RunWithFailingSystemCall({SYS_renameat2, EINVAL}, [this] {
        // Between the two renames the data folder is gone, while the old and the new one both
        // stand beside it under other names, hence two siblings.
        bool held = KilledAt(SwapPoint::kMovedAway, 1) && !fs::exists(Data()) && Siblings() == 2;
        {
          // The next replacement puts the old folder back before anything else.
          const FolderSwap next(Data(), IsDatabaseFileName);
          // Asked while next is still alive, so it is the constructor that must have brought
          // version 0 back. The siblings are counted after its destructor has run.
          held = held && Held() == 0;
        }
        held = held && Siblings() == 0;
        // After the swap the new version is already in place and only one folder is left beside
        // it, which the replacement below must clear away.
        held = held && KilledAt(SwapPoint::kSwapped, 1) && Held() == 1 && Siblings() == 1;
        ReplaceDatabaseFolder(Data(), versions_[0]);
        held = held && Held() == 0 && Siblings() == 0;
        // A failed EXPECT in this process would not reach the parent's test result, so the checks
        // are gathered in one bool and the details go to standard error.
        if (!held) std::fprintf(stderr, "held %d, %zu beside it\n", Held(), Siblings());
        return held;
      });
  if (outcome == testing::ChildOutcome::kUnsupported) GTEST_SKIP() << "no seccomp filters here";
  EXPECT_EQ(outcome, testing::ChildOutcome::kPassed);
}

TEST_F(Replacement, AProgramReadingTheOldFilesGoesOnReadingThem) {
  Database old_reader;
  old_reader.OpenAll(Data());
  // Index records are numbered from 1, so element n holds record n + 1.
  std::vector<HorseRecord> before(static_cast<std::size_t>(old_reader.horses.RecordCount()));
  for (std::size_t n = 0; n < before.size(); ++n)
    old_reader.horses.ReadHorseIndex(static_cast<int64_t>(n) + 1, before[n]);

  ReplaceDatabaseFolder(Data(), versions_[1]);
  ASSERT_EQ(Held(), 1);
  Database new_reader;
  new_reader.OpenAll(Data());
  // Different counts show that the two readers have different databases open; otherwise the loop
  // below could pass by reading the same files twice.
  EXPECT_NE(new_reader.horses.RecordCount(), old_reader.horses.RecordCount());
  for (std::size_t n = 0; n < before.size(); ++n) {
    HorseRecord again;
    old_reader.horses.ReadHorseIndex(static_cast<int64_t>(n) + 1, again);
    EXPECT_EQ(again, before[n]) << "horse index record " << n + 1;
  }
}

// What the folder holds, and whether a replacement may take its place.
struct RefusalCase {
  // Also the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Gets the path without a final slash, before anything exists there; each case creates what it
  // needs.
  std::function<void(const std::string& folder)> plant;
  bool refused;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, OnlyTheDatabasesOwnFilesMayBeReplaced) {
  TempFolder scratch;
  const std::string folder = scratch.Path() + "data";
  GetParam().plant(folder);
  // An empty answer means that the folder may be replaced.
  EXPECT_EQ(!ReplaceRefusal(folder + "/").empty(), GetParam().refused) << ReplaceRefusal(folder);
}

// Makes the folders above the path as well, so one call plants a folder with a file in it. The
// single byte is no valid database content: these cases turn on names and kinds of entries.
void File(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  testing::WriteBytes(path, {'x'});
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Refusal,
    ::testing::Values(
        RefusalCase{"Missing", [](const std::string&) {}, false},
        RefusalCase{"Empty", [](const std::string& f) { fs::create_directory(f); }, false},
        RefusalCase{"ADatabase",
                    [](const std::string& f) { testing::RunnerDatabase().Write(f + "/"); }, false},
        RefusalCase{"FilesInAnotherLetterCase",
                    [](const std::string& f) { File(f + "/chart.map"); }, false},
        RefusalCase{"ATemporaryFileOfADatabaseFile",
                    [](const std::string& f) { File(f + "/.quorrel-tmp-CHART.IDX-a1B2c3"); },
                    false},
        RefusalCase{"AFileOfTheUsers", [](const std::string& f) { File(f + "/notes.txt"); }, true},
        RefusalCase{"ATemporaryFileOfAnotherFile",
                    [](const std::string& f) { File(f + "/.quorrel-tmp-notes.txt-a1B2c3"); }, true},
        RefusalCase{"ATemporaryFileNamedTheOldWay",
                    [](const std::string& f) { File(f + "/CHART.IDX.a1B2c3"); }, true},
        RefusalCase{"AFolderNamedAsAFile",
                    [](const std::string& f) { fs::create_directories(f + "/HORSE.IDX"); }, true},
        RefusalCase{"ALinkNamedAsAFile",
                    [](const std::string& f) {
                      // Creating the parent of this path creates the data folder too, which the
                      // link needs. The target lies beside that folder and exists, so the link is
                      // refused although it leads to a plain file.
                      File(f + "/../elsewhere");
                      fs::create_symlink("../elsewhere", f + "/HORSE.IDX");
                    },
                    true},
        RefusalCase{"APlainFile", [](const std::string& f) { File(f); }, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace quorrel
