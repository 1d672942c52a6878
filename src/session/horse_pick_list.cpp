#include "session/horse_pick_list.h"

#include "reports/horse_neighbours.h"
#include "session/keys.h"

namespace quorrel {
HorsePickList::HorsePickList()
    : ListWindow(kVisibleRows), table_(2 * kHorseNeighbourReach + 1, kNoHorse) {
  list_.SetRows(std::vector<std::string>(kVisibleRows, kNoHorse));
}

const std::string& HorsePickList::TableRow(int offset) const {
  return table_[static_cast<std::size_t>(offset + kHorseNeighbourReach)];
}

void HorsePickList::ShowHorsePickList(const HorseFile& horses, int32_t centre) {
  table_ = HorseNeighbourTable(horses, centre);
  scroller_.Reset();
  Refill();
  list_.Select(kMiddleRow);
  Reopen();
}

void HorsePickList::Refill() {
  for (int k = -kMiddleRow; k <= kMiddleRow; ++k)
    list_.SetRow(k + kMiddleRow, TableRow(scroller_.Offset() + k));
}

void HorsePickList::KeyDown(int key) {
  scroller_.Scroll(key, list_, [this] { Refill(); });
  list_.StandardKeyDown(key);
}

void HorsePickList::ChooseSelected() {
  if (list_.Selected() < 0 || list_.SelectedText() == kNoHorse) return;
  Close(ListResult::kOk);
}

void HorsePickList::KeyPress(char c) {
  if (c == keys::kEscape) {
    Close(ListResult::kCancel);
  } else if (c == keys::kEnter) {
    ChooseSelected();
  } else {
    list_.StandardKeyPress(c);
  }
}

void HorsePickList::MousePress(int row, bool left_button) {
  ListWindow::MousePress(row, left_button);
  ChooseSelected();
}

}  // namespace quorrel
