#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/person_format.h"
#include "reports/combination_filters.h"
#include "reports/combination_record.h"
#include "reports/combination_rows.h"
#include "reports/person_combinations.h"
#include "session/browser_angles.h"
#include "session/list_window.h"

namespace quorrel {

// The combination browser: one trainer's horses or one jockey's mounts, one
// row per horse, re-sorted by the sort group or by Backspace, and a row chosen
// with Enter or the mouse; Escape cancels. The window is made once and reopened by Show for
// every trainer or jockey command.
//
// The check boxes filter the rows as filled: the boxes of one group combine
// with "or", the groups with "and" (ComboFilter). The list shows the rows that
// pass, in the current order; the sorts act on the rows shown, which keep the
// places of the whole list that they held, so RESET shows every row again in
// the order the sorts made. Under the list stands the record of the rows
// shown with this person (RecordLine). A dialog forwards each box's tick and
// untick to BoxClick, the buttons to ResetClick and SaveListClick, and after
// every call draws the list, BoxTicked of each box and RecordLine.
class CombinationBrowser : public ListWindow {
 public:
  static constexpr int kVisibleRows = 31;

  // The caption before the first showing; each showing names its person.
  static constexpr const char* kCaption = "NoSuchCOMBO";

  explicit CombinationBrowser(Dialogs& dialogs) : ListWindow(kVisibleRows, dialogs) {}

  // Takes the rows in fill order, sets the caption and the labels for `kind`
  // ("Trainer =  " and the person, "Trainer Combos", the other kind "Jockey"),
  // opens on the current horse's row (else the middle row, at most row 23)
  // centred in the view, and resets the sort state.
  void Show(PersonKind kind, const std::string& person_text, CombinationList rows,
            uint32_t current_horse_id);
  // The same with each row's chain of races (one a row, in the rows' order),
  // which the surface, distance, record and "OPEN" boxes and the record line
  // read. Without them every row counts as a horse without races. Every
  // opening starts with no box ticked.
  void Show(PersonKind kind, const std::string& person_text, CombinationList rows,
            std::vector<ComboChain> chains, uint32_t current_horse_id);
  // The folder the Save List dialog opens in (made when it is missing).
  void SetListsFolder(std::string folder) { lists_folder_ = std::move(folder); }

  std::string Caption() const override { return caption_; }
  WindowKind Kind() const override { return WindowKind::kCombinationBrowser; }
  const std::string& HumanLabel() const { return human_label_; }  // "Trainer Combos"
  const std::string& HumanName() const { return human_name_; }    // the chosen person's row
  // The kind of the other person of each pair: the caption of the sort
  // group's item 1 and of the "Human" check box.
  const std::string& OtherKind() const { return other_kind_; }
  // The heading over the list's columns, aligned with the rows' text.
  const std::string& ColumnHeading() const { return column_heading_; }

  // An item of the sort group: 0 Horse, 1 Human, 2 Track, 3 Date.
  void RadioSortClick(int item);
  // The sort group's marked item: the order the rows were last sorted in,
  // by a click or by Backspace (Horse or Human); -1 before the first sort.
  // A new opening leaves the mark where it is.
  int MarkedSortItem() const { return marked_sort_item_; }
  // A check box ticked or unticked. "Track" and "Human" compare with the row
  // selected when they are ticked: its last race's track, its other person.
  // The selected horse stays selected while it is shown; otherwise the row
  // shown nearest to it in the whole list is selected (the later of two as
  // near). When no row passes, the list is empty and Enter does nothing.
  void BoxClick(ComboBox box, bool ticked);
  bool BoxTicked(ComboBox box) const { return filter_.Ticked(box); }
  // RESET: every box unticked and every row shown, in the current order.
  void ResetClick();
  // Save List: asks for a path (the lists folder, a name from the kind and
  // the person) and writes SaveListText there through a temporary file, so a
  // failed write leaves no part of a file; a failure is shown on the error
  // display.
  void SaveListClick();
  [[nodiscard]] std::string SaveListText() const;
  // "trainer_holloway_margaret.csv": the kind and the person, lower case,
  // every run of other characters than letters and digits one "_".
  [[nodiscard]] std::string DefaultListName() const;
  static constexpr const char* kSaveListCaption = "Save List";

  // The person's angle table, which the Angles button opens beside the
  // browser and which follows the selected row; `print` prints a page under
  // its title as F2 prints the report. Without them the button does nothing.
  using PagePrinter =
      std::function<void(const std::string& title, const std::vector<std::string>& rows)>;
  void SetAngles(BrowserAngles* angles, PagePrinter print) {
    angles_ = angles;
    print_ = std::move(print);
  }
  void AnglesClick();
  // Escape in the table's window; the browser's closing closes it too.
  void CloseAngles();
  bool AnglesOpen() const { return angles_ != nullptr && angles_->IsOpen(); }
  std::string AnglesCaption() const { return angles_ != nullptr ? angles_->Caption() : ""; }
  // The table for the selected row; nothing while it is closed. A table that
  // cannot be read shows its error and closes.
  const std::vector<std::string>& AngleLines();
  // F2 in the table's window, or in the browser while the table is open.
  void PrintAngles();

  // The record of the rows shown, updated with every filter.
  const std::string& RecordLine() const { return record_line_; }

  // The rows shown, in their order; AllRows() every row in the current order.
  [[nodiscard]] CombinationList Rows() const;
  [[nodiscard]] CombinationList AllRows() const;
  // The horse name of the selected row (characters 5 .. 24 of its first 31),
  // as the horse lookup takes it; empty when no row is selected.
  [[nodiscard]] std::string ChosenHorseName() const;

 private:
  // Backspace alternates between the Horse and Human orders; every other key
  // moves the selection as the list does by itself.
  void OnKeyDown(Key key) override;
  // An empty list that the filters emptied chooses nothing.
  void Choose() override;
  void SortBy(ComboSort sort);
  void SelectCentred(int row);
  // Shows the rows that pass the filter and selects as BoxClick says.
  void ApplyFilter();
  // Shows the rows at `places`, which `test` keeps, and their record.
  void ShowRows(std::vector<ListControl::RowPlace> places, const ComboRowTest& test);
  // The selected row's place in the whole list, or the place remembered
  // while the list is empty.
  std::ptrdiff_t SelectedPlace() const;
  // The rows shown and their chains, in their order.
  PersonCombos Shown() const;
  // The places in rows_ of the rows shown, in their order.
  const std::vector<ListControl::RowPlace>& ShownPlaces() const { return list_.ShownPlaces(); }
  // The kind of a row of these facts, a new one when no row had them.
  uint32_t KindOf(const ComboRowFacts& facts);
  // The entry of the selected row, or null.
  const CombinationEntry* SelectedEntry() const;

  // A row of the whole list and its chain, which moves with it in every sort.
  struct Row {
    CombinationEntry entry;
    ComboChain chain;
  };

  std::string caption_ = kCaption;
  std::string human_label_;
  std::string human_name_;
  std::string other_kind_ = "Human";
  std::string column_heading_ = CombinationHeading(ComboPartner::kJockey);
  PersonKind kind_ = PersonKind::kTrainer;
  std::vector<Row> rows_;  // every row, in the current order
  // The rows' kinds: rows alike in what the boxes but "Human" test of them
  // (their facts) are of one kind, and pass a filter without "Human"
  // together. Each kind's facts and its rows' records summed: a sort only
  // moves rows, so the record of the rows shown is a sum over these.
  std::vector<std::pair<ComboRowFacts, ComboRecord>> records_by_facts_;
  std::unordered_map<uint32_t, uint32_t> kind_of_facts_;  // by FactsKey, into records_by_facts_
  // Of each row of rows_, its kind, apart, so that a filter over a long list
  // costs a look-up of its kind's answer a row, without a branch.
  std::vector<uint32_t> row_kinds_;
  std::vector<uint8_t> kinds_kept_;  // the last filter's answer for each kind
  // The list holds the places in rows_ of the rows shown, ascending; these
  // are the places shown before, kept for their storage.
  std::vector<ListControl::RowPlace> spare_places_;
  ComboFilter filter_;
  std::ptrdiff_t anchor_ = -1;  // the place the selection was last at
  std::string record_line_;
  std::string lists_folder_;
  BrowserAngles* angles_ = nullptr;
  PagePrinter print_;
  uint32_t current_horse_id_ = 0;
  int sort_state_ = 0;  // shared by the sort group and Backspace
  int marked_sort_item_ = -1;
};

}  // namespace quorrel
