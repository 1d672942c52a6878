// The reports on the largest demo database: a horse's past-performance page
// for horses with 30 races, the chart of such a horse's latest race, and the
// chart browser's race list of a card.
//
//   report_bench --database DIR [benchmark options]
//   report_bench --database DIR --print-names N
//
// DIR is found or written as data_bench does. --print-names prints the names
// of N horses with 30 races, one a line, and exits.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <deque>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench_database.h"
#include "data/text_helpers.h"
#include "reports/horse_report.h"
#include "reports/race_chart.h"
#include "reports/race_list.h"

namespace quorrel {
namespace {

constexpr int kChainRaces = 30;  // races the report records
constexpr int kHorses = 16;      // horses the benchmarks cycle over

std::string g_folder;  // set by main before any benchmark runs

// No pick list, no history list.
class NoHooks : public HorseReportHooks {
 public:
  std::optional<std::string> ShowHorsePickList(int32_t) override { return std::nullopt; }
  std::string HistoryRow0() const override { return "@"; }
  void RecordViewedHorse(const std::string&) override {}
};

// The database opened as the program opens it, with the names of horses
// with 30 races and, per horse, the navigation state its report leaves.
struct Session {
  Database db;
  NavigationState nav;
  LoadedData loaded;
  ReportPage page;
  NoHooks hooks;
  std::vector<std::string> names;        // trimmed, as typed
  std::deque<NavigationState> reported;  // after each name's report
  std::string error;

  ReportContext Context(NavigationState& state) { return {db, loaded, state, page}; }
};

std::unique_ptr<Session> OpenSession() {
  auto s = std::make_unique<Session>();
  s->loaded = LoadAllData(s->db, g_folder, BenchLastDay(), s->nav);
  const ChainHorses chains = FindChainHorses(s->db, kChainRaces, kHorses);
  if (!chains.error.empty()) {
    s->error = chains.error;
  } else if (chains.length < kChainRaces) {
    s->error = "no horse has " + std::to_string(kChainRaces) + " races; longest " +
               std::to_string(chains.length);
  }
  if (!s->error.empty()) return s;
  for (const std::string& padded : chains.names) {
    const std::string name = TrimTrailingBlanks(padded);
    ReportContext context = s->Context(s->nav);
    if (!RunHorseReport(context, name, s->hooks)) {
      s->error = Message("the report does not find", name);
    } else if (s->nav.HorseRaceCount != kChainRaces) {
      s->error = Message(
          "the report records " + std::to_string(s->nav.HorseRaceCount) + " races for", name);
    } else {
      s->names.push_back(name);
      s->reported.push_back(s->nav);
      s->reported.back().ChartRaceIndex = 1;
      NavigationState check = s->reported.back();
      ReportContext chart = s->Context(check);
      if (!ShowRaceChart(chart)) s->error = Message("no chart of the latest race of", name);
    }
    if (!s->error.empty()) break;
  }
  return s;
}

Session& Shared() {
  static const std::unique_ptr<Session> session = OpenSession();
  return *session;
}

void BM_HorseReport30(benchmark::State& state) {
  Session& s = Shared();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  ReportContext context = s.Context(s.nav);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunHorseReport(context, s.names[i], s.hooks));
    benchmark::ClobberMemory();
    if (++i == s.names.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["horses"] = static_cast<double>(s.names.size());
}
BENCHMARK(BM_HorseReport30)->Unit(benchmark::kMicrosecond);

// The chart of race 1 of each horse in turn, on the state its report left
// (the chart changes only slot 0 of it, which it does not read).
void BM_RaceChart(benchmark::State& state) {
  Session& s = Shared();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  std::vector<ReportContext> contexts;
  for (NavigationState& nav : s.reported) contexts.push_back(s.Context(nav));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ShowRaceChart(contexts[i]));
    benchmark::ClobberMemory();
    if (++i == contexts.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["horses"] = static_cast<double>(contexts.size());
}
BENCHMARK(BM_RaceChart)->Unit(benchmark::kMicrosecond);

// The chart browser's race list of a track of a day, for the first track of
// each of the newest days in turn: two bounded searches of the chart map and
// the records of each race, however large the map.
void BM_RaceListOfCard(benchmark::State& state) {
  Session& s = Shared();
  std::vector<std::pair<DayNumber, int>> cards;
  for (const RaceDay& day : s.loaded.RaceDays) {
    if (cards.size() >= kHorses) break;
    const std::vector<int> codes = TrackCodesOfDay(day);
    if (!codes.empty()) cards.emplace_back(day.day, codes.front());
  }
  if (cards.empty()) {
    state.SkipWithError("the chart map holds no race day");
    return;
  }
  std::size_t i = 0;
  std::size_t races = 0;
  for (auto _ : state) {
    const std::vector<RaceListRow> rows = RaceListOfCard(s.db, cards[i].first, cards[i].second);
    races += rows.size();
    benchmark::DoNotOptimize(rows.data());
    if (++i == cards.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["races"] = static_cast<double>(races) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaceListOfCard)->Unit(benchmark::kMicrosecond);

// Prints the names of `count` horses with 30 races; the exit status.
int PrintNames(const std::string& folder, const std::string& count_text) {
  int count = 0;
  const auto [end, error] =
      std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
  if (error != std::errc() || end != count_text.data() + count_text.size() || count < 1) {
    std::cerr << "report_bench: --print-names wants a count, not \"" << count_text << "\"\n";
    return 2;
  }
  Database db;
  db.OpenAll(folder);
  const ChainHorses chains = FindChainHorses(db, kChainRaces, static_cast<std::size_t>(count));
  if (!chains.error.empty() || chains.length < kChainRaces ||
      chains.names.size() < static_cast<std::size_t>(count)) {
    std::cerr << "report_bench: fewer than " << count << " horses with " << kChainRaces
              << " races\n";
    return 1;
  }
  for (const std::string& name : chains.names) std::cout << TrimTrailingBlanks(name) << '\n';
  return 0;
}

}  // namespace
}  // namespace quorrel

int main(int argc, char** argv) {
  // --database and --print-names are ours; everything else goes to the benchmark library.
  std::vector<char*> args(argv, argv + argc);
  const std::string folder = quorrel::TakeOption(args, "--database");
  const std::string names = quorrel::TakeOption(args, "--print-names");
  if (folder.empty()) {
    std::cerr << "usage: report_bench --database DIR [--print-names N | benchmark options]\n";
    return 2;
  }
  if (!names.empty()) {
    try {
      const std::string written = quorrel::EnsureDatabase(folder, "report_bench");
      return written.empty() ? 2 : quorrel::PrintNames(written, names);
    } catch (const std::exception& e) {
      std::cerr << "report_bench: " << e.what() << '\n';
      return 1;
    }
  }
  return quorrel::RunBenchmarks("report_bench", folder, args, [](const std::string& written) {
    quorrel::g_folder = written;
    benchmark::AddCustomContext("database", written);
  });
}
