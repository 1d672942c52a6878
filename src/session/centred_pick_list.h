#pragma once

#include <string>

#include "session/edge_scroller.h"
#include "session/list_window.h"

namespace quorrel {

// The horse, trainer and jockey pick lists: 15 rows over a table of names
// around a centre record of a name index, table row 0 in the middle row when
// the list opens. Up, Down, Page Up, Page Down, Home and End scroll the table
// while the selection is on the edge row they point to (up to the offset
// limit); the list then moves the selection as it does by itself. Enter or a
// mouse press chooses the selected row; a row that stands for no record
// chooses nothing and the list stays open.
class CentredPickList : public ListWindow {
 public:
  static constexpr int kVisibleRows = 15;
  static constexpr int kMiddleRow = 7;

  // The selected row's text, handed back on OK.
  [[nodiscard]] std::string ChosenText() const { return list_.SelectedText(); }
  // The table row shown in the middle row: -limit .. limit.
  int ListOffset() const { return scroller_.Offset(); }

 protected:
  void OnKeyDown(Key key) override;
  // `no_record` is the text of a table row that stands for no record.
  CentredPickList(int offset_limit, std::string no_record, Dialogs& dialogs);

  // The text of table row `offset`.
  virtual const std::string& TableText(int offset) const = 0;
  // Shows the table from offset 0 with the middle row selected.
  void ShowFromCentre();
  // Scrolls the table for `key`; false when `key` is not one that scrolls.
  bool ScrollTable(Key key);
  // The table row of the selected list row (of the middle row when none is).
  int SelectedTableOffset() const;
  void Choose() override;

 private:
  void Refill();

  EdgeScroller scroller_;
  std::string no_record_;
};

}  // namespace quorrel
