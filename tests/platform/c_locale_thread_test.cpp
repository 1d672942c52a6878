#include "platform/c_locale_thread.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quorrel {
namespace {

// The work sees the "C" locale even where the process has another one (in
// C.UTF-8 a character takes up to 6 bytes, in C one), and the process's own
// is untouched.
TEST(StartInCLocale, WorkRunsUnderTheCLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale here";
  const std::size_t bytes_in_work = StartInCLocale([] { return MB_CUR_MAX; }).get();
  const std::size_t bytes_here = MB_CUR_MAX;
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(bytes_in_work, 1u);
  EXPECT_GT(bytes_here, 1u);
}

TEST(StartInCLocale, HandsOverTheResultOrTheError) {
  EXPECT_EQ(StartInCLocale([] { return std::string("loaded"); }).get(), "loaded");
  auto failing = StartInCLocale([]() -> int { throw std::runtime_error("CHART.MAP record 7"); });
  try {
    failing.get();
    FAIL() << "the error was not handed over";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "CHART.MAP record 7");
  }
}

}  // namespace
}  // namespace quorrel
