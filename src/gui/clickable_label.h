#pragma once

#include <QLabel>

namespace quorrel::gui {

// A label of the main window that reports a click (press and release on it).
class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quorrel::gui
