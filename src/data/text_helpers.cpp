/*
 * Small text helpers that take a view and return a new string, so the caller's text stays as it
 * was; changes of case touch ASCII letters only.
 */
#include "data/text_helpers.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace quorrel {

std::string FitWidth(std::string_view s, std::size_t n) {
  // The cut comes first, then the padding: "Bel" with n = 5 becomes "Bel" and two blanks.
  std::string text(s.substr(0, n));
  text.resize(n, ' ');
  return text;
}

std::string UpperCaseText(std::string_view s) {
  std::string text(s);
  std::transform(text.begin(), text.end(), text.begin(), AsciiUpper);
  return text;
}

std::string LowerCaseText(std::string_view s) {
  std::string text(s);
  std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
  return text;
}

std::string TrimTrailingBlanks(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

char SignChar(int v) { return v < 0 ? '-' : '+'; }

}  // namespace quorrel
