/*
 * Pins down the packed name format, in which each character is a 5-bit code and codes follow one
 * another from the high bit of the first byte. Known bytes fix the layout, filler and short fields
 * fix the edge cases, and a round trip covers the 32 codes. The comparison test then holds
 * ComparePackedName to the result of decoding the field and comparing text.
 */
#include "data/packed_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorrel {
namespace {

std::vector<uint8_t> Pack(const std::string& name, std::size_t bytes) {
  std::vector<uint8_t> field(bytes);
  EncodePackedName(name, field);
  return field;
}

TEST(PackedName, KnownBytes) {
  // A is 5, B is 6 and blank is 0: 00101 00110 00000 and one spare bit make 0x29 0x80.
  EXPECT_EQ(Pack("AB ", 2), (std::vector<uint8_t>{0x29, 0x80}));
  EXPECT_EQ(Pack("ZIP", 2), (std::vector<uint8_t>{0xF3, 0x68}));
  const std::vector<uint8_t> zip = {0xF3, 0x68};
  EXPECT_EQ(DecodePackedName(zip, 3), "ZIP");
}

TEST(PackedName, FillerFieldsDecodeToBlanksOr127) {
  const std::vector<uint8_t> zeros(16, 0x00), ones(16, 0xFF);
  EXPECT_EQ(DecodePackedName(zeros, 24), std::string(24, ' '));
  // Five set bits are code 31, which decodes to 0x7F.
  EXPECT_EQ(DecodePackedName(ones, 24), std::string(24, '\x7F'));
}

TEST(PackedName, MissingBytesDecodeAsBlanksAndCountIsCapped) {
  std::vector<uint8_t> field = Pack("AB", 16);
  EXPECT_EQ(DecodePackedName(field, 24), "AB" + std::string(22, ' '));
  EXPECT_EQ(DecodePackedName(field, 20), "AB" + std::string(18, ' '));
  const std::vector<uint8_t> two = {0x29, 0x80};
  // Two bytes hold three whole codes, here A, B and blank; the other seven characters are filled
  // in as blanks.
  EXPECT_EQ(DecodePackedName(two, 10), "AB        ");
  // A request for 40 characters is cut to 32.
  EXPECT_EQ(DecodePackedName(two, 40).size(), 32u);
  EXPECT_EQ(DecodePackedName(two, 0), "");
}

TEST(PackedName, EveryCharacterRoundTripsInCodeOrder) {
  const std::string alphabet = std::string(" '-.@ABCDEFGHIJKLMNOPQRSTUVWXYZ") + '\x7F';
  const std::vector<uint8_t> packed = Pack(alphabet, 20);
  EXPECT_EQ(DecodePackedName(packed, 32), alphabet);
  // Codes rise in the same order as the characters, so packed fields sort as their text does.
  EXPECT_TRUE(std::is_sorted(alphabet.begin(), alphabet.end()));
  EXPECT_EQ(DecodePackedName(Pack("o'brien", 20), 7), "O'BRIEN");
  EXPECT_FALSE(IsPackableName("NO#1"));
}

TEST(PackedName, CompareAgreesWithComparingDecodedText) {
  const std::vector<uint8_t> field = Pack("SEA BISCUIT", 16);
  const std::string decoded = DecodePackedName(field, 24);
  const std::string keys[] = {"SEA",
                              "SEA BISCUIT",
                              "SEA BISCUIT" + std::string(13, ' '),
                              "SEA BISCUIT" + std::string(14, ' '),
                              "SEB",
                              "SE",
                              "",
                              "A",
                              "Z",
                              "SEA BISCUIS",
                              "SEA BISCUIU" + std::string(20, ' ')};
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const std::string& key : keys) {
    // The field is cut to the key's length, so SEA compares equal to SEA BISCUIT. A 25-character
    // key meets only 24 characters and therefore compares as greater, even when those 24 agree.
    const std::string prefix = decoded.substr(0, std::min<std::size_t>(key.size(), 24));
    EXPECT_EQ(sign(ComparePackedName(field, 24, key)), sign(prefix.compare(key)))
        << '"' << key << '"';
  }
}

}  // namespace
}  // namespace quorrel
