#include "platform/profile_path.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(UserProfilePath, PrefersUserProfileThenHome) {
  EXPECT_EQ(UserProfilePathFrom("/profiles/ann", "/home/ann"), "/profiles/ann");
  EXPECT_EQ(UserProfilePathFrom(nullptr, "/home/ann"), "/home/ann");
  EXPECT_EQ(UserProfilePathFrom("", "/home/ann"), "/home/ann");
  EXPECT_EQ(UserProfilePathFrom(nullptr, nullptr), "");
}

TEST(UserProfilePath, CutsLongValuesTo255Characters) {
  const std::string long_home = "/" + std::string(300, 'h');
  EXPECT_EQ(UserProfilePathFrom(nullptr, long_home.c_str()), long_home.substr(0, 255));
}

TEST(UserProfilePath, FoldersAreJoinedAsTheyStand) {
  EXPECT_EQ(HomeFolder("/home/ann"), "/home/ann/Brindlewick/Quorrel");
  EXPECT_EQ(ResourcesFolder("/home/ann"), "/home/ann/Brindlewick/Quorrel/Resources");
  EXPECT_EQ(DataFolder("/home/ann"), "/home/ann/Brindlewick/Quorrel/Data/");
  EXPECT_EQ(AnalysisProfileLockFile("/home/ann"), "/home/ann/Brindlewick/Quorrel/Quorrel32.lock");
  // An empty profile puts the folders at the root of the file system.
  EXPECT_EQ(ResourcesFolder(""), "/Brindlewick/Quorrel/Resources");
}

TEST(UserProfilePath, DataFolderIsNeverCutShort) {
  const std::string profile = "/" + std::string(250, 'p');
  EXPECT_EQ(DataFolder(profile), profile + "/Brindlewick/Quorrel/Data/");
}

}  // namespace
}  // namespace quorrel
