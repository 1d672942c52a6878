/*
 * Chooses the number of lines per printed page and prepares row text for a printer without box
 * characters.
 */
#include "reports/print_layout.h"

#include <algorithm>

namespace quorrel {
namespace {

uint16_t RoundDownTo4(uint16_t n) { return static_cast<uint16_t>(n & ~3u); }
uint16_t RoundUpTo4(uint16_t n) { return RoundDownTo4(static_cast<uint16_t>(n + 3u)); }

uint16_t PreferredLines(uint16_t n) { return RoundDownTo4(std::clamp<uint16_t>(n, 32, 64)); }

}  // namespace

uint16_t FitLinesPerPage(uint16_t a, uint16_t b, uint16_t c) {
  const uint16_t b_lines = PreferredLines(b);
  const uint16_t a_lines = std::min(PreferredLines(a), b_lines);
  if (a_lines >= c) return a_lines;
  if (b_lines >= c) return RoundUpTo4(c);
  if (c <= 2u * b_lines) {
    // Half the rows, rounded up to a multiple of 4 so that two pages hold them: 100 rows with a =
    // 32 and b = 64 give 100 / 2 + 3 = 53, hence 52 lines.
    uint16_t t = RoundDownTo4(static_cast<uint16_t>(RoundUpTo4(c) / 2u + 3u));
    if (a_lines > t) t = a_lines;
    if (b_lines < t) t = b_lines;
    return t;
  }
  return a_lines;
}

std::string PrintedRowText(std::string_view row) {
  std::string line(row);
  for (char& ch : line)
    if (static_cast<unsigned char>(ch) > 127) ch = '-';
  return line;
}

}  // namespace quorrel
