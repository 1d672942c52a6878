/*
 * Checks how a text file is read into lines under three limits: the number of lines, the
 * characters kept of each line and the bytes read in total. The tests write small files and
 * compare the returned lines, then use a huge line and a sparse file to show that the limits hold
 * at size. A missing file yields no value, which differs from the empty list of an empty file,
 * while other problems raise an IoError.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// Binary mode keeps CR and LF as given. The stream is a temporary, so it is closed and its bytes
// are written out before the function returns; an existing file is replaced.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ReadTextFileLines, SplitsCutsAndStopsAsTold) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // read with at most 3 lines of 4 characters
  };
  // A CR right before LF belongs to the line end and does not use up the limit: in "ABCD\r\nE" the
  // fifth byte is dropped as part of the ending, not cut as text.
  const std::vector<Case> cases = {
      {"empty file", "", {}},
      {"LF and CR LF ends", "AB\nCD\r\nEF", {"AB", "CD", "EF"}},
      {"a last line feed opens no line", "AB\n", {"AB"}},
      {"empty lines count", "\n\r\nX\n", {"", "", "X"}},
      {"long lines are cut", "ABCDEFGHIJ\r\nKL\n", {"ABCD", "KL"}},
      {"CR LF after exactly the cut", "ABCD\r\nE", {"ABCD", "E"}},
      {"a CR inside a line stays", "A\rB\n", {"A\rB"}},
      {"lines beyond the count are not read", "1\n2\n3\n4\n5\n", {"1", "2", "3"}},
  };
  TempFolder folder;
  const std::string path = folder.Path() + "t.txt";
  for (const Case& c : cases) {
    WriteText(path, c.text);
    EXPECT_EQ(ReadTextFileLines(path, 3, 4, 100), c.lines) << c.what;
  }
}

TEST(ReadTextFileLines, AHugeLineIsSkippedNotHeld) {
  TempFolder folder;
  const std::string path = folder.Path() + "t.txt";
  // The file has 3,000,006 bytes, below the bound of 4,000,000, so the line after the huge one is
  // still reached.
  WriteText(path, std::string(3'000'000, 'x') + "\nNEXT\n");
  EXPECT_EQ(ReadTextFileLines(path, 30, 31, 4'000'000),
            (std::vector<std::string>{std::string(31, 'x'), "NEXT"}));
}

TEST(ReadTextFileLines, NothingBeyondTheByteBoundIsRead) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t bound;
    std::vector<std::string> lines;  // read with at most 3 lines of 4 characters
  };
  // The bound counts bytes of the file, line ends and cut tails included. In "AB\nCDEF\n" a bound
  // of 4 covers A, B, the line feed and C, so the second line is just "C"; a CR left last by the
  // bound is still dropped.
  const std::vector<Case> cases = {
      {"a bound of nothing reads nothing", "AB\n", 0, {}},
      {"the bound right after a line feed", "AB\nCD\n", 3, {"AB"}},
      {"a line the bound cuts ends there", "AB\nCDEF\n", 4, {"AB", "C"}},
      {"a bound between CR and LF", "AB\r\nCD\n", 3, {"AB"}},
      {"a long line's tail counts against the bound", "ABCDEFGH\nX\n", 8, {"ABCD"}},
      {"a bound beyond the end changes nothing", "AB\nCD", 1000, {"AB", "CD"}},
  };
  TempFolder folder;
  const std::string path = folder.Path() + "t.txt";
  for (const Case& c : cases) {
    WriteText(path, c.text);
    EXPECT_EQ(ReadTextFileLines(path, 3, 4, c.bound), c.lines) << c.what;
  }
}

// One line of 20 GB without a line end (a sparse file costs no disk): the
// read ends at the bound instead of walking the file.
TEST(ReadTextFileLines, AHugeFileIsReadOnlyToTheBound) {
  TempFolder folder;
  const std::string path = folder.Path() + "t.txt";
  WriteText(path, "FIRST\r\n");
  testing::TruncateFile(path, std::size_t{20} << 30);
  EXPECT_EQ(ReadTextFileLines(path, 30, 31, 64 * 1024),
            (std::vector<std::string>{"FIRST", std::string(31, '\0')}));
}

TEST(ReadTextFileLines, MissingFileOrFolderIsNothingOtherProblemsRaise) {
  TempFolder folder;
  WriteText(folder.Path() + "plain", "x");
  EXPECT_FALSE(ReadTextFileLines(folder.Path() + "absent.txt", 30, 31, 1024));
  // A plain file stands where a folder is needed, so the system reports a different error than for
  // an absent file, yet both count as nothing there.
  EXPECT_FALSE(ReadTextFileLines(folder.Path() + "plain/History.Lst", 30, 31, 1024));
  EXPECT_THROW((void)ReadTextFileLines(folder.Path(), 30, 31, 1024), IoError);  // a folder
}

}  // namespace
}  // namespace quorrel
