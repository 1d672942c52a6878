// The combination browser's sort on the longest list the list files can
// address (65,535 horses), for each sort key. Built into report_bench; needs no
// database.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "data/text_helpers.h"
#include "reports/combination_rows.h"

namespace quorrel {
namespace {

constexpr std::size_t kLongestList = 65535;

// Rows as the browser holds them, from a fixed generator: names of three to
// seven letters from a small alphabet (so many share a key), 40 persons, 12
// tracks and two years of days.
CombinationList LongList() {
  std::mt19937 random(11);
  const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto word = [&](int letters) {
    std::string text;
    for (int i = 0; i < letters; ++i) text.push_back(static_cast<char>('A' + below(8)));
    return text;
  };
  static const char* const kTracks[] = {"Sar", "Aqu", "Bel", "CD ", "Kee", "SA ",
                                        "GP ", "Del", "Mth", "Pim", "Lrl", "Op "};
  CombinationList rows;
  for (std::size_t r = 0; r < kLongestList; ++r) {
    std::string text = " 4+ ";
    text.append(FitWidth(word(3 + below(5)), 20))
        .append("  ")
        .append(FitWidth(LowerCaseText("PERSON " + word(2)), 16))
        .append("  18Sep17- 7")
        .append(kTracks[below(12)])
        .append("  3");
    const auto day = static_cast<DayNumber>(16000 + below(730));
    rows.push_back(
        {text, RaceKey::Make(day, MakeRaceWord(39, 7, 3)), static_cast<uint32_t>(r + 1)});
  }
  return rows;
}

void BM_SortLongestList(benchmark::State& state) {
  static const CombinationList kRows = LongList();
  const auto sort = static_cast<ComboSort>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    CombinationList rows = kRows;
    state.ResumeTiming();
    benchmark::DoNotOptimize(SortCombinationList(rows, sort, 30000, 0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLongestList));
}
BENCHMARK(BM_SortLongestList)->ArgName("sort")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The selection's worst case: every row is the current horse's (a damaged
// index may give every record one number), in reverse order of distinct names.
void BM_SortReversedRowsOfOneHorse(benchmark::State& state) {
  static const CombinationList kRows = [] {
    CombinationList rows;
    for (std::size_t r = 0; r < kLongestList; ++r) {
      std::string name;
      for (std::size_t v = kLongestList - r; v > 0; v /= 26)
        name.push_back(static_cast<char>('A' + v % 26));
      std::reverse(name.begin(), name.end());
      rows.push_back(
          {" 4+ " + FitWidth(name, 20), RaceKey::Make(16000, MakeRaceWord(39, 7, 3)), 1});
    }
    return rows;
  }();
  for (auto _ : state) {
    state.PauseTiming();
    CombinationList rows = kRows;
    state.ResumeTiming();
    benchmark::DoNotOptimize(SortCombinationList(rows, ComboSort::kHorse, 1, 0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLongestList));
}
BENCHMARK(BM_SortReversedRowsOfOneHorse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrel
