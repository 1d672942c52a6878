#include "gui/report_screen.h"

#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

#include "gui/fonts.h"
#include "gui/layout.h"
#include "reports/code_page_437.h"

namespace quorrel::gui {
namespace {

QString ScreenText(const std::string& line) { return QString::fromStdString(Cp437ToUtf8(line)); }

QString JoinedText(std::vector<std::string>::const_iterator from,
                   std::vector<std::string>::const_iterator to) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(to - from));
  for (; from != to; ++from) text.append(ScreenText(*from));
  return text.join(QLatin1Char('\n'));
}

}  // namespace

ReportScreen::ReportScreen(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("GLASS");
  setAccessibleName(kGlassSpokenName);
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
  // Its document lays out its empty line in every font it is given: the
  // font it was made under stays its own until StartDrawing, so that a
  // change of the window's font loads no font here.
  setFont(font());
  hide();  // shown by StartDrawing
}

void ReportScreen::SetCellHeight(int height) {
  cell_height_ = height;
  if (drawing_) TakeFont();
}

void ReportScreen::TakeFont() {
  setFont(TerminalFont(std::max(1, width() / kGlassColumns), cell_height_));
}

void ReportScreen::StartDrawing() {
  if (drawing_) return;
  drawing_ = true;
  TakeFont();
  const std::vector<std::string> lines = std::move(lines_until_drawing_);
  Show(lines, {.cleared = true}, colours_);
  show();
}

void ReportScreen::Show(const std::vector<std::string>& lines, ScreenChange change,
                        ScreenColours colours) {
  if (colours.background != colours_.background || colours.text != colours_.text) {
    colours_ = colours;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ColourOf(colours.background));
    palette.setColor(QPalette::Text, ColourOf(colours.text));
    setPalette(palette);
  }
  if (!drawing_) {
    lines_until_drawing_ = lines;
    return;
  }
  if (change.cleared) {
    document()->setMaximumBlockCount(0);
    setPlainText(JoinedText(lines.begin(), lines.end()));
  } else if (change.appended > 0) {
    // The document drops as many blocks from the top as go over its limit.
    document()->setMaximumBlockCount(change.dropped > 0 ? static_cast<int>(lines.size()) : 0);
    appendPlainText(
        JoinedText(lines.end() - static_cast<std::ptrdiff_t>(change.appended), lines.end()));
  } else if (change.dropped > 0) {
    QTextCursor top(document());
    top.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                     static_cast<int>(change.dropped));
    top.removeSelectedText();
  } else {
    return;
  }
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
