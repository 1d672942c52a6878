#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/person_file.h"
#include "session/edge_scroller.h"
#include "session/list_window.h"

namespace quorrel {

// The list of trainer or jockey names around a centre record of the name
// index: 15 rows of a table of 127 records, scrolled with the selection held
// on the top or bottom row, and a typed name beginning that re-centres the
// table on the record it finds. Enter or a mouse press chooses the selected
// row; a row that stands for no record chooses nothing and the list stays
// open. One class serves both kinds of person, told apart by the caption.
class PersonPickList : public ListWindow {
 public:
  static constexpr int kVisibleRows = 15;
  static constexpr int kMiddleRow = 7;
  static constexpr int kTableReach = 63;
  static constexpr int kOffsetLimit = 56;
  static constexpr std::size_t kSearchKeyLength = 16;
  static constexpr std::size_t kRowLength = 16;
  // The text of a table row for no record.
  static inline const std::string kNoPerson = std::string(16, '@');

  // `caption` is "NoSuchTRAINER" or "NoSuchJockey".
  explicit PersonPickList(std::string caption);

  std::string Caption() const override { return caption_; }

  // Fills the table around index record `centre` of `persons` (which must
  // stay open while the window is), shows its middle 15 rows with the centre
  // selected, empties the search text and opens the window.
  void Show(const PersonFile& persons, int32_t centre);

  // Up, Down, Page Up, Page Down, Home and End empty the search text and
  // scroll the table while the selection is on the edge row they point to;
  // the list then moves the selection as it does by itself.
  void KeyDown(int key) override;
  // Escape cancels, Enter chooses the selected row, Backspace empties the
  // search text, and a character of code 32 .. 127 extends the search text
  // and re-centres on the name it begins. The list's own type-ahead follows
  // every character that does not close the window.
  void KeyPress(char c) override;
  // Any button chooses; a left press first selects the row under the pointer.
  void MousePress(int row, bool left_button) override;

  // The selected row's text and the person number stored with it, as stored
  // (the caller masks it).
  [[nodiscard]] std::string ChosenText() const { return list_.SelectedText(); }
  [[nodiscard]] uint16_t ChosenNumber() const;
  const std::string& SearchKey() const { return search_key_; }
  // The table row shown in the middle row: -56 .. 56.
  int ListOffset() const { return scroller_.Offset(); }

  struct TableEntry {
    std::string text;
    uint16_t number = 0;
  };
  // Table row `offset` (-63 .. 63).
  const TableEntry& TableRow(int offset) const;

 private:
  void FillNeighbourTable(int32_t centre);
  void Centre(int32_t centre);
  void Refill();
  void TypeAhead(char c);
  void ChooseSelected();

  std::string caption_;
  const PersonFile* persons_ = nullptr;
  std::vector<TableEntry> table_;
  EdgeScroller scroller_{kOffsetLimit};
  std::string search_key_;
};

}  // namespace quorrel
