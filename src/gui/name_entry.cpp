#include "gui/name_entry.h"

#include <QKeyEvent>
#include <QPainter>

#include "gui/fonts.h"
#include "gui/layout.h"
#include "gui/scale.h"
#include "reports/name_entry_alphabet.h"

namespace quorrel::gui {

NameEntry::NameEntry(QWidget* parent, KeyHandler on_key)
    : QLineEdit(parent), on_key_(std::move(on_key)) {
  setObjectName("NameEdit");
  setAccessibleName(kNameEditSpokenName);
  setMaxLength(static_cast<int>(kNameEntryLength));
  setFrame(false);
  setFont(EntryFont());
  setCursor(Qt::PointingHandCursor);
  setContextMenuPolicy(Qt::NoContextMenu);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, ColourOf(kBlack));
  palette.setColor(QPalette::Text, ColourOf(kAqua));
  palette.setColor(QPalette::Highlight, ColourOf(kAqua));
  palette.setColor(QPalette::HighlightedText, ColourOf(kBlack));
  setPalette(palette);
}

QFont NameEntry::EntryFont() {
  // The line edit keeps 2 pixels on either side of its text.
  constexpr int kTextMargins = 2 * 2;
  return FittedFont(Scaled(kNameEditFont), static_cast<int>(kNameEntryLength),
                    Scaled(kNameEditBox.width) - kTextMargins - Scaled(kCaretWidth));
}

void NameEntry::ShowText(const QString& text) {
  if (this->text() != text) setText(text);
}

bool NameEntry::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void NameEntry::keyPressEvent(QKeyEvent* event) {
  if (on_key_(*event)) QLineEdit::keyPressEvent(event);
}

// The line edit draws its cursor as wide as the style says, as high as its
// text line; the block caret is drawn to its full height over it.
void NameEntry::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!hasFocus() || hasSelectedText()) return;
  constexpr int kCursorRectInset =
      5;  // the line edit's cursor rectangle begins this far left of the caret
  QPainter painter(this);
  const int caret_height = Scaled(kCaretHeight);
  painter.fillRect(cursorRect().left() + kCursorRectInset, (height() - caret_height) / 2,
                   Scaled(kCaretWidth), caret_height, palette().color(QPalette::Text));
}

}  // namespace quorrel::gui
