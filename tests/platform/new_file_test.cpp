// A new file never replaces what is in its folder nor writes through a link
// planted under its name, and a full disk leaves no file behind.

#include "platform/new_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/io_error.h"
#include "support/failing_system_call.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::TempFolder;

// "PAGE.pdf", "PAGE (2).pdf", ...
std::string PageName(int number) {
  return number == 1 ? "PAGE.pdf" : "PAGE (" + std::to_string(number) + ").pdf";
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Every entry of the folder by name: a file's content, a link's target, "/"
// for a folder.
std::map<std::string, std::string> Entries(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[name] = "/";
    } else {
      const std::vector<uint8_t> bytes = testing::ReadBytes(entry.path().string());
      entries[name] = std::string(bytes.begin(), bytes.end());
    }
  }
  return entries;
}

// What stands under the names before the write: the new file goes to the
// first free name (the one offered before), and everything else, the files
// that links point to included, is left as it was.
TEST(NewFile, TakesTheFirstFreeNameAndLeavesEverythingElseAlone) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>>
        before;           // name, "file:TEXT" / "link:TARGET" / "dir"
    std::string written;  // the name the file gets
  };
  const Case cases[] = {
      {"a free name", {}, "PAGE.pdf"},
      {"an earlier page", {{"PAGE.pdf", "file:EARLIER"}}, "PAGE (2).pdf"},
      {"a link to another file", {{"PAGE.pdf", "link:other.txt"}}, "PAGE (2).pdf"},
      {"a link to nothing", {{"PAGE.pdf", "link:nowhere.txt"}}, "PAGE (2).pdf"},
      {"a folder", {{"PAGE.pdf", "dir"}}, "PAGE (2).pdf"},
      {"a page and then a link",
       {{"PAGE.pdf", "file:EARLIER"}, {"PAGE (2).pdf", "link:other.txt"}},
       "PAGE (3).pdf"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string dir = folder.Path() + "Printouts";
    fs::create_directories(dir);
    testing::WriteBytes(dir + "/other.txt", Bytes("OTHER"));
    for (const auto& [name, what] : c.before) {
      const std::string path = dir + "/" + name;
      if (what.rfind("file:", 0) == 0) testing::WriteBytes(path, Bytes(what.substr(5)));
      if (what.rfind("link:", 0) == 0) fs::create_symlink(what.substr(5), path);
      if (what == "dir") fs::create_directory(path);
    }
    std::map<std::string, std::string> expected = Entries(dir);
    expected[c.written] = "NEW PAGE";
    EXPECT_EQ(FirstFreeFileName(dir, PageName), dir + "/" + c.written) << c.what;
    EXPECT_EQ(WriteNewFile(dir, PageName, Bytes("NEW PAGE")), dir + "/" + c.written) << c.what;
    EXPECT_EQ(Entries(dir), expected) << c.what;
    struct stat info {};
    ASSERT_EQ(::lstat((dir + "/" + c.written).c_str(), &info), 0) << c.what;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << c.what;
  }
}

TEST(NewFile, PagesWrittenOneAfterAnotherKeepEachTheirOwnFile) {
  TempFolder folder;
  std::map<std::string, std::string> expected;
  for (int page = 1; page <= 6; ++page) {
    const std::string text = "PAGE " + std::to_string(page);
    EXPECT_EQ(WriteNewFile(folder.Path() + ".", PageName, Bytes(text)),
              folder.Path() + "./" + PageName(page));
    expected[PageName(page)] = text;
  }
  EXPECT_EQ(Entries(folder.Path()), expected);
}

// What killed writes of other pages left is cleared at the next one; the
// temporary files of other kinds of file, and names only like them, stay.
TEST(NewFile, ClearsWhatKilledWritesOfItsKindLeft) {
  TempFolder folder;
  const std::map<std::string, std::string> kept = {
      {".quorrel-tmp-History.Lst-a1B2c3", "history"},
      {".quorrel-tmp-OLD.pdf-a1B2c", "too short"},
      {"quorrel-tmp-OLD.pdf-a1B2c3", "no dot"},
  };
  for (const auto& [name, text] : kept) testing::WriteBytes(folder.Path() + name, Bytes(text));
  testing::WriteBytes(folder.Path() + ".quorrel-tmp-OLD.pdf-a1B2c3", Bytes("killed"));
  testing::WriteBytes(folder.Path() + ".quorrel-tmp-OLD (2).pdf-x9Y8z7", Bytes("killed"));
  WriteNewFile(folder.Path() + ".", PageName, Bytes("PAGE"));
  std::map<std::string, std::string> expected = kept;
  expected[PageName(1)] = "PAGE";
  EXPECT_EQ(Entries(folder.Path()), expected);
}

TEST(NewFile, AFolderWithEveryNameTakenRaisesIoErrorAndLeavesNoFile) {
  TempFolder folder;
  const std::string dir = folder.Path() + "full";
  fs::create_directories(dir);
  const auto only = [](int) { return std::string("ONLY.pdf"); };
  testing::WriteBytes(dir + "/ONLY.pdf", Bytes("KEPT"));
  try {
    WriteNewFile(dir, only, Bytes("NEW"));
    ADD_FAILURE() << "the write did not fail";
  } catch (const IoError& error) {
    EXPECT_EQ(error.ErrorNumber(), EEXIST);
    EXPECT_EQ(error.FileName(), dir + "/ONLY.pdf");
  }
  EXPECT_EQ(Entries(dir), (std::map<std::string, std::string>{{"ONLY.pdf", "KEPT"}}));
}

// A full disk, through a seccomp filter in a child process: it shows at
// write(), at fsync() with delayed allocation, or at the new name's entry.
struct FullDiskCase {
  const char* name;
  long system_call;
  uint32_t min_count;  // a write's least bytes: the sanitizers' own writes are shorter
};

class NewFileFullDiskTest : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(NewFileFullDiskTest, RaisesIoErrorNamingTheFileAndLeavesNoFile) {
  TempFolder folder;
  const std::string dir = folder.Path() + "Printouts";
  fs::create_directories(dir);
  testing::WriteBytes(dir + "/PAGE.pdf", Bytes("EARLIER"));
  const std::vector<uint8_t> page(4096, 'P');
  const ChildOutcome outcome = testing::RunWithFailingSystemCall(
      {GetParam().system_call, ENOSPC, GetParam().min_count}, [&] {
        try {
          WriteNewFile(dir, PageName, page);
          std::fprintf(stderr, "the write did not fail\n");
          return false;
        } catch (const IoError& error) {
          if (error.ErrorNumber() != ENOSPC || error.FileName() != dir + "/PAGE.pdf") {
            std::fprintf(stderr, "unexpected error: %s\n", error.what());
            return false;
          }
        }
        const std::map<std::string, std::string> left = Entries(dir);
        if (left != std::map<std::string, std::string>{{"PAGE.pdf", "EARLIER"}}) {
          for (const auto& [name, text] : left) std::fprintf(stderr, "left: %s\n", name.c_str());
          return false;
        }
        return true;
      });
  if (outcome == ChildOutcome::kUnsupported) GTEST_SKIP() << "no seccomp filters here";
  EXPECT_EQ(outcome, ChildOutcome::kPassed);
}

INSTANTIATE_TEST_SUITE_P(NoSpace, NewFileFullDiskTest,
                         ::testing::Values(FullDiskCase{"AtWrite", SYS_write, 4096},
                                           FullDiskCase{"AtFsync", SYS_fsync, 0},
                                           FullDiskCase{"AtTheMove", SYS_renameat2, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace quorrel
