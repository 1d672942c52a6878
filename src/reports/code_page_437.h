#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// Report rows hold code page 437 bytes, the character set of the OEM screen
// font; this gives the same characters in UTF-8 for screens and text output.
// The control bytes 0x01-0x1F and 0x7F become the glyphs that font draws for
// them; 0x00, which it draws blank, becomes a figure space (U+2007) so that
// every byte keeps a character of its own.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace quorrel
