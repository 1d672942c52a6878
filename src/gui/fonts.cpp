#include "gui/fonts.h"

#include <QFontMetricsF>

namespace quorrel::gui {

QFont FontOf(const FontDesign& design) {
  QFont font;
  font.setFamilies({design.families.design, design.families.here});
  font.setPixelSize(design.pixel_size);
  font.setBold(design.bold);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

QFont TerminalFont(int width, int height) {
  QFont font;
  font.setFamilies({kTerminal.design, kTerminal.here});
  font.setPixelSize(height);
  font.setStyleHint(QFont::TypeWriter);
  font.setHintingPreference(QFont::PreferNoHinting);
  // Stretch the font's own advance to the cell width.
  const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
  if (advance > 0) font.setStretch(qRound(100.0 * width / advance));
  return font;
}

QColor ColourOf(uint32_t rgb) { return QColor::fromRgb(rgb); }

}  // namespace quorrel::gui
