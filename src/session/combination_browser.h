#pragma once

#include <cstdint>
#include <string>

#include "reports/combination_rows.h"
#include "session/list_window.h"

namespace quorrel {

// The combination browser: one trainer's horses or one jockey's mounts, one
// row per horse, re-sorted by the sort group or by Backspace, and a row chosen
// with Enter or the mouse; Escape cancels. The window is made once and reopened by Show for
// every trainer or jockey command.
class CombinationBrowser : public ListWindow {
 public:
  static constexpr int kVisibleRows = 31;

  CombinationBrowser() : ListWindow(kVisibleRows) {}

  // Takes the rows in fill order, sets the caption and the labels for `kind`
  // ("Trainer" or "Jockey"), opens on the current horse's row (else the middle
  // row, at most row 23) centred in the view, and resets the sort state.
  void Show(const std::string& kind, const std::string& person_text, CombinationList rows,
            uint32_t current_horse_id);

  std::string Caption() const override { return caption_; }
  void Accept(ListWindowVisitor& visitor) override { visitor.Visit(*this); }
  const std::string& HumanLabel() const { return human_label_; }  // "Trainer Combos"
  const std::string& HumanName() const { return human_name_; }    // the chosen person's row
  // The kind of the other person of each pair: the caption of the sort
  // group's item 1 and of the "Human" check box.
  const std::string& OtherKind() const { return other_kind_; }

  // An item of the sort group: 0 Horse, 1 Human, 2 Track, 3 Date.
  void RadioSortClick(int item);
  // The sort group's marked item: the one clicked last, -1 before the first
  // click. Backspace and a new opening leave the mark where it is.
  int MarkedSortItem() const { return marked_sort_item_; }
  // The filter check boxes ("COLTS +" .. "Track" and the "Human" box) and the
  // "Save List" and "RESET" buttons have no behaviour: a box keeps only its
  // own mark, which the dialog holds.

  const CombinationList& Rows() const { return rows_; }
  // The horse name of the selected row (characters 5 .. 24 of its first 31),
  // as the horse lookup takes it; empty when no row is selected.
  [[nodiscard]] std::string ChosenHorseName() const;

 private:
  // Backspace alternates between the Horse and Human orders; every other key
  // moves the selection as the list does by itself.
  void OnKeyDown(Key key) override;
  void SortBy(ComboSort sort);
  void SelectCentred(int row);

  std::string caption_;
  std::string human_label_;
  std::string human_name_;
  std::string other_kind_ = "Human";
  CombinationList rows_;
  uint32_t current_horse_id_ = 0;
  int sort_state_ = 0;  // shared by the sort group and Backspace
  int marked_sort_item_ = -1;
};

}  // namespace quorrel
