#pragma once

#include <algorithm>
#include <compare>
#include <string_view>

namespace quorrel {

// Letter case of the data files' single-byte texts: only a-z and A-Z change
// case; every other byte, including 0x80 to 0xFF, stays as it is whatever
// the locale says.
constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// Orders texts as their upper-case forms compare, byte by byte unsigned.
constexpr std::strong_ordering CompareIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare_three_way(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(AsciiUpper(x)) <=>
               static_cast<unsigned char>(AsciiUpper(y));
      });
}

constexpr bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace quorrel
