#include "platform/sibling_program_path.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

struct SiblingCase {
  const char* own_path;
  const char* sibling;
};

// The test's name shows the own path.
void PrintTo(const SiblingCase& sibling_case, std::ostream* out) {
  *out << '"' << sibling_case.own_path << '"';
}

class SiblingProgramPathTest : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(SiblingProgramPathTest, IsTheAnalysisProgramBesideTheLauncher) {
  EXPECT_EQ(SiblingProgramPath(GetParam().own_path), GetParam().sibling);
}

INSTANTIATE_TEST_SUITE_P(
    OwnPaths, SiblingProgramPathTest,
    ::testing::Values(SiblingCase{"/home/ann/Brindlewick/Quorrel/Exec/Quorrel16",
                                  "/home/ann/Brindlewick/Quorrel/Exec/Quorrel32"},
                      SiblingCase{"/usr/bin/Quorrel16", "/usr/bin/Quorrel32"},
                      SiblingCase{"/opt/q/Quorrel16.bin", "/opt/q/Quorrel32.bin"},
                      // Only the file name counts, never a folder above it.
                      SiblingCase{"/opt/Quorrel16/Quorrel16", "/opt/Quorrel16/Quorrel32"},
                      SiblingCase{"/opt/Quorrel16/launcher", "/opt/Quorrel16/Quorrel32"},
                      SiblingCase{"/opt/Quorrel16.d/run-Quorrel16-now",
                                  "/opt/Quorrel16.d/run-Quorrel32-now"},
                      // The last "Quorrel16" of the name is the one replaced.
                      SiblingCase{"/x/Quorrel16Quorrel16", "/x/Quorrel16Quorrel32"},
                      // No "Quorrel16" at all, or in another letter case.
                      SiblingCase{"/usr/local/bin/launch", "/usr/local/bin/Quorrel32"},
                      SiblingCase{"/usr/bin/quorrel16", "/usr/bin/Quorrel32"},
                      SiblingCase{"Quorrel16", "Quorrel32"}, SiblingCase{"launch", "Quorrel32"},
                      SiblingCase{"", "Quorrel32"}));

}  // namespace
}  // namespace quorrel
