#pragma once

#include <QLineEdit>
#include <functional>

namespace quorrel::gui {

// The name entry NameEdit: a view of the session's name text. Every key
// event goes to `on_key` first, which answers whether the entry's own
// editing should follow; the entry's own edits are reported by QLineEdit's
// textEdited.
class NameEntry : public QLineEdit {
 public:
  using KeyHandler = std::function<bool(QKeyEvent&)>;
  NameEntry(QWidget* parent, KeyHandler on_key);

  // The entry's font: the design's, at the size at which a whole name (24
  // characters) and the block caret after it fit the entry's width.
  static QFont EntryFont();

  // Shows `text` when it differs from what the entry shows.
  void ShowText(const QString& text);

 protected:
  bool event(QEvent* event) override;  // Tab comes here instead of moving the focus
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  KeyHandler on_key_;
};

}  // namespace quorrel::gui
