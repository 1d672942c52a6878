#pragma once

#include <string_view>

namespace quorrel {

// The characters a horse name may be typed with in the name entry, after
// a-z became A-Z. The GUI's entry and the command-line tool filter alike.
inline constexpr std::string_view kNameEntryAlphabet = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ-. '";
// The name entry holds at most this many characters.
inline constexpr std::size_t kNameEntryLength = 24;

constexpr bool IsNameEntryCharacter(char c) {
  return kNameEntryAlphabet.find(c) != std::string_view::npos;
}

}  // namespace quorrel
