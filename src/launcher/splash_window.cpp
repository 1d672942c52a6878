/*
 * Shows a fixed-size window and paints it synchronously, handling pending events once so that it
 * appears without a running event loop.
 */
#include "launcher/splash_window.h"

#include <QApplication>

#include "launcher/window_layout.h"

namespace quorrel::launcher {

SplashWindow::SplashWindow() {
  setObjectName("TSplash");
  setFixedSize(kWindowWidth, kWindowHeight);
}

void SplashWindow::ShowNow() {
  setWindowTitle(kSplashCaption);
  move(kSplashLeft, kSplashTop);
  show();
  repaint();
  QApplication::processEvents();
}

}  // namespace quorrel::launcher
