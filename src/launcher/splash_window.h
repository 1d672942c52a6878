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

inline constexpr int kWindowWidth = 336;
inline constexpr int kWindowHeight = 278;
inline constexpr int kSplashLeft = 720;
inline constexpr int kSplashTop = 240;
inline constexpr const char* kSplashCaption = "    initializing...";

}  // namespace quorrel::launcher
