/*
 * Overrides a few of the style's sizes so that the text caret and the check marks scale with the
 * windows, and leaves the rest to the base style.
 */
#include "gui/block_caret_style.h"

#include <QApplication>

#include "gui/layout.h"
#include "gui/scale.h"

namespace quorrel::gui {

int BlockCaretStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
  switch (metric) {
    case PM_TextCursorWidth:
      return Scaled(kCaretWidth);
    // The marks of the check boxes and radio buttons grow with their text.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return Scaled(QProxyStyle::pixelMetric(metric, option, widget));
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

void InstallBlockCaret() {
  // The application takes ownership of the style, so nothing here deletes it.
  QApplication::setStyle(new BlockCaretStyle);
  QApplication::setCursorFlashTime(0);
}

}  // namespace quorrel::gui
