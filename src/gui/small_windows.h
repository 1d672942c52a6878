#pragma once

#include <QWidget>

class QLabel;

namespace quorrel::gui {

// The splash window (TSplash): shown and painted at once while the windows
// are made.
class SplashWindow : public QWidget {
 public:
  SplashWindow();
  void ShowNow();
};

// The help window (THelpForm): the main window's keys, no title-bar buttons,
// shown centred on the main window while a button is held on the report screen.
class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* main_window);
  void ShowOver(const QString& caption);

 private:
  QWidget* main_window_;
  QLabel* label_;
  int label_scale_ = 0;  // the percentage the label was sized at, 0 before
};

}  // namespace quorrel::gui
