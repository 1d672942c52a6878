#pragma once

#include <QProxyStyle>

namespace quorrel::gui {

// The name entry's solid caret (BlockCaret): a text cursor as wide as the
// design's caret; the application's cursor flash time of 0 keeps it on.
// The caret and the marks of check boxes and radio buttons follow the
// windows' scale (ScalePercent).
class BlockCaretStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

// Gives the application the block caret, steady (flash time 0).
void InstallBlockCaret();

}  // namespace quorrel::gui
