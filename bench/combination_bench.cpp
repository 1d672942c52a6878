// The combination browser's record on the largest demo database: the chains
// of a full list of 255 horses with 30 races or more each walked through the
// chart file, and the record line of the rows shown summed from them.
//
//   combination_bench --database DIR [benchmark options]
//
// DIR is found or written as data_bench does. The walk of the whole list must
// stay under 5 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_database.h"
#include "reports/combination_filters.h"
#include "reports/combination_record.h"

namespace quorrel {
namespace {

constexpr int kChainRaces = 30;
constexpr std::size_t kListRows = 255;  // a full combination list

std::string g_folder;  // set by main before any benchmark runs

struct List {
  Database db;
  CombinationList rows;
  std::string error;
};

std::unique_ptr<List> OpenList() {
  auto list = std::make_unique<List>();
  list->db.OpenAll(g_folder);
  const ChainHorses horses = FindChainHorses(list->db, kChainRaces, kListRows);
  if (!horses.error.empty()) list->error = horses.error;
  if (horses.length < kChainRaces || horses.starts.size() < kListRows)
    list->error = "the database has too few horses with 30 races";
  for (const RaceKey& start : horses.starts) list->rows.push_back({" 4+ HORSE", start, 0});
  return list;
}

// Every chain of the list walked, as opening the browser does.
void BM_RecordOfAFullList(benchmark::State& state) {
  const std::unique_ptr<List> list = OpenList();
  if (!list->error.empty()) {
    state.SkipWithError(list->error.c_str());
    return;
  }
  int64_t races = 0;
  for (auto _ : state) {
    // Any trainer: the walk is the same whoever the races count for.
    const std::vector<ComboChain> chains =
        WalkComboChains(list->db.charts, list->rows, {PersonKind::kTrainer, 1}, BenchLastDay());
    ComboRecord record;
    for (const ComboChain& chain : chains) {
      record += chain.record;
      races += chain.wins;  // keeps the walk from being optimised away
    }
    benchmark::DoNotOptimize(ComboRecordLine(record));
  }
  benchmark::DoNotOptimize(races);
  state.counters["horses"] = static_cast<double>(list->rows.size());
  // Races walked per horse (the chains go on past their 30th race).
  int64_t walked = 0;
  for (const CombinationEntry& row : list->rows)
    walked += WalkChain(list->db.charts, row.ComboDateKey, kMaxChainRaces);
  state.counters["races_per_horse"] =
      static_cast<double>(walked) / static_cast<double>(list->rows.size());
}
BENCHMARK(BM_RecordOfAFullList)->Unit(benchmark::kMillisecond);

// The record line of the rows a box keeps, from chains already walked.
void BM_FilterAndRecordLine(benchmark::State& state) {
  const std::unique_ptr<List> list = OpenList();
  if (!list->error.empty()) {
    state.SkipWithError(list->error.c_str());
    return;
  }
  const std::vector<ComboChain> chains =
      WalkComboChains(list->db.charts, list->rows, {PersonKind::kTrainer, 1}, BenchLastDay());
  ComboFilter filter;
  filter.ticked[static_cast<std::size_t>(ComboBox::kTurf)] = true;
  for (auto _ : state) {
    ComboRecord record;
    for (std::size_t r = 0; r < list->rows.size(); ++r)
      if (filter.Keeps(list->rows[r], chains[r])) record += chains[r].record;
    benchmark::DoNotOptimize(ComboRecordLine(record));
  }
}
BENCHMARK(BM_FilterAndRecordLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorrel

int main(int argc, char** argv) {
  return quorrel::BenchmarkMain("combination_bench", argc, argv, [](const std::string& written) {
    quorrel::g_folder = written;
    benchmark::AddCustomContext("database", written);
  });
}
