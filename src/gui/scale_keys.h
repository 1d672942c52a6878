#pragma once

#include <QObject>
#include <functional>

#include "session/page_scale.h"

namespace quorrel::gui {

// Takes the scale keys (ScaleKeyOf) wherever they are pressed in the
// program, the main window and every list window alike, before the control
// with the focus sees them: none of them types a character or moves a list.
class ScaleKeys : public QObject {
 public:
  ScaleKeys(QObject* parent, std::function<void(ScaleKey)> pressed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(ScaleKey)> pressed_;
};

}  // namespace quorrel::gui
