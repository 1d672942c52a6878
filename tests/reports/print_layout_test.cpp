#include "reports/print_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace quorrel {
namespace {

struct FitCase {
  uint16_t a, b, c, lines;
};

TEST(FitLinesPerPageTest, EveryStepOfTheRule) {
  // clang-format off
  const FitCase cases[] = {
      // a holds every row; sizes are limited to 32..64 and rounded down to 4
      {64, 64, 60, 64}, {200, 65535, 60, 64}, {50, 50, 40, 48}, {10, 0, 20, 32}, {0, 0, 0, 32},
      // b below a lowers a to b
      {64, 40, 38, 40}, {64, 40, 60, 40},
      // b holds every row: c rounded up to a multiple of 4
      {32, 64, 33, 36}, {32, 64, 45, 48}, {32, 64, 64, 64},
      // two pages of b hold them: about half of c, but at least a
      {48, 48, 60, 48}, {32, 64, 100, 52}, {32, 40, 65, 36}, {32, 48, 96, 48},
      // more than two pages of b: a
      {40, 48, 97, 40}, {32, 64, 129, 32}, {48, 48, 65535, 48},
  };
  // clang-format on
  for (const FitCase& t : cases) {
    EXPECT_EQ(FitLinesPerPage(t.a, t.b, t.c), t.lines) << t.a << ", " << t.b << ", " << t.c;
  }
}

TEST(PrintedRowTextTest, BytesAbove127PrintAsHyphens) {
  EXPECT_EQ(PrintedRowText("\xC9\xCD\xCD\xBB Sar \xB3 7\x7F"), "---- Sar - 7\x7F");
  EXPECT_EQ(PrintedRowText(std::string("a\0b\x80\xFF", 5)), std::string("a\0b--", 5));
  EXPECT_EQ(PrintedRowText(""), "");
}

}  // namespace
}  // namespace quorrel
