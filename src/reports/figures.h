#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorrel {

// The figure scales and the small number texts of the reports. Integer
// division truncates toward zero.

// (x + 80) div 4, limited to 0..60.
int Scale60(int x);
// 120 - ((x + 80) div 2 limited to 0..120).
int InvertedScale120(int x);
// 240 - (x + 80 limited to 0..240).
int InvertedScale240(int x);
// n in decimal, a single character getting a leading "0".
std::string TwoDigitText(int n);
// n in decimal, right-aligned in 3 characters.
std::string ThreeDigitText(int n);
// Beaten quarters above 240 mean the margin was not recorded.
inline constexpr int kLastRecordedQuarters = 240;
constexpr bool MarginRecorded(uint8_t beaten_quarters) {
  return beaten_quarters <= kLastRecordedQuarters;
}
// The quarters a winner won by: its second's beaten quarters, or 240 (60
// lengths) when the second's margin was not recorded.
constexpr int WinningQuarters(uint8_t second_beaten_quarters) {
  return MarginRecorded(second_beaten_quarters) ? second_beaten_quarters : kLastRecordedQuarters;
}
// Lengths and quarters behind, "LL.Q" (4 characters), or "  - " when not recorded.
std::string MarginText(uint8_t beaten_quarters);
// The 4-character race type of a race's conditions: MSW, M25, C25, A2, S1, H ...
std::string RaceTypeText(const std::array<uint8_t, 8>& block);
// The race time "m:ss.hh" (7 characters), a blank in place of a minute digit of 0.
std::string FinalTimeText(uint16_t hundredths);
// A number right-aligned in `width` characters.
std::string RightAligned(long n, std::size_t width);
// A distance in yards as tenths of a furlong, rounded half up.
int FurlongTenths(uint16_t yards);
// A distance in yards as furlongs with one decimal, right-aligned in 4 characters.
std::string FurlongsText(uint16_t yards);

}  // namespace quorrel
