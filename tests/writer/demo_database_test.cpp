#include "writer/demo_database.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(DemoDatabase, ParsesItsSizes) {
  DemoSize size = DemoSize::kSmall;
  EXPECT_TRUE(ParseDemoSize("max", size));
  EXPECT_EQ(size, DemoSize::kMax);
  EXPECT_FALSE(ParseDemoSize("huge", size));
}

}  // namespace
}  // namespace quorrel
