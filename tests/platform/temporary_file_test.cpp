// The program's temporary files are named after the file they replace, and
// a save removes the ones earlier saves of that file left, and nothing else.

#include "platform/temporary_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "platform/atomic_file.h"
#include "platform/writable_folder.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

namespace fs = std::filesystem;

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

void Save(const std::string& path) { WriteWholeFile(path, {'n', 'e', 'w'}); }

enum class Plant { kFile, kFolder, kLinkToFile, kPipe, kOtherUsersFile, kHeldBySave };

struct StrayCase {
  const char* name;
  Plant plant;
  bool removed;
};

TEST(TemporaryFiles, ASaveRemovesOnlyWhatEarlierSavesOfTheSameFileLeft) {
  const StrayCase cases[] = {
      {".quorrel-tmp-History.Lst-a1B2c3", Plant::kFile, true},
      {".quorrel-tmp-History.Lst-ZZ0099", Plant::kFile, true},
      {".quorrel-tmp-History.Lst-a1B2c", Plant::kFile, false},       // five letters
      {".quorrel-tmp-History.Lst-a1B2c3d", Plant::kFile, false},     // seven
      {".quorrel-tmp-History.Lst-a1B2c3.bak", Plant::kFile, false},  // something after them
      {".quorrel-tmp-History.Lst-a1-2c3", Plant::kFile, false},      // not letters and digits
      {".quorrel-tmp-History.Lst.1-a1B2c3", Plant::kFile, false},    // another file's
      {".quorrel-tmp-history.lst-a1B2c3", Plant::kFile, false},      // another letter case
      {".quorrel-tmp-Other.Lst-a1B2c3", Plant::kFile, false},
      {"History.Lst.a1B2c3", Plant::kFile, false},  // named as saves once named them
      {".quorrel-probe-a1B2c3", Plant::kFile, false},
      {"quorrel-tmp-History.Lst-a1B2c3", Plant::kFile, false},
      {".quorrel-tmp-History.Lst-d1r3ct", Plant::kFolder, false},
      {".quorrel-tmp-History.Lst-l1nk00", Plant::kLinkToFile, false},
      {".quorrel-tmp-History.Lst-p1pe00", Plant::kPipe, false},
      {".quorrel-tmp-History.Lst-n0b0dy", Plant::kOtherUsersFile, false},
      {".quorrel-tmp-History.Lst-h3ld00", Plant::kHeldBySave, false},  // a save running now
  };
  TempFolder folder;
  const std::string path = folder.Path() + "History.Lst";
  testing::WriteBytes(folder.Path() + "linked", {'x'});
  int held = -1;
  std::set<std::string> staying = {"History.Lst", "linked"};
  for (const StrayCase& c : cases) {
    const std::string planted = folder.Path() + c.name;
    switch (c.plant) {
      case Plant::kFile:
        testing::WriteBytes(planted, {'o', 'l', 'd'});
        break;
      case Plant::kFolder:
        fs::create_directory(planted);
        break;
      case Plant::kLinkToFile:
        fs::create_symlink("linked", planted);
        break;
      case Plant::kPipe:
        ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        break;
      case Plant::kOtherUsersFile:
        testing::WriteBytes(planted, {});
        // Only root gives a file away; for anyone else the case shows nothing.
        if (::chown(planted.c_str(), 65534, 65534) != 0) fs::remove(planted);
        break;
      case Plant::kHeldBySave:
        held = ::open(planted.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        break;
    }
    if (!c.removed && fs::exists(fs::symlink_status(planted))) staying.insert(c.name);
  }
  Save(path);
  EXPECT_EQ(Entries(folder.Path()), staying);
  EXPECT_EQ(testing::ReadBytes(folder.Path() + "linked"), std::vector<uint8_t>{'x'});
  ::close(held);
}

TEST(TemporaryFiles, TheyAreNamedAfterTheirFileEvenWhenItsNameIsLong) {
  const std::pair<std::string, const char*> cases[] = {
      {"History.Lst", R"(\.quorrel-tmp-History\.Lst-[A-Za-z0-9]{6})"},
      // Cut so that the name fits the 255 bytes a name may have.
      {std::string(250, 'n'), R"(\.quorrel-tmp-n{235}-[A-Za-z0-9]{6})"},
  };
  TempFolder folder;
  for (const auto& [name, pattern] : cases) {
    const std::string path = folder.Path() + name;
    const TemporaryFile made = MakeTemporaryFile(path);
    EXPECT_EQ(fs::path(made.path).parent_path(), fs::path(path).parent_path());
    const std::string made_name = fs::path(made.path).filename();
    EXPECT_TRUE(std::regex_match(made_name, std::regex(pattern))) << made_name;
    ::close(made.fd);  // as a save that was killed leaves it
    Save(path);
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{name});
    fs::remove(path);
  }
}

TEST(TemporaryFiles, AProbeOfAFolderLeavesNothingAndClearsAProbeLeftBefore) {
  TempFolder folder;
  ::close(MakeTemporaryFile(folder.Path() + "probe").fd);  // a probe that was killed
  testing::WriteBytes(folder.Path() + "probe.pdf", {});
  EXPECT_EQ(FolderWriteError(folder.Path()), "");
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"probe.pdf"});
}

}  // namespace
}  // namespace quorrel
