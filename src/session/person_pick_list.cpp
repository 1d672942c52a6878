#include "session/person_pick_list.h"

#include <utility>

#include "session/keys.h"

namespace quorrel {
PersonPickList::PersonPickList(std::string caption)
    : ListWindow(kVisibleRows),
      caption_(std::move(caption)),
      table_(2 * kTableReach + 1, TableEntry{kNoPerson, 0}) {
  list_.SetRows(std::vector<std::string>(kVisibleRows, kNoPerson));
}

const PersonPickList::TableEntry& PersonPickList::TableRow(int offset) const {
  return table_[static_cast<std::size_t>(offset + kTableReach)];
}

// Rows without a record keep the number an earlier filling left in them.
void PersonPickList::FillNeighbourTable(int32_t centre) {
  for (int offset = -kTableReach; offset <= kTableReach; ++offset) {
    TableEntry& row = table_[static_cast<std::size_t>(offset + kTableReach)];
    const int64_t record = static_cast<int64_t>(centre) + offset;
    if (record < 1 || record > persons_->RecordCount()) {
      row.text = kNoPerson;
      continue;
    }
    PersonEntry entry = persons_->ReadEntry(record);
    entry.Name.resize(kRowLength, ' ');
    row.text = std::move(entry.Name);
    row.number = entry.Number;
  }
}

void PersonPickList::Centre(int32_t centre) {
  FillNeighbourTable(centre);
  scroller_.Reset();
  Refill();
  list_.Select(kMiddleRow);
}

void PersonPickList::Show(const PersonFile& persons, int32_t centre) {
  persons_ = &persons;
  Centre(centre);
  search_key_.clear();
  Reopen();
}

void PersonPickList::Refill() {
  for (int k = -kMiddleRow; k <= kMiddleRow; ++k)
    list_.SetRow(k + kMiddleRow, TableRow(scroller_.Offset() + k).text);
}

void PersonPickList::KeyDown(int key) {
  // Every scrolling key ends the typed search text.
  if (scroller_.Scroll(key, list_, [this] { Refill(); })) search_key_.clear();
  list_.StandardKeyDown(key);
}

// The search text always begins some name or is empty: a character that
// makes it begin none is dropped again.
void PersonPickList::TypeAhead(char c) {
  if (search_key_.size() < kSearchKeyLength) search_key_.push_back(c);
  const int32_t found = persons_ == nullptr ? 0 : persons_->Find(search_key_);
  if (found == 0) {
    if (!search_key_.empty()) search_key_.pop_back();
    return;
  }
  Centre(found);
}

void PersonPickList::ChooseSelected() {
  if (list_.Selected() < 0 || list_.SelectedText() == kNoPerson) return;
  Close(ListResult::kOk);
}

void PersonPickList::KeyPress(char c) {
  const int code = static_cast<unsigned char>(c);
  if (code == keys::kEscape) {
    Close(ListResult::kCancel);
    return;
  }
  if (code == keys::kEnter) {
    ChooseSelected();
    return;
  }
  if (code == keys::kBackspace) {
    search_key_.clear();
  } else if (code >= 32 && code <= 127) {
    TypeAhead(c);
  }
  list_.StandardKeyPress(c);
}

void PersonPickList::MousePress(int row, bool left_button) {
  ListWindow::MousePress(row, left_button);
  ChooseSelected();
}

uint16_t PersonPickList::ChosenNumber() const {
  const int k = list_.Selected() < 0 ? kMiddleRow : list_.Selected();
  return TableRow(scroller_.Offset() + k - kMiddleRow).number;
}

}  // namespace quorrel
