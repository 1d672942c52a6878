#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// `s` padded with blanks on the right, then cut, to exactly n characters.
std::string FitWidth(std::string_view s, std::size_t n);
// a-z to A-Z (and A-Z to a-z); every other byte unchanged.
std::string UpperCaseText(std::string_view s);
std::string LowerCaseText(std::string_view s);
// `s` without the blanks at its end (a text of blanks gives the empty text).
std::string TrimTrailingBlanks(std::string_view s);
// "-" for a negative value, "+" otherwise.
char SignChar(int v);

}  // namespace quorrel
