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

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ReadTextFileLines, SplitsCutsAndStopsAsTold) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // read with at most 3 lines of 4 characters
  };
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
    EXPECT_EQ(ReadTextFileLines(path, 3, 4), c.lines) << c.what;
  }
}

TEST(ReadTextFileLines, AHugeLineIsSkippedNotHeld) {
  TempFolder folder;
  const std::string path = folder.Path() + "t.txt";
  WriteText(path, std::string(3'000'000, 'x') + "\nNEXT\n");
  EXPECT_EQ(ReadTextFileLines(path, 30, 31),
            (std::vector<std::string>{std::string(31, 'x'), "NEXT"}));
}

TEST(ReadTextFileLines, MissingFileOrFolderIsNothingOtherProblemsRaise) {
  TempFolder folder;
  WriteText(folder.Path() + "plain", "x");
  EXPECT_FALSE(ReadTextFileLines(folder.Path() + "absent.txt", 30, 31));
  EXPECT_FALSE(ReadTextFileLines(folder.Path() + "plain/History.Lst", 30, 31));
  EXPECT_THROW((void)ReadTextFileLines(folder.Path(), 30, 31), IoError);  // a folder
}

}  // namespace
}  // namespace quorrel
