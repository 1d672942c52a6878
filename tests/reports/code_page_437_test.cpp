/*
 * Checks the conversion of code page 437 bytes to UTF-8, first against glyphs written out by hand,
 * then over all 256 byte values. The sweep judges its results with a small UTF-8 checker of its
 * own, so it also covers bytes that have no expected glyph here.
 */
#include "reports/code_page_437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorrel {
namespace {

// The count constructor keeps Byte(0) one byte long; a C string would end at the zero.
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(Cp437ToUtf8Test, BoxCharactersOfTheReports) {
  const std::pair<int, const char*> boxes[] = {
      {0xB3, "│"}, {0xB4, "┤"}, {0xBA, "║"}, {0xBB, "╗"}, {0xBC, "╝"}, {0xBF, "┐"},
      {0xC0, "└"}, {0xC1, "┴"}, {0xC2, "┬"}, {0xC3, "├"}, {0xC4, "─"}, {0xC8, "╚"},
      {0xC9, "╔"}, {0xCD, "═"}, {0xD9, "┘"}, {0xDA, "┌"},
  };
  for (const auto& [byte, glyph] : boxes) EXPECT_EQ(Cp437ToUtf8(Byte(byte)), glyph) << byte;
}

TEST(Cp437ToUtf8Test, OtherCharactersOfTheFont) {
  EXPECT_EQ(Cp437ToUtf8(Byte(0x7F)), "⌂");
  EXPECT_EQ(Cp437ToUtf8(Byte(0x01)), "☺");
  EXPECT_EQ(Cp437ToUtf8(Byte(0x1F)), "▼");
  EXPECT_EQ(Cp437ToUtf8(Byte(0x80)), "Ç");
  EXPECT_EQ(Cp437ToUtf8(Byte(0xE1)), "ß");
  EXPECT_EQ(Cp437ToUtf8(Byte(0xFE)), "■");
  EXPECT_EQ(Cp437ToUtf8(Byte(0xFF)), "\u00A0");
}

TEST(Cp437ToUtf8Test, PrintableAsciiIsUnchanged) {
  std::string ascii;
  for (int b = 0x20; b <= 0x7E; ++b) ascii += static_cast<char>(b);
  EXPECT_EQ(Cp437ToUtf8(ascii), ascii);
  // The space after \xBB also ends the hex escape, which would otherwise take in the digits of 18.
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB 18Sep17"), "╔═╗ 18Sep17");
  EXPECT_EQ(Cp437ToUtf8(""), "");
}

// The number of bytes of the well-formed UTF-8 sequence that makes up all of
// `s`, or 0.
std::size_t SingleCharacterLength(const std::string& s) {
  if (s.empty()) return 0;
  const auto lead = static_cast<unsigned char>(s[0]);
  // 80 to BF are continuation bytes and C0 and C1 could only start overlong forms, so they give 0.
  // Four-byte leads give 0 too, as this code page needs three bytes at most.
  const std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                                                           : 0;
  // Rejects a second character or a cut-off one, and keeps s[k] below in range.
  if (length != s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return 0;
  if (length == 3 && lead == 0xE0 && static_cast<unsigned char>(s[1]) < 0xA0) return 0;  // overlong
  if (length == 3 && lead == 0xED && static_cast<unsigned char>(s[1]) >= 0xA0)
    return 0;  // surrogate
  return length;
}

TEST(Cp437ToUtf8Test, EveryByteIsADistinctWellFormedCharacter) {
  std::set<std::string> seen;
  for (int b = 0; b < 256; ++b) {
    const std::string text = Cp437ToUtf8(Byte(b));
    EXPECT_NE(SingleCharacterLength(text), 0u) << b;
    seen.insert(text);
  }
  // A set drops duplicates, so 256 entries mean that no two bytes share a character.
  EXPECT_EQ(seen.size(), 256u);
}

}  // namespace
}  // namespace quorrel
