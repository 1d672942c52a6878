#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

#include "data/day_number.h"

namespace quorrel {

// A horse's place in one race of a day: bits 0-4 finish position (1-31),
// bits 5-8 race number (1-15), bits 9-15 the 7-bit track code rotated left by
// one place (track bits 0-5 in bits 10-15, track bit 6 in bit 9).
using RaceWord = uint16_t;

struct RaceWordParts {
  int track;
  int race_number;
  int finish_position;
  bool operator==(const RaceWordParts&) const = default;
};

// The 7-bit rotation right by one place that turns bits 9-15 of a race word
// into the track code.
constexpr int DecodeTrackBits(int x) {
  x &= 0x7F;
  return (x >> 1) | ((x & 1) << 6);
}
// Its inverse: the 7 bits to store in bits 9-15 for a track code.
int EncodeTrackBits(int track);
RaceWordParts DecodeRaceWord(RaceWord w);
RaceWord MakeRaceWord(int track, int race_number, int finish_position);

// Race number right-aligned in 2, track abbreviation, finish position
// left-aligned in 2: 7 characters.
std::string FormatRaceRef(RaceWord w);

inline constexpr RaceWord kFinishBitsMask = 0x001F;

// Day number then race word, both big-endian: comparing the four bytes in
// order compares by day, track, race and finish position.
struct RaceKey {
  std::array<uint8_t, 4> bytes{0xFF, 0xFF, 0xFF, 0xFF};

  static RaceKey Make(DayNumber day, RaceWord word);
  static RaceKey FromBytes(const uint8_t* p) { return {{p[0], p[1], p[2], p[3]}}; }
  static RaceKey None() { return {}; }

  DayNumber Day() const { return static_cast<DayNumber>((bytes[0] << 8) | bytes[1]); }
  RaceWord Word() const { return static_cast<RaceWord>((bytes[2] << 8) | bytes[3]); }
  // A key whose day is FF FF stands for no race.
  bool IsNone() const { return bytes[0] == 0xFF && bytes[1] == 0xFF; }
  int FinishBits() const { return bytes[3] & kFinishBitsMask; }
  RaceKey WithoutFinishBits() const;
  uint32_t Value() const;  // the four bytes as one big-endian number

  auto operator<=>(const RaceKey&) const = default;
};

}  // namespace quorrel
