#include "gui/report_screen.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "gui/fonts.h"
#include "gui/layout.h"
#include "reports/code_page_437.h"

namespace quorrel::gui {
namespace {

QString ScreenText(const std::string& line) { return QString::fromStdString(Cp437ToUtf8(line)); }

}  // namespace

ReportScreen::ReportScreen(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("GLASS");
  setAccessibleName("GLASS");
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setContextMenuPolicy(Qt::NoContextMenu);
  document()->setDocumentMargin(0);
  viewport()->setCursor(Qt::ForbiddenCursor);
  setCursor(Qt::ForbiddenCursor);
}

void ReportScreen::SetCellHeight(int height) {
  setFont(TerminalFont(std::max(1, width() / kGlassColumns), height));
}

void ReportScreen::Show(const std::vector<std::string>& lines, ScreenColours colours) {
  if (colours.background != colours_.background || colours.text != colours_.text) {
    colours_ = colours;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ColourOf(colours.background));
    palette.setColor(QPalette::Text, ColourOf(colours.text));
    setPalette(palette);
  }
  if (lines == shown_) return;
  // A report adds its rows below the earlier ones; only those are appended.
  const bool extends = lines.size() > shown_.size() && !shown_.empty() &&
                       std::equal(shown_.begin(), shown_.end(), lines.begin());
  if (extends) {
    QString added;
    for (std::size_t i = shown_.size(); i < lines.size(); ++i) {
      added += QLatin1Char('\n');
      added += ScreenText(lines[i]);
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
  } else {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) text.append(ScreenText(line));
    setPlainText(text.join(QLatin1Char('\n')));
  }
  shown_ = lines;
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ReportScreen::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit pressed();
}

void ReportScreen::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  emit released();
}

void ReportScreen::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit pressed();  // a second press
}

void ReportScreen::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

}  // namespace quorrel::gui
