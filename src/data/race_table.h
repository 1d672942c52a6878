#pragma once

#include <cstddef>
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
  // One section's races in key order, with where each day's races begin.
  struct Section {
    static constexpr std::size_t kDays = 65536;
    std::vector<Race> races;
    std::vector<uint32_t> day_start;  // kDays + 1 entries once sorted
    void Sort();
    const Race* Find(uint32_t key) const;
  };
  Section section1;
  Section section2;
  // The horse number of each CHART.IDX record that is a line of a whole
  // race, so that resolving a key reads nothing.
  std::vector<uint32_t> line_horse;
  // The keys of the map's races whose lines are not whole, in order.
  std::vector<uint32_t> damaged;

  // The race of `key` (finish bits ignored), or nullptr.
  const Race* Find(uint32_t key) const;
};

}  // namespace quorrel
