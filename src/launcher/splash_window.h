#pragma once

#include <QWidget>

namespace quorrel::launcher {

// TSplash: the window shown while the launcher sets up.
class SplashWindow : public QWidget {
 public:
  SplashWindow();
  // Sets the caption, shows the window at its place and paints it at once,
  // before the set-up holds up the event loop.
  void ShowNow();
};

}  // namespace quorrel::launcher
