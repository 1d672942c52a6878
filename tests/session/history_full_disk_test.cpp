// Closing the main window on a full disk: History.Lst keeps its old list, the
// error is shown and the window stays open, with the program going on.

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/io_error.h"
#include "scripted_desk.h"
#include "session/horse_history.h"
#include "session/main_session.h"
#include "support/failing_system_call.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::ChildOutcome;

bool Holds(bool condition, const char* what) {
  if (!condition) std::fprintf(stderr, "%s\n", what);
  return condition;
}

TEST(HistoryFullDisk, KeepsTheOldListShowsTheErrorAndTheWindowOpen) {
  testing::TempFolder folder;
  const std::string data = folder.Path() + "Data/";
  const std::string resources = folder.Path() + "Resources";
  const std::string path = resources + "/History.Lst";
  testing::RunnerDatabase().Write(data);
  std::filesystem::create_directories(resources);
  const std::vector<uint8_t> old_list = {'O', 'L', 'D', '\r', '\n'};
  testing::WriteBytes(path, old_list);

  testing::ScriptedDesk desk;
  MainSession session(
      SessionSetup{.data_folder = data, .resources_folder = resources, .today = testing::kToday},
      desk);
  session.FormCreate();
  session.FormShow();
  testing::Keyboard keyboard(session, desk);
  keyboard.Type("RUNNER");
  keyboard.Enter();
  ASSERT_EQ(session.History().Row(0), "RUNNER");

  // Only writes of a whole list fail: 30 rows take more than 60 bytes.
  const ChildOutcome outcome = testing::RunWithFailingSystemCall({SYS_write, ENOSPC, 60}, [&] {
    const bool closed = session.FormClose();
    const bool shown = desk.errors.size() == 1 && desk.errors[0].find(path) != std::string::npos &&
                       desk.errors[0].find(std::strerror(ENOSPC)) != std::string::npos;
    if (!shown && !desk.errors.empty()) std::fprintf(stderr, "shown: %s\n", desk.errors[0].c_str());
    const std::size_t screen = session.ScreenLines().size();
    keyboard.Type("UNRACED");
    keyboard.Enter();
    return Holds(!closed, "the window closed") && Holds(shown, "the error was not shown") &&
           Holds(testing::ReadBytes(path) == old_list, "the old list is gone") &&
           Holds(session.History().Row(0) == "UNRACED", "the history stopped recording") &&
           Holds(session.ScreenLines().size() > screen, "the next report was not drawn");
  });
  if (outcome == ChildOutcome::kUnsupported) GTEST_SKIP() << "no seccomp filters here";
  EXPECT_EQ(outcome, ChildOutcome::kPassed);
  EXPECT_EQ(testing::ReadBytes(path), old_list);  // the child's session wrote nothing
}

// A History.Lst that exists but cannot be read (here a read that fails as a
// bad disk fails it) is kept as it is: the close does not replace the user's
// list with this session's rows.
TEST(HistoryUnreadable, TheFileThatCouldNotBeReadIsNotReplaced) {
  testing::TempFolder folder;
  const std::string resources = folder.Path() + "Resources";
  const std::string path = resources + "/History.Lst";
  std::filesystem::create_directories(resources);
  const std::vector<uint8_t> old_list = {'O', 'L', 'D', '\r', '\n'};
  testing::WriteBytes(path, old_list);

  // The list reader reads in blocks of 4096 bytes; nothing else reads that much.
  const ChildOutcome outcome = testing::RunWithFailingSystemCall({SYS_read, EIO, 4096}, [&] {
    testing::RecordingDialogs dialogs;
    HorseHistory history(dialogs);
    bool raised = false;
    try {
      history.LoadHorseHistory(resources);
    } catch (const IoError&) {
      raised = true;
    }
    history.RecordViewedHorse("RUNNER");
    history.SaveHorseHistory(resources);
    return Holds(raised, "the failed read was not reported");
  });
  if (outcome == ChildOutcome::kUnsupported) GTEST_SKIP() << "no seccomp filters here";
  EXPECT_EQ(outcome, ChildOutcome::kPassed);
  EXPECT_EQ(testing::ReadBytes(path), old_list);  // what the child's save left
}

}  // namespace
}  // namespace quorrel
