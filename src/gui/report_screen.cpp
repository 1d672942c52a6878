#include "gui/report_screen.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

#include "gui/fonts.h"
#include "gui/layout.h"
#include "reports/code_page_437.h"

namespace quorrel::gui {
namespace {

// Lines appended at once from which the screen is drawn anew: half a page.
constexpr std::size_t kLinesDrawnAnew = 12;
// The last lines, which the view shows (a page of 24 to 26 rows), keep their
// shaped glyphs: a line is shaped once, instead of once to be laid out and
// again at every paint.
constexpr int kLinesKeepingGlyphs = 48;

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
  document()->setUndoRedoEnabled(false);  // a screen, not an edit
  viewport()->setCursor(Qt::ForbiddenCursor);
  setCursor(Qt::ForbiddenCursor);
  // Its document lays out its empty line in every font it is given: the
  // font it was made under stays its own until StartDrawing, so that a
  // change of the window's font loads no font here.
  setFont(font());
  // Laid out again in other cells (a new scale), the lines show from the
  // end as before; the range follows the layout, which comes later. The
  // lines shown next set the place themselves (a scroll at every change of
  // the range while they are added took as long as the drawing).
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int end) {
    if (end_after_new_cells_) verticalScrollBar()->setValue(end);
  });
  hide();  // shown by StartDrawing
}

void ReportScreen::SetCellHeight(int height) {
  cell_height_ = height;
  if (drawing_) TakeFont();
}

void ReportScreen::TakeFont() {
  end_after_new_cells_ = true;
  setFont(TerminalFont(std::max(1, width() / kGlassColumns), cell_height_));
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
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
  end_after_new_cells_ = false;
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
  if (!change.cleared && change.appended == 0 && change.dropped == 0) return;
  // A new page moves every line: the viewport is drawn anew once, instead
  // of moving its pixels at each scroll of the change and then drawing what
  // they uncovered (at the larger steps that took a third of the time).
  const bool anew = change.cleared || change.appended >= kLinesDrawnAnew;
  if (anew) viewport()->setUpdatesEnabled(false);
  if (change.cleared) {
    setPlainText(JoinedText(lines.begin(), lines.end()));
    glyphs_from_ = 0;  // every line is new
    KeepGlyphsOfLastLines(lines.size());
  } else {
    AppendAndDrop(lines, change);
  }
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  if (anew) viewport()->setUpdatesEnabled(true);  // which draws all of it
}

// Appends the new lines, then drops the oldest: the view at the end shows
// the same line numbers, now holding the new lines, so nothing scrolls. A
// cursor is placed by position inside an edit: moving it by blocks would
// lay out each block it passes, and so would placing it outside one.
void ReportScreen::AppendAndDrop(const std::vector<std::string>& lines, ScreenChange change) {
  QTextDocument& text = *document();
  QTextCursor cursor(&text);
  if (change.appended > 0) {
    cursor.beginEditBlock();
    cursor.setPosition(text.characterCount() - 1);
    cursor.insertBlock();
    cursor.insertText(
        JoinedText(lines.end() - static_cast<std::ptrdiff_t>(change.appended), lines.end()));
    // Before the edit ends, which lays out the lines the view shows.
    KeepGlyphsOfLastLines(change.appended);
    cursor.endEditBlock();
  }
  if (change.dropped > 0) {
    cursor.beginEditBlock();
    cursor.setPosition(0);
    cursor.setPosition(text.findBlockByNumber(static_cast<int>(change.dropped)).position(),
                       QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    glyphs_from_ = std::max(0, glyphs_from_ - static_cast<int>(change.dropped));
  }
}

// The last lines keep their glyphs; those that `appended` new lines moved
// out of them give theirs up (for a block's layout the text is the block's
// own, so setting it only frees the glyphs and lines the layout holds).
void ReportScreen::KeepGlyphsOfLastLines(std::size_t appended) {
  const QTextDocument& text = *document();
  const int count = text.blockCount();
  const int from = std::max(0, count - kLinesKeepingGlyphs);
  const int giving_up_before = std::min(from, count - static_cast<int>(appended));
  QTextBlock block = text.findBlockByNumber(glyphs_from_);
  for (int number = glyphs_from_; number < giving_up_before && block.isValid(); ++number) {
    block.layout()->setCacheEnabled(false);
    block.layout()->setText(QString());
    block = block.next();
  }
  for (block = text.findBlockByNumber(from); block.isValid(); block = block.next())
    block.layout()->setCacheEnabled(true);
  glyphs_from_ = from;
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
