#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "session/keys.h"

namespace quorrel {

// The standard behaviour of a list box: its rows, the selected row, the first
// visible row, and the moves the control makes by itself (arrows by a row,
// Left and Right as Up and Down, Page Up and Page Down by a page, Home and
// End, and a typed character to the next row that begins with it). Its
// revision changes with every change that shows (rows, selection, top row),
// so a view redraws when the revision it drew differs; the revisions of the
// rows and of the selection tell a view which of the two it has to redraw.
class ListControl {
 public:
  // A row's place among the rows set: four bytes, so that a filter of a long
  // list writes and reads half as much as with a pointer's width.
  using RowPlace = std::uint32_t;

  explicit ListControl(int visible_rows) : visible_rows_(visible_rows) {}

  // Replaces the rows and shows them all; the selected index stays where it
  // is while it is a row.
  void SetRows(std::vector<std::string> rows);
  // Shows only the rows set at `places`, in that order, as a filter does; the
  // texts stay where they are, so a long list shows another part of itself
  // without copying a row. The selected index stays where it is while it is
  // a row; places beyond the rows set show nothing. Returns the places shown
  // before, whose storage a caller may fill for the next call.
  std::vector<RowPlace> ShowRowsAt(std::vector<RowPlace> places);
  // The places of the rows shown, in the order shown.
  const std::vector<RowPlace>& ShownPlaces() const { return shown_; }
  // The rows shown: their number, the text of row `index` of them, and all
  // of their texts, copied out when first asked for after a change (views
  // read Row(), which copies nothing).
  int RowCount() const { return static_cast<int>(shown_.size()); }
  const std::string& Row(int index) const {
    return texts_[shown_[static_cast<std::size_t>(index)]];
  }
  const std::vector<std::string>& Rows() const;
  void SetRow(int index, std::string text);  // of the rows shown

  int Selected() const { return selected_; }  // -1 for none
  void Select(int index);                     // keeps the selection in view
  std::string SelectedText() const;
  int TopRow() const { return top_row_; }
  void SetTopRow(int top);  // limited so that the view stays on the rows
  int VisibleRows() const { return visible_rows_; }
  unsigned Revision() const { return rows_revision_ + selection_revision_; }
  // Changes with the rows' texts and their number.
  unsigned RowsRevision() const { return rows_revision_; }
  // Changes with the selected row and the first visible row.
  unsigned SelectionRevision() const { return selection_revision_; }

  bool AtTop() const { return selected_ == 0; }
  bool AtBottom() const { return selected_ == RowCount() - 1; }

  // The control's own handling of a key-down and of a typed character. The
  // first character typed goes to the next row that begins with it; each
  // further character typed in a row extends the text looked for, from the
  // selected row on, as list boxes search incrementally. A key that moves
  // the selection ends the typed text; the key-down that comes with each
  // typed character does not.
  void StandardKeyDown(Key key);
  void StandardKeyPress(char c);
  // Ends the typed text, as a pause in typing does (the GUI calls it).
  void ResetTypeAhead() { typed_.clear(); }

 private:
  void Show(int index);
  void SetSelected(int index);
  // After the rows shown changed: a selection and a view on the rows left.
  void KeepSelectionOnRows();

  std::vector<std::string> texts_;  // every row set
  std::vector<RowPlace> shown_;     // the places in texts_ of the rows shown
  mutable std::vector<std::string> rows_copy_;
  mutable unsigned rows_copy_revision_ = 0;  // the rows revision rows_copy_ holds
  std::string typed_;
  int selected_ = -1;
  int top_row_ = 0;
  int visible_rows_;
  unsigned rows_revision_ = 0;
  unsigned selection_revision_ = 0;
};

}  // namespace quorrel
