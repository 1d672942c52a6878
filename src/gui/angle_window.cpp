/*
 * Shows a block of text lines in a fixed-size, read-only window that stays beside the browser
 * window. ShowLines refills the text when it differs from what was last shown and, if the window
 * is hidden, places it before showing it. ApplyScale works out the size from the cell grid and
 * places the window again if it is visible. F2, Escape and the close box go to two handlers, which
 * decide what happens next.
 */
#include "gui/angle_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/fonts.h"
#include "gui/scale.h"
#include "reports/report_context.h"

namespace quorrel::gui {
namespace {

// 80 columns of the report screen's cells, and rows for the table's 15 lines.
constexpr int kCellWidth = 10, kCellHeight = 20;
constexpr int kColumns = 80, kRows = 15;
constexpr int kMargin = 6;

}  // namespace

AngleWindow::AngleWindow(QWidget* browser) : QDialog(browser), browser_(browser) {
  setObjectName("TAngleTable");
  setAttribute(Qt::WA_ShowWithoutActivating);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("AngleText");
  text_->setAccessibleName("Angle table");
  text_->setReadOnly(true);
  // With no focus in the text, F2 and Escape reach this window's keyPressEvent.
  text_->setFocusPolicy(Qt::NoFocus);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = text_->palette();
  palette.setColor(QPalette::Base, ColourOf(kHorseReportColours.background));
  palette.setColor(QPalette::Text, ColourOf(kHorseReportColours.text));
  text_->setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  ApplyScale();
}

void AngleWindow::ApplyScale() {
  const int cell_width = Scaled(kCellWidth), cell_height = Scaled(kCellHeight);
  const int margin = Scaled(kMargin);
  text_->setFont(TerminalFont(cell_width, cell_height));
  text_->document()->setDocumentMargin(margin);
  const int frame = 2 * text_->frameWidth();
  // The exact grid plus margins and frame: with unscaled cells of 10 by 20 and a margin of 6, that
  // is 812 by 312 before the frame is added.
  setFixedSize(kColumns * cell_width + 2 * margin + frame,
               kRows * cell_height + 2 * margin + frame);
  if (isVisible()) Place();
}

void AngleWindow::ShowLines(const QString& caption, const std::vector<std::string>& lines) {
  if (windowTitle() != caption) setWindowTitle(caption);
  QString text;
  for (const std::string& line : lines) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
  }
  if (text != shown_) {
    text_->setPlainText(text);
    shown_ = text;
  }
  if (!isVisible()) {
    Place();
    show();
  }
}

// To the right of the browser where the screen has room, else as far right
// as the screen allows, level with the browser's top.
void AngleWindow::Place() {
  const QRect frame = browser_->frameGeometry();
  const QScreen* screen = browser_->screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
  const int wide = frameGeometry().width();  // the frame's, once it has one
  int left = frame.right() + 1;
  // right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919, with a table 820
  // wide and a browser ending at 1299, left starts at 1300, the table would end at 2120, and left
  // becomes 1920 - 820 = 1100.
  if (room.isValid() && left + wide > room.right() + 1)
    left = std::max(room.left(), room.right() + 1 - wide);
  move(left, frame.top());
}

void AngleWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && print_) {
    print_();
    return;
  }
  if (event->key() == Qt::Key_Escape && close_) {
    close_();
    return;
  }
  // Escape without a handler ends in reject(), which is empty here, so the window stays.
  QDialog::keyPressEvent(event);
}

// The title bar's close box closes the table as Escape does.
void AngleWindow::closeEvent(QCloseEvent* event) {
  if (close_) close_();
  event->accept();
}

}  // namespace quorrel::gui
