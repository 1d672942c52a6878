/*
 * Translates names between text and 5-bit codes packed across byte boundaries, and compares packed
 * names with a text key. Decoding and comparing both fetch codes through CodeAt and turn them into
 * characters with CodeToChar; encoding and the alphabet test share CharToCode, the reverse
 * mapping.
 */
#include "data/packed_name.h"

#include <algorithm>
#include <cstring>

#include "platform/ascii_case.h"

namespace quorrel {
namespace {

constexpr char kLowCodes[5] = {' ', '\'', '-', '.', '@'};

char CodeToChar(int k) {
  if (k == 31) return static_cast<char>(127);
  if (k >= 5) return static_cast<char>(k - 4 + 64);
  return kLowCodes[k];
}

// Folds case first, so lower-case letters get codes too; -1 means outside the alphabet.
int CharToCode(char c) {
  c = AsciiUpper(c);
  if (c >= 'A' && c <= 'Z') return c - 64 + 4;
  if (c == 127) return 31;
  const char* low = static_cast<const char*>(std::memchr(kLowCodes, c, sizeof kLowCodes));
  return low == nullptr ? -1 : static_cast<int>(low - kLowCodes);
}

// The code of character i: bits 5i .. 5i+4, the top bit of byte 0 first.
int CodeAt(std::span<const uint8_t> bytes, int i) {
  const auto bit = static_cast<std::size_t>(5 * i);
  const std::size_t byte = bit / 8;
  const unsigned high = byte < bytes.size() ? bytes[byte] : 0u;
  const unsigned low = byte + 1 < bytes.size() ? bytes[byte + 1] : 0u;
  // A code starts at most 7 bits into its byte and so fits the 16-bit window. Character 3 starts
  // at bit 15: the shift is 11 - 7 = 4, taking one bit from byte 1 and four from byte 2.
  return static_cast<int>((((high << 8) | low) >> (11 - bit % 8)) & 31u);
}

}  // namespace

// `key` must already be in upper case, since nothing is folded here.
int ComparePackedName(std::span<const uint8_t> bytes, int count, std::string_view key) {
  count = std::clamp(count, 0, kMaxPackedNameLength);
  const int compared = std::min(count, static_cast<int>(key.size()));
  for (int i = 0; i < compared; ++i) {
    const auto stored = static_cast<unsigned char>(CodeToChar(CodeAt(bytes, i)));
    const auto wanted = static_cast<unsigned char>(key[static_cast<std::size_t>(i)]);
    if (stored != wanted) return stored < wanted ? -1 : 1;
  }
  // A key that is used up counts as equal even if the stored name goes on, which makes the
  // searches match by prefix.
  return compared < static_cast<int>(key.size()) ? -1 : 0;
}

std::string DecodePackedName(std::span<const uint8_t> bytes, int count) {
  count = std::clamp(count, 0, kMaxPackedNameLength);
  std::string name(static_cast<std::size_t>(count), ' ');
  for (int i = 0; i < count; ++i) name[static_cast<std::size_t>(i)] = CodeToChar(CodeAt(bytes, i));
  return name;
}

void EncodePackedName(std::string_view name, std::span<uint8_t> field) {
  std::fill(field.begin(), field.end(), uint8_t{0});
  // A 16-byte field holds 25 characters; a 30-byte one could hold 48 but stops at 32.
  const std::size_t capacity = std::min<std::size_t>(field.size() * 8 / 5, kMaxPackedNameLength);
  for (std::size_t i = 0; i < std::min(capacity, name.size()); ++i) {
    const int code = std::max(CharToCode(name[i]), 0);
    for (int k = 0; k < 5; ++k) {
      // "A" is code 5, binary 00101, so as first character it sets bits 2 and 4 and makes byte 0
      // 0x28.
      if ((code >> (4 - k)) & 1) {
        const std::size_t b = 5 * i + static_cast<std::size_t>(k);
        field[b / 8] = static_cast<uint8_t>(field[b / 8] | (0x80 >> (b % 8)));
      }
    }
  }
}

bool IsPackableName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return CharToCode(c) >= 0; });
}

}  // namespace quorrel
