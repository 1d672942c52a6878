#pragma once

#include <cstdint>
#include <vector>

namespace quorrel {

// The races of the chart map found whole, by race key without its finish
// bits, each section sorted on its own; a key resolves in section 1 first,
// as the chart map's search does.
struct RaceTable {
  struct Race {
    uint32_t key;    // race key without finish bits
    int32_t header;  // CHART.IDX record of the race's header
    int32_t starters;
    bool operator<(const Race& other) const { return key < other.key; }
  };
  std::vector<Race> section1;
  std::vector<Race> section2;

  // The race of `key` (finish bits ignored), or nullptr.
  const Race* Find(uint32_t key) const;
};

}  // namespace quorrel
