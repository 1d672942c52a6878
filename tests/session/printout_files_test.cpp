// Pages printed into files of the printouts folder: each takes a name of its
// own, nothing under a name is replaced or written through, and a full disk
// says what failed and leaves no file.

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "scripted_desk.h"
#include "session/main_session.h"
#include "support/failing_system_call.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;

constexpr SystemTime kPrintTime{{2026, 12, 21}, 13, 5, 9};
const std::string kRunnerPage = "RUNNER 2026-12-21 13-05-09";

std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = testing::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Every entry of the folder by name: a link's target, else the file's
// beginning (the scripted desk's page begins "PDF", a line and its title).
std::map<std::string, std::string> Entries(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    entries[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                       : FileText(entry.path().string()).substr(0, 10);
  }
  return entries;
}

// RUNNER's report on the screen, with no printer at all unless a test chooses one.
class PrintoutFiles : public ::testing::Test {
 protected:
  PrintoutFiles() {
    testing::RunnerDatabase().Write(folder_.Path() + "Data/");
    fs::create_directories(Printouts());
    desk_.printers = {false, "", false};
    session_ =
        std::make_unique<MainSession>(SessionSetup{.data_folder = folder_.Path() + "Data/",
                                                   .resources_folder = folder_.Path() + "Resources",
                                                   .printouts_folder = Printouts(),
                                                   .today = testing::kToday,
                                                   .local_time = [] { return kPrintTime; }},
                                      desk_);
    session_->FormCreate();
    keyboard_ = std::make_unique<testing::Keyboard>(*session_, desk_);
    keyboard_->Type("RUNNER");
    keyboard_->Enter();
  }
  std::string Printouts() const { return folder_.Path() + "Printouts"; }

  testing::TempFolder folder_;
  testing::ScriptedDesk desk_;
  std::unique_ptr<MainSession> session_;
  std::unique_ptr<testing::Keyboard> keyboard_;
};

// Six pages within one second keep six files; a link planted under a name
// the next page would take is passed over and the file it points to keeps
// what it held, and so is a link to nothing, which no page brings into being.
TEST_F(PrintoutFiles, SixPagesWithinASecondKeepSixFilesAndPassPlantedLinksBy) {
  const std::string victim = folder_.Path() + "victim.txt";
  testing::WriteBytes(victim, {'K', 'E', 'E', 'P'});
  fs::create_symlink(victim, Printouts() + "/" + kRunnerPage + " (2).pdf");
  fs::create_symlink(folder_.Path() + "nowhere.pdf", Printouts() + "/" + kRunnerPage + " (4).pdf");
  std::map<std::string, std::string> expected = Entries(Printouts());
  std::vector<std::string> messages;
  for (const char* copy : {"", " (3)", " (5)", " (6)", " (7)", " (8)"}) {
    keyboard_->Press(Key::kF2);
    const std::string name = kRunnerPage + copy + ".pdf";
    expected[name] = "PDF\nRUNNER";
    messages.push_back("There is no printer: the page was printed to the file\n" + Printouts() +
                       "/" + name);
  }
  EXPECT_EQ(desk_.messages, messages);
  EXPECT_TRUE(desk_.errors.empty());
  EXPECT_EQ(Entries(Printouts()), expected);
  EXPECT_EQ(FileText(victim), "KEEP");
  EXPECT_FALSE(fs::exists(folder_.Path() + "nowhere.pdf"));
}

// A full disk, through a seccomp filter in a child process, at each step of
// writing the page: the error names the folder and the system's word for it,
// nothing says the page was printed, and no file is left (a file of the
// person's own keeps its old page).
TEST_F(PrintoutFiles, AFullDiskSaysWhatFailedAndLeavesNoFile) {
  const std::string own = folder_.Path() + "own/page.pdf";
  fs::create_directories(folder_.Path() + "own");
  testing::WriteBytes(own, {'O', 'L', 'D'});
  keyboard_->Press(Key::kF1);
  const std::string offered = desk_.offered_files.back();
  const std::string no_space = std::string(": ") + std::strerror(ENOSPC) + ".";
  struct Case {
    const char* what;
    std::string chosen_file;  // the chosen printer's file; none: no printer at all
    long system_call;
    std::string error;
  };
  const std::string no_printer =
      "There is no printer, and the page could not be written to a "
      "file in the folder " +
      Printouts() + no_space;
  const std::string chosen =
      "The page could not be written to a file in the folder " + Printouts() + no_space;
  const std::string own_error =
      "The page could not be written to a file in the folder " + folder_.Path() + "own" + no_space;
  const Case cases[] = {
      {"no printer, at write", "", SYS_write, no_printer},
      {"no printer, at fsync", "", SYS_fsync, no_printer},
      {"no printer, at the move", "", SYS_renameat2, no_printer},
      {"the offered file, at write", offered, SYS_write, chosen},
      {"the offered file, at the move", offered, SYS_renameat2, chosen},
      {"a file of the person's own, at write", own, SYS_write, own_error},
      {"a file of the person's own, at fsync", own, SYS_fsync, own_error},
  };
  for (const Case& c : cases) {
    desk_.printers = {!c.chosen_file.empty(), c.chosen_file, false};
    // Only the page's writes fail: it takes more than 1000 bytes.
    const uint32_t least = c.system_call == SYS_write ? 1000 : 0;
    const ChildOutcome outcome =
        testing::RunWithFailingSystemCall({c.system_call, ENOSPC, least}, [&] {
          keyboard_->Press(Key::kF2);
          bool held = true;
          if (desk_.errors != std::vector<std::string>{c.error}) {
            for (const std::string& error : desk_.errors)
              std::fprintf(stderr, "shown: %s\n", error.c_str());
            held = false;
          }
          if (!desk_.messages.empty()) {
            std::fprintf(stderr, "told: %s\n", desk_.messages[0].c_str());
            held = false;
          }
          if (!fs::is_empty(Printouts())) {
            for (const auto& [name, text] : Entries(Printouts()))
              std::fprintf(stderr, "left: %s\n", name.c_str());
            held = false;
          }
          if (Entries(folder_.Path() + "own") !=
              std::map<std::string, std::string>{{"page.pdf", "OLD"}}) {
            std::fprintf(stderr, "the person's own file changed\n");
            held = false;
          }
          return held;
        });
    if (outcome == ChildOutcome::kUnsupported) GTEST_SKIP() << "no seccomp filters here";
    EXPECT_EQ(outcome, ChildOutcome::kPassed) << c.what;
  }
  EXPECT_TRUE(fs::is_empty(Printouts()));  // the children's sessions wrote nothing here
}

}  // namespace
}  // namespace quorrel
