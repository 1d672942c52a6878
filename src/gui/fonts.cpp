#include "gui/fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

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

namespace {

// The text's advance and what its glyphs reach beyond it on either side.
qreal Reach(const QFont& font, int characters) {
  const QFontMetricsF metrics(font);
  return metrics.horizontalAdvance(QString(characters, QLatin1Char('W'))) +
         std::max(0.0, -metrics.minLeftBearing()) + std::max(0.0, -metrics.minRightBearing()) + 1;
}

}  // namespace

int TextReach(const QFont& font, int characters) {
  return static_cast<int>(std::ceil(Reach(font, characters)));
}

QFont FittedFont(const FontDesign& design, int characters, int width) {
  QFont font = FontOf(design);
  const auto wide = [characters](const QFont& f) { return Reach(f, characters); };
  const qreal at_design = wide(font);
  if (at_design <= width) return font;
  // A fixed-pitch font's advance follows its size; hinting may round it up.
  int size = std::max(1, static_cast<int>(design.pixel_size * width / at_design));
  font.setPixelSize(size);
  while (size > 1 && wide(font) > width) font.setPixelSize(--size);
  return font;
}

QColor ColourOf(uint32_t rgb) { return QColor::fromRgb(rgb); }

}  // namespace quorrel::gui
