/*
 * Checks starting a program whose end can be waited for, and the reading of that end when the
 * program is a document opener. StartWatchedProgram gives a descriptor that becomes readable once
 * the program has ended, and CollectEnd then tells whether it exited or was signalled.
 * OpenerFailure needs no process: it judges a given end together with the time the opener ran.
 */
#include "platform/watched_program.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>

#include "platform/open_failure.h"

namespace quorrel {
namespace {

using std::chrono::milliseconds;
using How = ProgramEnd::How;

// Waits until the program has ended, then collects it.
ProgramEnd EndOf(WatchedProgram program) {
  pollfd end{program.end_fd, POLLIN, 0};
  // The wait is limited to 30 seconds so that a stuck program fails the test. The check is
  // nonfatal because gtest's fatal ones cannot be used in a function that returns a value.
  EXPECT_EQ(::poll(&end, 1, 30'000), 1);
  return CollectEnd(program);
}

TEST(WatchedProgram, TellsHowTheProgramEnded) {
  struct Case {
    const char* script;
    How how;
    int exit_status;
  };
  const Case cases[] = {
      {"exit 0", How::kExited, 0},
      {"exit 3", How::kExited, 3},
      {"kill -9 $$", How::kSignalled, 0},
  };
  for (const Case& c : cases) {
    const std::optional<WatchedProgram> program = StartWatchedProgram("sh", {"-c", c.script});
    ASSERT_TRUE(program) << c.script;
    ASSERT_GE(program->end_fd, 0);
    const ProgramEnd end = EndOf(*program);
    EXPECT_EQ(end.how, c.how) << c.script;
    EXPECT_EQ(end.exit_status, c.exit_status) << c.script;
  }
}

TEST(WatchedProgram, AProgramThatIsNotThereDoesNotStart) {
  // A program that cannot be found must give no value at all, not a started process that ends
  // badly a moment later.
  EXPECT_FALSE(StartWatchedProgram("quorrel-no-such-program", {}));
  EXPECT_FALSE(StartWatchedProgram("/nonexistent/xdg-open", {"a.pdf"}));
}

TEST(OpenerFailure, ReadsTheOpenersEnd) {
  const milliseconds soon(200);
  // The limit itself already counts as late: a failure exactly at this time is ignored, while one
  // a millisecond earlier is still reported.
  const milliseconds late = kOpenerVerdictTime;
  struct Case {
    const char* what;
    ProgramEnd end;
    milliseconds ran_for;
    std::optional<OpenFailure> failure;
  };
  const Case cases[] = {
      {"opened", {How::kExited, 0}, soon, std::nullopt},
      {"a wrong call", {How::kExited, 1}, soon, OpenFailure::kFailed},
      {"the file is missing", {How::kExited, 2}, soon, OpenFailure::kMissing},
      {"no program for it", {How::kExited, 3}, soon, OpenFailure::kNoProgram},
      {"the program failed", {How::kExited, 4}, soon, OpenFailure::kFailed},
      {"the file cannot be read", {How::kExited, 5}, soon, OpenFailure::kUnreadable},
      {"ended by a signal", {How::kSignalled, 0}, soon, OpenFailure::kFailed},
      {"collected elsewhere", {How::kUnknown, 0}, soon, std::nullopt},
      // A viewer that showed the document and ended badly later.
      {"a failure after the viewer ran", {How::kExited, 4}, late, std::nullopt},
      {"a signal after the viewer ran", {How::kSignalled, 0}, late, std::nullopt},
      {"just before the verdict time",
       {How::kExited, 3},
       late - milliseconds(1),
       OpenFailure::kNoProgram},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenerFailure(c.end, c.ran_for), c.failure) << c.what;
}

}  // namespace
}  // namespace quorrel
