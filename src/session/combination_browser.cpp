#include "session/combination_browser.h"

#include <utility>
#include <vector>

#include "session/keys.h"

namespace quorrel {

void CombinationBrowser::Show(const std::string& kind, const std::string& person_text,
                              CombinationList rows, uint32_t current_horse_id) {
  caption_ = kind + " =  " + person_text;
  human_label_ = kind + " Combos";
  human_name_ = person_text;
  other_kind_ = kind == "Trainer" ? "Jockey" : "Trainer";
  rows_ = std::move(rows);
  current_horse_id_ = current_horse_id;
  std::vector<std::string> texts;
  texts.reserve(rows_.size());
  for (const CombinationEntry& row : rows_) texts.push_back(row.Text);
  list_.SetRows(std::move(texts));
  SelectCentred(InitialComboRow(rows_, current_horse_id_));
  sort_state_ = 0;
  Reopen();
}

void CombinationBrowser::RadioSortClick(int item) {
  if (item < 0 || item > 3) return;
  Guard([this, item] {
    marked_sort_item_ = item;
    sort_state_ = item;
    SortBy(static_cast<ComboSort>(item));
  });
}

void CombinationBrowser::OnKeyDown(Key key) {
  if (key == Key::kBackspace) {
    sort_state_ = (sort_state_ + 1) & 1;
    SortBy(sort_state_ == 0 ? ComboSort::kHorse : ComboSort::kHuman);
  }
  list_.StandardKeyDown(key);
}

std::string CombinationBrowser::ChosenHorseName() const {
  if (list_.Selected() < 0) return {};
  const std::string text = list_.SelectedText().substr(0, 31);
  return text.size() > 4 ? text.substr(4, 20) : std::string();
}

void CombinationBrowser::SortBy(ComboSort sort) {
  if (rows_.empty()) return;
  const int selected = SortCombinationList(rows_, sort, current_horse_id_, list_.Selected());
  for (std::size_t r = 0; r < rows_.size(); ++r) list_.SetRow(static_cast<int>(r), rows_[r].Text);
  if (selected >= 0) SelectCentred(selected);
}

// Scrolls to the top, selects the row and then scrolls so that the row stands
// in the middle of the view, or as near it as the first and last rows allow.
void CombinationBrowser::SelectCentred(int row) {
  list_.SetTopRow(0);
  list_.Select(row);
  list_.SetTopRow(CentredTopRow(row, list_.RowCount()));
}

}  // namespace quorrel
