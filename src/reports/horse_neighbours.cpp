#include "reports/horse_neighbours.h"

#include "data/packed_name.h"
#include "reports/merged_names.h"

namespace quorrel {

std::vector<std::string> HorseNeighbourTable(const HorseFile& horses, int32_t centre) {
  const auto name_of = [&horses](int64_t record) {
    HorseRecord buffer;
    horses.ReadHorseIndex(record, buffer);
    return DecodePackedName(std::span<const uint8_t>(buffer.data(), 16), 24);
  };
  const MergedNames names(name_of, horses.Section1Count(), horses.Section2Count());
  constexpr auto kReach = static_cast<std::size_t>(kHorseNeighbourReach);
  std::vector<std::string> rows(2 * kReach + 1, std::string(31, '\x7F'));
  const int64_t count = horses.RecordCount();
  // A centre before the first record stands before every name, one after
  // the last after every name; neither is a row of its own.
  std::vector<std::string> after, before;
  if (centre < 1) {
    after = names.AtAndAfter({}, kReach);
    for (std::size_t k = 0; k < after.size(); ++k) rows[kReach + 1 + k] = after[k];
    return rows;
  }
  if (centre > count) {
    before = names.Before(std::string(32, '\xFF'), kReach);
  } else {
    const std::string name = name_of(centre);
    after = names.AtAndAfter(name, kReach + 1);
    before = names.Before(name, kReach);
  }
  for (std::size_t k = 0; k < after.size(); ++k) rows[kReach + k] = after[k];
  for (std::size_t k = 0; k < before.size(); ++k) rows[kReach - 1 - k] = before[k];
  return rows;
}

}  // namespace quorrel
