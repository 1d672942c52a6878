#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "reports/report_context.h"
#include "session/screen_change.h"

namespace quorrel::gui {

// The report screen GLASS: the session's screen lines, each code page 437
// byte as its Unicode glyph, in the session's colours, the view at the end.
// Read-only and never focused; a plain text edit, so accessibility tools can
// read its text. A mouse press and release are reported to the window.
//
// Made hidden, it measures no text until StartDrawing: its font (measured
// to fit its cells) and the lines shown until then wait for it, so that its
// window can be mapped before the screen's text is laid out.
class ReportScreen : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ReportScreen(QWidget* parent);

  // Shows `lines`, which differ from those of the last call by `change`:
  // only that is redrawn.
  void Show(const std::vector<std::string>& lines, ScreenChange change, ScreenColours colours);
  // The cells of the Terminal font: `height` pixels high, as wide as the
  // screen's width allows for 80 columns.
  void SetCellHeight(int height);
  // Takes the font, lays out the lines shown so far and shows the screen;
  // once, later calls do nothing.
  void StartDrawing();

 signals:
  void pressed();
  void released();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void TakeFont();
  void AppendAndDrop(const std::vector<std::string>& lines, ScreenChange change);
  void KeepGlyphsOfLastLines(std::size_t appended);

  ScreenColours colours_{~0u, ~0u};
  int cell_height_ = 0;
  bool drawing_ = false;
  bool end_after_new_cells_ = false;  // until new lines come, the view stays at the end
  std::vector<std::string> lines_until_drawing_;
  int glyphs_from_ = 0;  // the first line whose layout keeps its glyphs, to the last
};

}  // namespace quorrel::gui
