// Runs the command-line tool itself: exit codes, output, and what it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "support/fixture_database.h"
#include "writer/database_writer.h"

namespace quorrel {
namespace {

using testing::TempFolder;

struct ProgramRun {
  int status;
  std::string out;
};

// Runs quorrel with `arguments` (already quoted for the shell); stderr joins stdout.
ProgramRun Quorrel(const std::string& arguments) {
  const std::string command = std::string(QUORREL_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ProgramRun run{-1, {}};
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(QuorrelCli, HelpAndBadUsage) {
  EXPECT_EQ(Quorrel("--help").status, 0);
  const ProgramRun help = Quorrel("make-demo --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--size"), std::string::npos);
  EXPECT_EQ(Quorrel("").status, 2);
  EXPECT_EQ(Quorrel("no-such-command").status, 2);
  EXPECT_EQ(Quorrel("make-demo --size huge").status, 2);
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
  EXPECT_NE(run.out.find("Newest race day: Sun 20-Dec-2026"), std::string::npos) << run.out;
  // A database make-demo wrote itself may be replaced.
  EXPECT_EQ(Quorrel("--data " + data + " make-demo --seed 2").status, 0);
}

TEST(QuorrelCli, MakeDemoKeepsADatabaseItDidNotWrite) {
  TempFolder data;
  testing::WriteBytes(data.Path() + "CHART.MAP", {1, 2, 3});
  const ProgramRun refused = Quorrel("--data " + data.Path() + " make-demo");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("--force"), std::string::npos) << refused.out;
  EXPECT_EQ(testing::ReadBytes(data.Path() + "CHART.MAP"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(Quorrel("--data " + data.Path() + " make-demo --force").status, 0);
}

TEST(QuorrelCli, UnwritableFolderIsAFileError) {
  TempFolder data;
  testing::WriteBytes(data.Path() + "plain", {});
  const ProgramRun run = Quorrel("--data " + data.Path() + "plain/sub make-demo");
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find("plain/sub"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace quorrel
