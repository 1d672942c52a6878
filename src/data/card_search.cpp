#include "data/card_search.h"

#include <algorithm>

namespace quorrel {
namespace {

// Race numbers take 4 bits, so a card has at most 16 races in a section.
constexpr int kMaxRacesOfCard = 16;

// The day and track bits of a key: the top 23 of its 32 bits.
uint32_t CardOf(const RaceKey& key) { return key.Value() >> 9; }

// The first position of lo..hi whose card is not below `card`, else hi + 1.
int64_t FirstOfCard(const ChartFile& charts, int64_t lo, int64_t hi, uint32_t card) {
  while (lo <= hi) {
    const int64_t middle = lo + (hi - lo) / 2;
    if (CardOf(charts.ReadChartMap(middle).RaceKey) < card)
      lo = middle + 1;
    else
      hi = middle - 1;
  }
  return lo;
}

void CollectSection(const ChartFile& charts, int64_t lo, int64_t hi, uint32_t card,
                    std::vector<ChartMapEntry>& races) {
  const int64_t first = FirstOfCard(charts, lo, hi, card);
  for (int64_t p = first; p <= hi && p < first + kMaxRacesOfCard; ++p) {
    const ChartMapEntry entry = charts.ReadChartMap(p);
    if (CardOf(entry.RaceKey) != card) break;
    races.push_back(entry);
  }
}

int RaceNumber(const ChartMapEntry& entry) { return (entry.RaceKey.Word() >> 5) & 15; }

}  // namespace

std::vector<ChartMapEntry> FindRacesOfCard(const ChartFile& charts, DayNumber day, int track) {
  const uint32_t card = CardOf(RaceKey::Make(day, MakeRaceWord(track & 0x7F, 0, 0)));
  const int64_t s1 = std::max(0, charts.Section1Count());
  const int64_t s2 = std::max(0, charts.Section2Count());
  std::vector<ChartMapEntry> races;
  CollectSection(charts, 1, s1, card, races);
  CollectSection(charts, s1 + 1, s1 + s2, card, races);
  std::stable_sort(races.begin(), races.end(), [](const ChartMapEntry& a, const ChartMapEntry& b) {
    return RaceNumber(a) < RaceNumber(b);
  });
  return races;
}

}  // namespace quorrel
