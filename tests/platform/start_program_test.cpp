/*
 * Starts real processes and checks what they received, how their end is noticed and what is
 * reported when a start fails. The fixture points an environment variable at a fresh records
 * folder and links a recording program into the test's folder; a started recorder leaves a record
 * there under its link name, which the tests wait for and compare. Failed starts are checked
 * through captured standard error.
 */
#include "platform/start_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "launcher/run_record.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using ::testing::HasSubstr;
using testing::ReadRunRecord;
using testing::WaitForRunRecord;

// Each test has its own folder of records and a copy of the recording
// program under a name of its own.
class StartProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    records_ = folder_.Path() + "records";
    // The folder and the variable must be in place before a test starts the recorder, which finds
    // them through the environment it inherits.
    std::filesystem::create_directory(records_);
    ::setenv("QUORREL_RUN_RECORDS", records_.c_str(), 1);
    program_ = folder_.Path() + "recorder";
    std::filesystem::create_symlink(RECORDING_PROGRAM, program_);
  }

  testing::TempFolder folder_;
  std::string records_;
  std::string program_;
};

TEST_F(StartProgramTest, HandsTheArgumentsOverAsTheyAreWithoutAShell) {
  // A shell would split the two words, expand $HOME and the star, stumble over the quotes and drop
  // the empty argument.
  const std::vector<std::string> arguments = {"Data/", "two words", "$HOME", "a\"b'c", "*", ""};
  ASSERT_TRUE(StartProgram(program_, arguments, folder_.Path()));
  const auto record = WaitForRunRecord(records_, "recorder");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->arguments, arguments);
  // The recorded folder has no closing slash while the test folder's path has one, so it is added
  // before comparing.
  EXPECT_EQ(record->folder + "/", folder_.Path());
  EXPECT_TRUE(record->own_session);
}

TEST_F(StartProgramTest, WithoutAFolderTheProgramStartsInTheCurrentOne) {
  ASSERT_TRUE(StartProgram(program_, {}, ""));
  const auto record = WaitForRunRecord(records_, "recorder");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->folder, std::filesystem::current_path().string());
  EXPECT_TRUE(record->arguments.empty());
}

// A program still running has not ended; once it has, it is collected.
TEST_F(StartProgramTest, TheEndOfAStartedProgramIsSeen) {
  // Thirty seconds outlast the ten-second deadline below, so an end seen in time comes from the
  // signal and not from the sleep running out.
  const std::optional<pid_t> sleeper = StartProgram("/bin/sleep", {"30"}, "");
  ASSERT_TRUE(sleeper);
  EXPECT_FALSE(HasEnded(*sleeper));
  ASSERT_EQ(::kill(*sleeper, SIGTERM), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!HasEnded(*sleeper) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Signal 0 sends nothing but still succeeds for an ended process that its parent has not
  // collected, so a failure here shows that HasEnded collected it.
  EXPECT_NE(::kill(*sleeper, 0), 0);  // no process left, not even one waiting to be collected
}

struct FailedStart {
  const char* what;
  std::string file;  // below the test's folder
  std::string folder;
  const char* note;
};

TEST_F(StartProgramTest, AProgramThatCannotStartIsNotedOnStandardError) {
  const std::string plain_file = folder_.Path() + "plain";
  // The file has no execute permission, which even root needs in order to run it, so its content
  // does not matter.
  testing::WriteBytes(plain_file, {'#', '!'});
  ::chmod(plain_file.c_str(), 0644);
  const FailedStart cases[] = {
      {"missing", folder_.Path() + "missing", "", "No such file or directory"},
      {"not executable", plain_file, "", "Permission denied"},
      {"folder missing", program_, folder_.Path() + "nowhere", "No such file or directory"},
  };
  for (const FailedStart& failed : cases) {
    SCOPED_TRACE(failed.what);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(StartProgram(failed.file, {}, failed.folder));
    const std::string note = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(note, HasSubstr("cannot start " + failed.file));
    EXPECT_THAT(note, HasSubstr(failed.note));
  }
  // The last case names the real recorder, so the missing record shows that it was not run in some
  // other folder instead.
  EXPECT_FALSE(ReadRunRecord(records_, "recorder"));
}

}  // namespace
}  // namespace quorrel
