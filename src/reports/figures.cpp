/*
 * Turns stored race values into bounded scales and short report texts, using integer arithmetic
 * throughout so that each rounding is exact.
 */
#include "reports/figures.h"

#include <algorithm>
#include <cstdio>

#include "data/endian.h"
#include "data/text_helpers.h"

namespace quorrel {

// Reaches its limits at x = -80 and x = 160.
int Scale60(int x) { return std::clamp((x + 80) / 4, 0, 60); }

// Inverted, so a higher x gives a smaller result: 0 gives 120 - 40 = 80.
int InvertedScale120(int x) { return 120 - std::clamp((x + 80) / 2, 0, 120); }

int InvertedScale240(int x) { return 240 - std::clamp(x + 80, 0, 240); }

std::string TwoDigitText(int n) {
  std::string text = std::to_string(n);
  return text.size() == 1 ? "0" + text : text;
}

std::string RightAligned(long n, std::size_t width) {
  std::string text = std::to_string(n);
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string ThreeDigitText(int n) { return RightAligned(n, 3); }

std::string MarginText(uint8_t q) {
  if (!MarginRecorded(q)) return "  - ";
  // The digit after the point counts quarters, not tenths: 14 gives " 3.2".
  return RightAligned(q / 4, 2) + "." + std::to_string(q % 4);
}

std::string RaceTypeText(const std::array<uint8_t, 8>& block) {
  const uint8_t b = block[0];
  // Bytes 2 and 3 hold the number in quarters: 100 gives "25".
  const std::string v = std::to_string(LoadLittle16(&block[2]) / 4);
  const int digit = (b >> 5) & 7;
  std::string text;
  // The order of the tests decides: bit 0 wins over bit 1, and bits 3-4 count only when both are
  // clear. For example, 0x48 has 1 in bits 3-4 and 2 in the top three, giving "A2".
  if (b & 0x01) {
    text = (b & 0xF8) ? "MSW" : "M" + v;
  } else if (b & 0x02) {
    text = "H" + v;
  } else {
    switch ((b >> 3) & 3) {
      case 1:
        text = digit != 0 ? "A" + std::to_string(digit) : "A";
        break;
      case 2:
        text = "H";
        break;
      case 3:
        text = digit != 0 ? "S" + std::to_string(digit) : "S";
        break;
      default:
        text = "C" + v;
        break;
    }
  }
  return FitWidth(text, 4);
}

std::string FinalTimeText(uint16_t t) {
  const int minutes = t / 6000;
  const int hundredths = t % 6000;
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%02d.%02d", hundredths / 100, hundredths % 100);
  std::string text(1, static_cast<char>('0' + minutes));
  text.append(":").append(seconds);
  if (text[0] == '0') text[0] = ' ';
  return text;
}

// Adding 110, half of 220, rounds half up: 1430 yards give 14410 / 220 = 65, which FurlongsText
// shows as " 6.5".
int FurlongTenths(uint16_t yards) {
  // In whole numbers, so no binary fraction can tip a rounding.
  return (static_cast<int>(yards) * 10 + 110) / 220;
}

std::string FurlongsText(uint16_t yards) {
  const int tenths = FurlongTenths(yards);
  return RightAligned(tenths / 10, 2) + "." + std::to_string(tenths % 10);
}

}  // namespace quorrel
