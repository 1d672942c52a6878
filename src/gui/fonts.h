#pragma once

#include <QColor>
#include <QFont>

#include "gui/layout.h"

namespace quorrel::gui {

// The font of a design entry, in the family installed for it here.
QFont FontOf(const FontDesign& design);
// The report screen's font: cells `height` pixels high and `width` wide.
QFont TerminalFont(int width, int height);
QColor ColourOf(uint32_t rgb);

// Has fontconfig read the system's font configuration, the larger part of
// Qt's font set-up, which Qt then finds done. Safe on any thread: the start
// calls it on the data's thread while the application connects to the display.
void LoadFontConfiguration();
// Whether that may run while the application connects: fontconfig reads the
// environment, and a platform plugin takes the start-up notification's token
// out of it as it connects, which a read beside it would race.
bool FontConfigurationCanLoadBesideConnection();

}  // namespace quorrel::gui
