#include "reports/horse_neighbours.h"

#include "data/packed_name.h"

namespace quorrel {

std::vector<std::string> HorseNeighbourTable(const HorseFile& horses, int32_t centre) {
  std::vector<std::string> rows(2 * kHorseNeighbourReach + 1, std::string(31, '\x7F'));
  for (int offset = -kHorseNeighbourReach; offset <= kHorseNeighbourReach; ++offset) {
    const int64_t record = static_cast<int64_t>(centre) + offset;
    if (record < 1 || record > horses.RecordCount()) continue;
    HorseRecord buffer;
    horses.ReadHorseIndex(record, buffer);
    rows[static_cast<std::size_t>(offset + kHorseNeighbourReach)] =
        DecodePackedName(std::span<const uint8_t>(buffer.data(), 16), 24);
  }
  return rows;
}

}  // namespace quorrel
