#include "gui/small_windows.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "gui/fonts.h"
#include "gui/layout.h"

namespace quorrel::gui {
namespace {

void Centre(QWidget& window, const QRect& around) {
  QRect frame = window.frameGeometry();
  frame.moveCenter(around.center());
  window.move(frame.topLeft());
}

}  // namespace

SplashWindow::SplashWindow() {
  setObjectName("TSplash");
  setAccessibleName("TSplash");
  setWindowTitle(kSplashCaption);
  setFixedSize(kSmallWindowWidth, kSmallWindowHeight);
}

void SplashWindow::ShowNow() {
  if (const QScreen* screen = QApplication::primaryScreen())
    Centre(*this, screen->availableGeometry());
  show();
  repaint();
  QApplication::processEvents();
}

HelpWindow::HelpWindow(QWidget* main_window) : main_window_(main_window) {
  setObjectName("THelpForm");
  setAccessibleName("THelpForm");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kSmallWindowWidth, kSmallWindowHeight);
  setWindowTitle("HELP");
  auto* label = new QLabel(kHelpLabel.text, this);
  label->setObjectName(kHelpLabel.name);
  label->setAccessibleName(kHelpLabel.name);
  label->setFont(FontOf(kHelpLabel.font));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ColourOf(kMaroon));
  label->setPalette(palette);
  label->move(kHelpLabel.box.left, kHelpLabel.box.top);
  label->adjustSize();
}

void HelpWindow::ShowOver(const QString& caption) {
  setWindowTitle(caption);
  Centre(*this, main_window_->frameGeometry());
  show();
}

}  // namespace quorrel::gui
