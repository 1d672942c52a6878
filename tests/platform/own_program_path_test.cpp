/*
 * Checks that the running program finds itself by an absolute path to a regular file, which holds
 * only while the test binary is named platform_tests, and that machine names are sorted into
 * 64-bit and others, the empty name among the others.
 */
#include "platform/own_program_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/running_on_64_bit.h"

namespace quorrel {
namespace {

TEST(OwnProgramPath, IsTheFullPathOfThisProgram) {
  const std::string path = OwnProgramPath();
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(std::filesystem::path(path).filename(), "platform_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST(RunningOn64BitWindows, FollowsTheMachine) {
  for (const char* machine : {"x86_64", "aarch64", "ppc64le", "s390x", "riscv64"})
    EXPECT_TRUE(Is64BitMachine(machine)) << machine;
  for (const char* machine : {"i686", "i386", "armv7l", "ppc", "mips", ""})
    EXPECT_FALSE(Is64BitMachine(machine)) << machine;
}

}  // namespace
}  // namespace quorrel
