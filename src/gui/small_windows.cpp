#include "gui/small_windows.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "gui/fonts.h"
#include "gui/layout.h"
#include "gui/scale.h"
#include "session/help_text.h"
#include "session/main_session.h"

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
  setWindowTitle(kSplashCaption);
  setFixedSize(kSmallWindowWidth, kSmallWindowHeight);
}

void SplashWindow::ShowNow() {
  if (const QScreen* screen = QApplication::primaryScreen())
    Centre(*this, screen->availableGeometry());
  // The first window shown makes Qt's accessibility bridge, which waits for
  // the session bus; a window shown is mapped first, while the connection
  // started beside it goes on. A listener hears it by its caption.
  show();
  repaint();
  QApplication::processEvents();
}

HelpWindow::HelpWindow(QWidget* main_window) : main_window_(main_window) {
  setObjectName("THelpForm");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kSmallWindowWidth, kSmallWindowHeight);
  setWindowTitle(MainSession::kHelpShownCaption);
  label_ = new QLabel(QString::fromUtf8(kMainWindowKeys), this);
  label_->setObjectName(kHelpLabel.name);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, ColourOf(kMaroon));
  label_->setPalette(palette);
}

void HelpWindow::ShowOver(const QString& caption) {
  // Sized to its text at the first showing after the scale changed:
  // measuring loads the label's font, which the start-up need not wait for.
  if (label_scale_ != ScalePercent()) {
    label_->setFont(FontOf(Scaled(kHelpLabel.font)));
    label_->move(Scaled(kHelpLabel.box.left), Scaled(kHelpLabel.box.top));
    label_->adjustSize();
    setFixedSize(label_->width() + 2 * Scaled(kHelpLabel.box.left),
                 label_->height() + 2 * Scaled(kHelpLabel.box.top));
    label_scale_ = ScalePercent();
  }
  setWindowTitle(caption);
  Centre(*this, main_window_->frameGeometry());
  show();
}

}  // namespace quorrel::gui
