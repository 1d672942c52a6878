#include "session/person_pick_list.h"

#include "data/text_helpers.h"
#include "session/keys.h"

namespace quorrel {
PersonPickList::PersonPickList(PersonKind kind, Dialogs& dialogs)
    : CentredPickList(kOffsetLimit, kNoPerson, dialogs),
      kind_(kind),
      table_(2 * kTableReach + 1, TableEntry{kNoPerson, 0}) {}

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
    const PersonEntry entry = persons_->ReadEntry(record);
    row.text = TrimTrailingBlanks(entry.Name);
    row.number = entry.Number;
  }
}

void PersonPickList::Centre(int32_t centre) {
  FillNeighbourTable(centre);
  ShowFromCentre();
}

void PersonPickList::Show(const PersonFile& persons, int32_t centre) {
  persons_ = &persons;
  Centre(centre);
  search_key_.clear();
  Reopen();
}

void PersonPickList::OnKeyDown(Key key) {
  // Every scrolling key ends the typed search text.
  if (ScrollTable(key)) search_key_.clear();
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

void PersonPickList::CharacterTyped(char c) {
  const int code = static_cast<unsigned char>(c);
  if (c == chars::kBackspace) {
    search_key_.clear();
  } else if (code >= 32 && code <= 127) {
    TypeAhead(c);
  }
  list_.StandardKeyPress(c);
}

uint16_t PersonPickList::ChosenNumber() const { return TableRow(SelectedTableOffset()).number; }

}  // namespace quorrel
