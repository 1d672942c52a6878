/*
 * Fills a table of neighbours from the horse file and lets the base list read it by offset from
 * the centre.
 */
#include "session/horse_pick_list.h"

#include "reports/horse_neighbours.h"

namespace quorrel {

HorsePickList::HorsePickList(Dialogs& dialogs)
    : CentredPickList(kOffsetLimit, kNoHorse, dialogs),
      table_(2 * kHorseNeighbourReach + 1, kNoHorse) {}

const std::string& HorsePickList::TableRow(int offset) const {
  // Shifts the offset to an index: -127 becomes 0, the centre 127.
  return table_[static_cast<std::size_t>(offset + kHorseNeighbourReach)];
}

void HorsePickList::ShowHorsePickList(const HorseFile& horses, int32_t centre) {
  table_ = HorseNeighbourTable(horses, centre);
  ShowFromCentre();
  Reopen();
}

}  // namespace quorrel
