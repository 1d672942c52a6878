#pragma once

#include <QTimer>
#include <functional>
#include <optional>

#include "gui/list_layout.h"
#include "gui/uniform_list_view.h"
#include "session/keys.h"
#include "session/list_control.h"

namespace quorrel::gui {

class ListModel;
class ListRowDelegate;

// A list box of a window's design that draws a session list (its rows
// through a ListModel, the selection, the first visible row) and reports
// what a person does to it. It makes no moves of its own: keys, presses and
// scrolls only go to the handlers, and what the list shows next is what the
// session list says.
class ListView : public UniformListView {
 public:
  struct Handlers {
    // A key-down (when the key has a session code) and the character it types.
    std::function<void(std::optional<Key>, std::optional<char>)> key;
    // A mouse button pressed on `row` (-1 below the rows).
    std::function<void(int row, bool left_button)> press;
    // The wheel or the scroll bar asks for `top_row` first.
    std::function<void(int top_row)> scrolled;
    std::function<void()> focus_lost;
    std::function<void()> typing_paused;
  };

  ListView(const ListDesign& design, QWidget* parent);
  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

  // Draws what changed of `list` since the last Draw: its rows, or only the
  // selection and the first visible row. Forget() lets go of the list drawn
  // (which may end before the view), so the next Draw draws all of its list.
  void Draw(const ListControl& list);
  void Forget();
  // Lays the list out from its design at the current scale (ScalePercent):
  // its box, its rows' height and font. Returns how much taller than its
  // scaled box it is, since its rows fill it whole.
  int ApplyScale();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Tab is a key of the list window (the chart browser moves between its
  // lists with it), not Qt's move to the next control.
  bool focusNextPrevChild(bool next) override;

 private:
  void Pressed(QMouseEvent& event);
  void ScrollBarMoved(int value);
  void ShowSelection();

  Handlers handlers_;
  ListModel* model_;
  ListRowDelegate* rows_;
  ListDesign design_;
  int row_height_;
  bool row_font_fitted_ = false;
  const ListControl* drawn_ = nullptr;
  unsigned drawn_selection_revision_ = 0;
  bool drawing_ = false;
  QTimer typing_pause_;
};

// The colour of a design entry, system colours from the application's palette.
QColor ColourOf(const Colour& colour);
// The design's font, made small enough for its rows (the stand-in families
// are taller than the designed ones at the same size).
QFont RowFont(const FontDesign& design, int row_height);

}  // namespace quorrel::gui
