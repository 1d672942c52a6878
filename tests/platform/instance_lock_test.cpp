#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/io_error.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

// The locks of these tests live in a runtime folder of their own.
class InstanceLockTest : public ::testing::Test {
 protected:
  InstanceLockTest() {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old != nullptr) saved_ = old;
    ::setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
  }
  ~InstanceLockTest() override {
    if (saved_) {
      ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }
  testing::TempFolder runtime_;
  std::optional<std::string> saved_;
};

TEST_F(InstanceLockTest, OneHolderAtATimeUntilItEnds) {
  std::optional<InstanceLock> first = InstanceLock::TryAcquire("!Quorrel32@@@");
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(InstanceLock::TryAcquire("!Quorrel32@@@").has_value());
  EXPECT_TRUE(InstanceLock::TryAcquire("!Quorrel@@@").has_value());  // another name, another lock
  first.reset();
  EXPECT_TRUE(InstanceLock::TryAcquire("!Quorrel32@@@").has_value());
}

TEST_F(InstanceLockTest, ATimedAcquireWaitsForTheRelease) {
  std::optional<InstanceLock> holder = InstanceLock::TryAcquire("!Quorrel@@@");
  ASSERT_TRUE(holder.has_value());
  std::thread release([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    holder.reset();
  });
  EXPECT_TRUE(InstanceLock::TryAcquire("!Quorrel@@@", 5000).has_value());
  release.join();
}

TEST_F(InstanceLockTest, NamesStayInsideTheFolderAndLinksAreNotFollowed) {
  EXPECT_EQ(InstanceLock::LockFilePath("../a/b"), runtime_.Path() + "%2E.%2Fa%2Fb.lock");
  const std::string path = InstanceLock::LockFilePath("!Quorrel32@@@");
  EXPECT_EQ(path, runtime_.Path() + "!Quorrel32@@@.lock");
  std::filesystem::create_symlink(runtime_.Path() + "elsewhere", path);
  EXPECT_THROW(InstanceLock::TryAcquire("!Quorrel32@@@"), IoError);
  EXPECT_FALSE(std::filesystem::exists(runtime_.Path() + "elsewhere"));
}

// The mark tells a launcher whether a copy runs without taking the lock
// from a start that tries for it at that moment.
TEST_F(InstanceLockTest, TheMarkTellsWhetherTheLockIsHeldWithoutTakingIt) {
  EXPECT_FALSE(InstanceLock::IsHeld("!Quorrel32@@@"));  // nothing there yet
  std::optional<InstanceLock> holder = InstanceLock::TryAcquire("!Quorrel32@@@");
  ASSERT_TRUE(holder.has_value());
  EXPECT_TRUE(InstanceLock::IsHeld("!Quorrel32@@@"));
  EXPECT_FALSE(InstanceLock::IsHeld("!Quorrel@@@"));
  holder.reset();
  EXPECT_FALSE(InstanceLock::IsHeld("!Quorrel32@@@"));  // the files stay, the holder is gone
  EXPECT_FALSE(InstanceLock::IsHeld("!Quorrel32@@@"));
  EXPECT_TRUE(InstanceLock::TryAcquire("!Quorrel32@@@").has_value());  // asking took nothing
  // A link in the mark's place is not followed, and tells of no holder.
  std::filesystem::create_symlink(runtime_.Path() + "elsewhere",
                                  InstanceLock::MarkFilePath("!Quorrel@@@"));
  EXPECT_FALSE(InstanceLock::IsHeld("!Quorrel@@@"));
}

// A lock of its own path, as the profile's: one holder, mode 0600, no link
// followed, and the note its holder leaves for a later start.
TEST_F(InstanceLockTest, ALockFileOfItsOwnKeepsTheHoldersNote) {
  const std::string path = runtime_.Path() + "Quorrel32.lock";
  std::optional<InstanceLock> first = InstanceLock::TryAcquireFile(path);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_FALSE(InstanceLock::TryAcquireFile(path).has_value());
  EXPECT_EQ(InstanceLock::ReadNote(path), "");
  first->WriteNote("/run/user/1000/a longer note\n");
  first->WriteNote("/run/b.socket\n");  // in place of the one before
  EXPECT_EQ(InstanceLock::ReadNote(path), "/run/b.socket\n");
  first->WriteNote("/run/b.socket\n");  // the same again
  EXPECT_EQ(InstanceLock::ReadNote(path), "/run/b.socket\n");
  first->WriteNote("/run/user/1000/c.socket\n");  // longer than the one before
  EXPECT_EQ(InstanceLock::ReadNote(path), "/run/user/1000/c.socket\n");
  first.reset();
  EXPECT_TRUE(InstanceLock::TryAcquireFile(path).has_value());

  const std::string link = runtime_.Path() + "link.lock";
  std::filesystem::create_symlink(path, link);
  EXPECT_THROW(InstanceLock::TryAcquireFile(link), IoError);
  EXPECT_EQ(InstanceLock::ReadNote(link), "");
  EXPECT_THROW(InstanceLock::TryAcquireFile(runtime_.Path() + "missing/Quorrel32.lock"), IoError);
  EXPECT_EQ(InstanceLock::ReadNote(runtime_.Path() + "missing/Quorrel32.lock"), "");
}

}  // namespace
}  // namespace quorrel
