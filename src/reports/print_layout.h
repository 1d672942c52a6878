#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorrel {

// Lines per printed page from two preferred page sizes `a` and `b` (each
// limited to 32..64 and rounded down to a multiple of 4) and the number of
// rows `c` to print: a size that holds all rows when one does, otherwise
// about half of them when two pages of `b` hold them, otherwise `a`.
uint16_t FitLinesPerPage(uint16_t a, uint16_t b, uint16_t c);

// A report row as printed: the printer font has no box characters, so every
// byte above 127 prints as "-".
std::string PrintedRowText(std::string_view row);

}  // namespace quorrel
