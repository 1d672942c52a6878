#include "gui/block_caret_style.h"

#include <QApplication>

#include "gui/layout.h"
#include "gui/scale.h"

namespace quorrel::gui {

int BlockCaretStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (metric == PM_TextCursorWidth) return Scaled(kCaretWidth);
  return QProxyStyle::pixelMetric(metric, option, widget);
}

void InstallBlockCaret() {
  QApplication::setStyle(new BlockCaretStyle);
  QApplication::setCursorFlashTime(0);
}

}  // namespace quorrel::gui
