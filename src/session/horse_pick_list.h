#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/horse_file.h"
#include "session/edge_scroller.h"
#include "session/list_window.h"

namespace quorrel {

// The list of horse names around the place where a name search ended. It
// shows 15 rows of a table of 255 index records around the centre and
// scrolls through them with the selection held on the top or bottom row.
// Enter or a mouse press chooses the selected name; a row that stands for no
// record chooses nothing and the list stays open.
class HorsePickList : public ListWindow {
 public:
  static constexpr int kVisibleRows = 15;
  static constexpr int kMiddleRow = 7;
  static constexpr int kOffsetLimit = 120;
  // The text of a table row for no record.
  static inline const std::string kNoHorse = std::string(31, '\x7F');

  HorsePickList();

  std::string Caption() const override { return "NoSuchHORSE"; }

  // Fills the table around index record `centre`, shows its middle 15 rows
  // with the centre selected, and opens the window.
  void ShowHorsePickList(const HorseFile& horses, int32_t centre);

  // Up, Down, Page Up, Page Down, Home and End scroll the table while the
  // selection is on the edge row they point to; the list then moves the
  // selection as it does by itself.
  void KeyDown(int key) override;
  // Escape cancels, Enter chooses the selected row.
  void KeyPress(char c) override;
  // Any button chooses; a left press first selects the row under the pointer.
  void MousePress(int row, bool left_button) override;

  // The selected row's text, the name handed back on OK.
  [[nodiscard]] std::string ChosenText() const { return list_.SelectedText(); }
  // The table row shown in the middle row: -120 .. 120.
  int PickListOffset() const { return scroller_.Offset(); }
  // Table row `offset` (-127 .. 127).
  const std::string& TableRow(int offset) const;

 private:
  void Refill();
  void ChooseSelected();

  std::vector<std::string> table_;
  EdgeScroller scroller_{kOffsetLimit};
};

}  // namespace quorrel
