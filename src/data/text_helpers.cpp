#include "data/text_helpers.h"

namespace quorrel {

std::string FitWidth(std::string_view s, std::size_t n) {
  std::string text(s.substr(0, n));
  text.resize(n, ' ');
  return text;
}

std::string UpperCaseText(std::string_view s) {
  std::string text(s);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string LowerCaseText(std::string_view s) {
  std::string text(s);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string RepeatChar(std::size_t n, char c) { return std::string(n, c); }

char SignChar(int v) { return v < 0 ? '-' : '+'; }

}  // namespace quorrel
