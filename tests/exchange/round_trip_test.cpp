// A database out as CSV and back in: the same files, byte for byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "exchange_fixture.h"
#include "platform/folder_swap.h"
#include "support/card_database.h"
#include "support/fixture_database.h"
#include "support/killed_child.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::FolderFiles;
using testing::ImportCsvFiles;
using testing::KilledChild;
using testing::TempFolder;

// The tests share one demo database and its CSV through the static scratch_, so they only read
// Demo() and Csv() and write into a TempFolder of their own. A test that changed either would
// alter what the others compare with.
class SmallDemoRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // This comes first because Demo() and Csv() both build their paths from scratch_.
    scratch_ = new TempFolder;
    testing::WriteSmallDemo(Demo());
    testing::ExportCsvFile(Demo(), Csv());
  }
  static void TearDownTestSuite() { delete scratch_; }
  static std::string Demo() { return scratch_->Path() + "demo/"; }
  static std::string Csv() { return scratch_->Path() + "demo.csv"; }
  static TempFolder* scratch_;
};
TempFolder* SmallDemoRoundTrip::scratch_ = nullptr;

TEST_F(SmallDemoRoundTrip, ImportGivesTheTwelveFilesByteForByte) {
  TempFolder out;
  ASSERT_EQ(ImportCsvFiles({Csv()}, out.Path() + "data/"), std::vector<std::string>{});
  const auto original = FolderFiles(Demo());
  // The count guards the comparison below, since two folders read as empty would also be equal.
  ASSERT_EQ(original.size(), 12u);
  EXPECT_TRUE(FolderFiles(out.Path() + "data/") == original);
  // And out again: the same text.
  testing::ExportCsvFile(out.Path() + "data/", out.Path() + "again.csv");
  EXPECT_TRUE(testing::ReadText(out.Path() + "again.csv") == testing::ReadText(Csv()));
}

// The rows of the newest day in one file, the rest (header, older days and
// the rows without a race) in another.
void SplitNewestDay(const std::string& csv, const std::string& older, const std::string& newest) {
  std::istringstream in(testing::ReadText(csv));
  std::string header, line, old_rows, new_rows;
  // The header is taken off first because each of the two files needs it to be a CSV of its own.
  // getline drops the line ends, so they are put back as the rows are gathered.
  std::getline(in, header);
  while (std::getline(in, line))
    (line.compare(0, 10, "2026-12-20") == 0 ? new_rows : old_rows) += line + "\n";
  // Without a row of that day the newest file would hold a header alone, and the append test would
  // prove nothing.
  ASSERT_FALSE(new_rows.empty());
  testing::WriteText(older, header + "\n" + old_rows);
  testing::WriteText(newest, header + "\n" + new_rows);
}

TEST_F(SmallDemoRoundTrip, AppendingTheNewestDayEqualsImportingEverything) {
  TempFolder out;
  const std::string data = out.Path() + "data/";
  SplitNewestDay(Csv(), out.Path() + "older.csv", out.Path() + "newest.csv");
  ASSERT_EQ(ImportCsvFiles({out.Path() + "older.csv"}, data), std::vector<std::string>{});
  // The older rows alone must not give the demo database already, or the equality after the append
  // would hold without the append doing anything.
  EXPECT_FALSE(FolderFiles(data) == FolderFiles(Demo()));
  // The third argument adds the rows to the database in the folder; the fourth, used further down,
  // is the --replace of the refusal's message.
  ASSERT_EQ(ImportCsvFiles({out.Path() + "newest.csv"}, data, true), std::vector<std::string>{});
  EXPECT_TRUE(FolderFiles(data) == FolderFiles(Demo()));

  // The day again is refused, once for each race, and leaves the database as it was.
  const std::vector<std::string> again = ImportCsvFiles({out.Path() + "newest.csv"}, data, true);
  ASSERT_FALSE(again.empty());
  EXPECT_NE(again[0].find(" is in the database already (--replace replaces it)"), std::string::npos)
      << again[0];
  EXPECT_TRUE(FolderFiles(data) == FolderFiles(Demo()));
  // With --replace the day's races take the file's starters: the same ones.
  EXPECT_EQ(ImportCsvFiles({out.Path() + "newest.csv"}, data, true, true),
            std::vector<std::string>{});
  EXPECT_TRUE(FolderFiles(data) == FolderFiles(Demo()));
}

TEST(FixtureRoundTrip, FlagBitsUnracedHorsesAndDeadHeatsComeBack) {
  for (const DatabaseWriter& writer : {testing::RunnerDatabase(), testing::CardDatabase()}) {
    // A fresh folder for each writer keeps the first database's files out of the second
    // comparison.
    TempFolder scratch;
    writer.Write(scratch.Path() + "a/");
    testing::ExportCsvFile(scratch.Path() + "a/", scratch.Path() + "a.csv");
    ASSERT_EQ(ImportCsvFiles({scratch.Path() + "a.csv"}, scratch.Path() + "b/"),
              std::vector<std::string>{});
    EXPECT_TRUE(FolderFiles(scratch.Path() + "a/") == FolderFiles(scratch.Path() + "b/"));
  }
}

// ------------------------------------------------------------------ kills

// The files of two versions of a database and their CSV.
class KilledImport : public ::testing::Test {
 protected:
  // Writes both versions and their CSVs, keeps the files' bytes for Held(), and starts the live
  // folder as version 0 through the import itself. The live folder is apart from v0/ and v1/, so
  // Siblings() sees nothing of the setup.
  void SetUp() override {
    testing::RunnerDatabase().Write(scratch_.Path() + "v0/");
    testing::CardDatabase().Write(scratch_.Path() + "v1/");
    for (const char* v : {"v0", "v1"})
      testing::ExportCsvFile(scratch_.Path() + v + "/", scratch_.Path() + v + ".csv");
    versions_[0] = FolderFiles(scratch_.Path() + "v0/");
    versions_[1] = FolderFiles(scratch_.Path() + "v1/");
    ASSERT_EQ(ImportCsvFiles({Csv(0)}, Data()), std::vector<std::string>{});
  }
  std::string Data() const { return scratch_.Path() + "live/data/"; }
  std::string Csv(int k) const { return scratch_.Path() + "v" + std::to_string(k) + ".csv"; }
  // Which version the data folder holds whole, or -1.
  int Held() const {
    const auto files = FolderFiles(Data());
    // Whole maps are compared, names and bytes, so a single file from the other version, or one
    // missing, gives -1.
    return files == versions_[0] ? 0 : files == versions_[1] ? 1 : -1;
  }
  std::size_t Siblings() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(scratch_.Path() + "live/"))
      ++n;
    // The data folder is itself an entry of live/ and is taken off the count: data/ and one
    // leftover folder make 2 entries and give 1. This relies on data/ being there.
    return n - 1;
  }
  TempFolder scratch_;
  std::map<std::string, std::vector<uint8_t>> versions_[2];
};

TEST_F(KilledImport, AKillAtEachPointLeavesOneDatabaseWhole) {
  // Static, so that the hook can read it without a capture; it is set before the child starts.
  static SwapPoint stop_at;
  for (const SwapPoint point : {SwapPoint::kWritten, SwapPoint::kSwapped}) {
    stop_at = point;
    ASSERT_TRUE(KilledChild([this] {
      // The hook is set inside the child's function, so the imports that the test itself runs
      // below are not stopped.
      SetSwapHookForTesting([](SwapPoint reached) {
        if (reached == stop_at) ::raise(SIGKILL);
      });
      static_cast<void>(ImportCsvFiles({Csv(1)}, Data()));
    }));
    // A kill once the new files are written but not yet swapped in must leave version 0; a kill
    // after the swap must leave version 1.
    EXPECT_EQ(Held(), point == SwapPoint::kWritten ? 0 : 1);
    EXPECT_EQ(Siblings(), 1u);  // the killed replacement's folder
    // The next replacement clears what the killed one left.
    ASSERT_EQ(ImportCsvFiles({Csv(0)}, Data()), std::vector<std::string>{});
    // Version 0 is also the state that the loop's next point starts from.
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Siblings(), 0u);
  }
}

TEST_F(KilledImport, KillsAtRandomMomentsNeverLeaveAMix) {
  // The fixed seed repeats the same waits on each run, though what the child is doing when a wait
  // ends still varies.
  std::mt19937 random(2311);
  std::uniform_int_distribution<int> wait(0, 60000);
  for (int round = 0; round < 12; ++round) {
    KilledChild(
        [this] {
          // The loop has no end of its own, so only the kill stops it. k % 2 gives 1, 0, 1, ...,
          // so the imports alternate between the versions and a mix of the two would show in
          // Held().
          for (int k = 1;; ++k) static_cast<void>(ImportCsvFiles({Csv(k % 2)}, Data()));
        },
        wait(random));
    ASSERT_NE(Held(), -1) << "round " << round;
  }
}

}  // namespace
}  // namespace quorrel
