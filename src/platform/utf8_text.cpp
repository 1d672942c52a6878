/*
 * Walks the text one encoded character at a time, taking the sequence's length from its lead byte;
 * the first malformed sequence ends the walk, and empty text passes.
 */
#include "platform/utf8_text.h"

#include <cstdint>

namespace quorrel {

bool IsUtf8Text(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    std::size_t more = 0;
    uint32_t point = 0, least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3, point = lead & 0x07, least = 0x10000;
    } else {
      return false;  // a continuation byte first, C0, C1 or F5 to FF
    }
    // Together with the lead, more + 1 bytes must remain; this keeps text[i + k] below inside the
    // text.
    if (text.size() - i <= more) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // E0 80 AF decodes to 0x2F, below 0x800, and F4 90 80 80 to 0x110000.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

}  // namespace quorrel
