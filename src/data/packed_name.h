#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorrel {

// Names are stored as 5-bit codes packed most significant bit first:
// 0 blank, 1 "'", 2 "-", 3 ".", 4 "@", 5..30 "A".."Z", 31 character 127.
// The code order equals the order of the decoded characters.
inline constexpr int kMaxPackedNameLength = 32;

// Decodes `count` characters (at most 32); bits beyond the given bytes count
// as zero, so missing bytes decode as blanks.
std::string DecodePackedName(std::span<const uint8_t> bytes, int count);

// Compares the first min(key length, count) characters of the packed name
// with `key` as texts (a shorter text that begins the other sorts first), as
// comparing DecodePackedName(bytes, count) cut to the key's length would, but
// stops at the first difference and allocates nothing: the name searches make
// dozens of such comparisons per lookup.
int ComparePackedName(std::span<const uint8_t> bytes, int count, std::string_view key);

// Packs `name` into `field` (zero-filled first): as many characters as the
// field holds, padded with blanks. Lower-case letters are stored upper-case;
// characters outside the alphabet are stored as blanks.
void EncodePackedName(std::string_view name, std::span<uint8_t> field);

// Whether every character of `name` is in the packed alphabet.
bool IsPackableName(std::string_view name);

}  // namespace quorrel
