#include "gui/report_screen.h"

#include <QScrollBar>
#include <algorithm>

#include "gui/fonts.h"
#include "gui/layout.h"
#include "reports/code_page_437.h"
#include "reports/report_page.h"

namespace quorrel::gui {
namespace {

constexpr std::size_t kNoMatch = ~std::size_t{0};

QString ScreenText(const std::string& line) { return QString::fromStdString(Cp437ToUtf8(line)); }

// How many lines left the top when `now` is `before` with lines added below
// (none, or one report's rows when the screen is full); kNoMatch otherwise.
std::size_t DroppedFromTop(const std::vector<std::string>& before,
                           const std::vector<std::string>& now) {
  for (const std::size_t dropped : {std::size_t{0}, std::size_t{ReportPage::kScreenRows}}) {
    if (before.empty() || dropped >= before.size()) continue;
    const std::size_t kept = before.size() - dropped;
    if (now.size() > kept && std::equal(before.begin() + static_cast<std::ptrdiff_t>(dropped),
                                        before.end(), now.begin()))
      return dropped;
  }
  return kNoMatch;
}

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
  // A report adds its rows below the earlier ones, and the oldest rows go
  // when the screen is full: only those changes are made.
  const std::size_t dropped = DroppedFromTop(shown_, lines);
  if (dropped != kNoMatch) {
    // The document drops as many blocks from the top as go over its limit.
    document()->setMaximumBlockCount(dropped > 0 ? static_cast<int>(lines.size()) : 0);
    QStringList added;
    for (std::size_t i = shown_.size() - dropped; i < lines.size(); ++i)
      added.append(ScreenText(lines[i]));
    appendPlainText(added.join(QLatin1Char('\n')));
  } else {
    document()->setMaximumBlockCount(0);
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) text.append(ScreenText(line));
    setPlainText(text.join(QLatin1Char('\n')));
  }
  // Keep a copy of what is shown, changed as the text was.
  if (dropped != kNoMatch) {
    shown_.erase(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(dropped));
    shown_.insert(shown_.end(), lines.begin() + static_cast<std::ptrdiff_t>(shown_.size()),
                  lines.end());
  } else {
    shown_ = lines;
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
