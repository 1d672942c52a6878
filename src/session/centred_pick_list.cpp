/*
 * Shows 15 rows of a longer table, with the scroller holding the table row that stands in the
 * middle. A scroll changes that offset and calls Refill, which fetches the texts through
 * TableText.
 */
#include "session/centred_pick_list.h"

#include <utility>
#include <vector>

namespace quorrel {

CentredPickList::CentredPickList(int offset_limit, std::string no_record, Dialogs& dialogs)
    : ListWindow(kVisibleRows, dialogs), scroller_(offset_limit), no_record_(std::move(no_record)) {
  list_.SetRows(std::vector<std::string>(kVisibleRows, no_record_));
}

void CentredPickList::ShowFromCentre() {
  scroller_.Reset();
  Refill();
  list_.Select(kMiddleRow);
}

// Replacing a row keeps the list's selected index.
void CentredPickList::Refill() {
  // With k from -7 to 7 this fills list rows 0 to 14; at offset 3, list row 0 shows table row -4.
  for (int k = -kMiddleRow; k <= kMiddleRow; ++k)
    list_.SetRow(k + kMiddleRow, TableText(scroller_.Offset() + k));
}

bool CentredPickList::ScrollTable(Key key) {
  return scroller_.Scroll(key, list_, [this] { Refill(); });
}

void CentredPickList::OnKeyDown(Key key) {
  // The scroller goes first because it must see the selection as it was before StandardKeyDown
  // moves it.
  ScrollTable(key);
  list_.StandardKeyDown(key);
}

int CentredPickList::SelectedTableOffset() const {
  const int k = list_.Selected() < 0 ? kMiddleRow : list_.Selected();
  return scroller_.Offset() + k - kMiddleRow;
}

void CentredPickList::Choose() {
  if (list_.Selected() < 0 || list_.SelectedText() == no_record_) return;
  Close(ListResult::kOk);
}

}  // namespace quorrel
