/*
 * Checks how a profile folder is chosen from two candidate strings, how the program's folders are
 * joined below it, which paths exceed the system's length limits, and which bytes are well-formed
 * UTF-8. The candidates are arguments, so no test reads or changes the environment.
 * PathLimitProblem describes a problem as text, and RefuseOverlongPath must raise an IoError
 * carrying that same text.
 */
#include "platform/profile_path.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "platform/io_error.h"
#include "platform/path_limits.h"
#include "platform/utf8_text.h"

namespace quorrel {
namespace {

TEST(UserProfilePath, PrefersUserProfileThenHome) {
  EXPECT_EQ(UserProfilePathFrom("/profiles/ann", "/home/ann"), "/profiles/ann");
  EXPECT_EQ(UserProfilePathFrom(nullptr, "/home/ann"), "/home/ann");
  // An empty first choice counts as unset, just like null; with both unset the result is an empty
  // string.
  EXPECT_EQ(UserProfilePathFrom("", "/home/ann"), "/home/ann");
  EXPECT_EQ(UserProfilePathFrom(nullptr, nullptr), "");
}

// A path cut short would name another folder; bytes that are not UTF-8 stay
// as they are.
TEST(UserProfilePath, IsTakenWholeAsItsBytes) {
  const std::string long_home = "/" + std::string(200, 'h') + "/" + std::string(200, 'i');
  EXPECT_EQ(UserProfilePathFrom(nullptr, long_home.c_str()), long_home);
  EXPECT_EQ(UserProfilePathFrom(long_home.c_str(), "/home/ann"), long_home);
  EXPECT_EQ(UserProfilePathFrom("/home/prof-\xe9", nullptr), "/home/prof-\xe9");
}

TEST(UserProfilePath, FoldersAreJoinedAsTheyStand) {
  EXPECT_EQ(HomeFolder("/home/ann"), "/home/ann/Brindlewick/Quorrel");
  EXPECT_EQ(ResourcesFolder("/home/ann"), "/home/ann/Brindlewick/Quorrel/Resources");
  // The data folder ends in a slash, unlike the others, so a file name can be appended to it
  // directly.
  EXPECT_EQ(DataFolder("/home/ann"), "/home/ann/Brindlewick/Quorrel/Data/");
  EXPECT_EQ(AnalysisProfileLockFile("/home/ann"), "/home/ann/Brindlewick/Quorrel/Quorrel32.lock");
  // An empty profile puts the folders at the root of the file system.
  EXPECT_EQ(ResourcesFolder(""), "/Brindlewick/Quorrel/Resources");
}

TEST(UserProfilePath, DataFolderIsNeverCutShort) {
  // The slash and 250 letters plus 26 joined bytes make 277, more than a single name may have but
  // well within a path.
  const std::string profile = "/" + std::string(250, 'p');
  EXPECT_EQ(DataFolder(profile), profile + "/Brindlewick/Quorrel/Data/");
}

TEST(PathLimits, NamesWhatDoesNotFit) {
  const std::string name_max(NAME_MAX, 'n');
  // With a NAME_MAX of 255 and a PATH_MAX of 4096, as on Linux, the loop stops at 3841 bytes after
  // 15 full names, and the resize adds a last name of 254 letters to reach 4095. One more letter
  // makes that name 255, still allowed, so the extended path breaks the path limit alone.
  std::string longest = "/";
  while (longest.size() + name_max.size() + 1 < PATH_MAX) longest += name_max + "/";
  longest.resize(PATH_MAX - 1, 'p');
  struct Case {
    std::string path;
    std::string problem;
  };
  const Case cases[] = {
      {"/home/ann/" + name_max + "/Data/", ""},
      {longest, ""},
      {longest + "x", "the path is " + std::to_string(PATH_MAX) +
                          " bytes long; a path may have at most " + std::to_string(PATH_MAX - 1)},
      {"/home/" + name_max + "x/Data/",
       "its name \"" + name_max + "x\" is " + std::to_string(NAME_MAX + 1) +
           " bytes long; a name may have at most " + std::to_string(NAME_MAX)},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathLimitProblem(c.path), c.problem) << c.path.size();
    if (c.problem.empty()) {
      EXPECT_NO_THROW(RefuseOverlongPath(c.path));
      continue;
    }
    try {
      RefuseOverlongPath(c.path);
      ADD_FAILURE() << "accepted a path of " << c.path.size() << " bytes";
    } catch (const IoError& error) {
      EXPECT_EQ(error.ErrorNumber(), ENAMETOOLONG);
      EXPECT_EQ(error.FileName(), c.path);
      EXPECT_EQ(error.ErrorText(), c.problem);
    }
  }
}

TEST(Utf8Text, TellsWellFormedTextFromOtherBytes) {
  // Lead and continuation bytes in the right pattern are not enough: C0 AF would decode to 2F, the
  // slash, ED A0 80 to U+D800 and F4 90 80 80 to U+110000, so the decoded ranges matter too.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"/home/ann/Quorrel32", true},
      {"/home/zo\xc3\xab/Z\xc3\xbcrich", true},                  // zoë, Zürich
      {"\xe2\x82\xac \xf0\x9f\x90\x8e \xf4\x8f\xbf\xbf", true},  // €, a horse, U+10FFFF
      {"latin1-\xe9", false},                                    // Latin-1 é
      {"cut-\xc3", false},                                       // a lead byte at the end
      {"\x80", false},                                           // a continuation byte first
      {"\xc0\xaf", false},                                       // an overlong "/"
      {"\xe0\x80\xaf", false},                                   // the same in three bytes
      {"\xed\xa0\x80", false},                                   // a surrogate
      {"\xf4\x90\x80\x80", false},                               // beyond U+10FFFF
      {"\xef\xbf\xbd", true},                                    // U+FFFD itself is a character
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(IsUtf8Text(text), valid) << text;
}

}  // namespace
}  // namespace quorrel
