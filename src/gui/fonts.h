#pragma once

#include <QColor>
#include <QFont>

#include "gui/layout.h"

namespace quorrel::gui {

// The font of a design entry, in the family installed for it here.
QFont FontOf(const FontDesign& design);
// The report screen's font: cells `height` pixels high and `width` wide.
QFont TerminalFont(int width, int height);
// The design's font at the largest pixel size up to its own at which
// `characters` characters of it fit `width` pixels.
QFont FittedFont(const FontDesign& design, int characters, int width);
// The pixels that `characters` characters of a fixed-pitch font reach, their
// glyphs' overhang on either side included.
int TextReach(const QFont& font, int characters);
QColor ColourOf(uint32_t rgb);

}  // namespace quorrel::gui
