// The data layer on the largest demo database: start-up, the horse name
// search, a horse's chain of races and the trainer name search.
//
//   data_bench --database DIR [benchmark options]
//
// DIR without a database the writer made gets the max demo database first,
// always from the same seed and last day so that runs compare.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_database.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "reports/loaded_data.h"

namespace quorrel {
namespace {

constexpr int kNameCount = 4096;  // horse names to cycle over
constexpr int kChainRaces = 30;   // races of a past-performance page
constexpr int kChainHorses = 64;  // horses whose chains are walked
constexpr int kTrainerKeyCount = 1024;

std::string g_folder;  // set by main before any benchmark runs

// The database the lookup benchmarks share, opened on first use.
Database& Shared() {
  static Database db;
  if (!db.charts.IsOpen()) db.OpenAll(g_folder);
  return db;
}

// ------------------------------------------------------------------- start-up

// What start-up does before the first page: open the files, walk the chart
// map from the newest entry down to build the race-day table, and set the
// current horse, trainer and jockey.
void BM_StartUp(benchmark::State& state) {
  int64_t entries = 0;
  std::size_t days = 0;
  for (auto _ : state) {
    Database db;
    NavigationState nav;
    const LoadedData loaded = LoadAllData(db, g_folder, BenchLastDay(), nav);
    entries = db.charts.MapEntryCount();
    days = loaded.RaceDays.size();
    benchmark::DoNotOptimize(days);
    db.CloseAll();
  }
  state.counters["map_entries"] = static_cast<double>(entries);
  state.counters["day_runs"] = static_cast<double>(days);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Opening and closing alone, to tell the mapping cost from the map walk.
void BM_OpenClose(benchmark::State& state) {
  for (auto _ : state) {
    Database db;
    db.OpenAll(g_folder);
    benchmark::DoNotOptimize(db.charts.MapEntryCount());
    db.CloseAll();
  }
}
BENCHMARK(BM_OpenClose)->Unit(benchmark::kMicrosecond);

// -------------------------------------------------------------- horse names

// Names as the reports pass them (padded to 24): existing ones spread over the
// whole index, and the same names with a letter changed so that none exists.
struct HorseNames {
  std::vector<std::string> hits;
  std::vector<std::string> misses;
  int hits_in_section2 = 0;
  std::string error;
};

HorseNames MakeHorseNames() {
  HorseNames out;
  const HorseFile& horses = Shared().horses;
  const int64_t count = horses.RecordCount();
  if (count <= 0) {
    out.error = "the horse index is empty";
    return out;
  }
  HorseRecord record{};
  for (int64_t k = 0; k < kNameCount; ++k) {
    horses.ReadHorseIndex(1 + (count - 1) * k / (kNameCount - 1), record);
    const std::string name = DecodePackedName(record, kHorseNameLength);
    const HorseNameSearch found = horses.FindHorseName(name, record);
    if (!found.found || DecodePackedName(record, kHorseNameLength) != name) {
      out.error = Message("an indexed name is not found:", name);
      return out;
    }
    if (found.record > horses.Section1Count()) ++out.hits_in_section2;
    out.hits.push_back(name);

    // Step letters from the end of the name until the name exists nowhere.
    const std::string trimmed = TrimTrailingBlanks(name);
    for (std::size_t i = trimmed.size(); i-- > 0;) {
      const char c = trimmed[i];
      if (c < 'A' || c > 'Z') continue;
      std::string miss = trimmed;
      miss[i] = c == 'Z' ? 'A' : static_cast<char>(c + 1);
      miss = FitWidth(miss, kHorseNameLength);
      if (!horses.FindHorseName(miss, record).found) {
        out.misses.push_back(miss);
        break;
      }
    }
  }
  if (out.misses.empty()) out.error = "no absent name could be made";
  return out;
}

const HorseNames& Names() {
  static const HorseNames names = MakeHorseNames();
  return names;
}

void FindNames(benchmark::State& state, const std::vector<std::string>& names) {
  const HorseFile& horses = Shared().horses;
  HorseRecord record{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(horses.FindHorseName(names[i], record));
    benchmark::DoNotOptimize(record);
    if (++i == names.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["names"] = static_cast<double>(names.size());
}

void BM_FindHorseNameHit(benchmark::State& state) {
  const HorseNames& names = Names();
  if (!names.error.empty()) {
    state.SkipWithError(names.error.c_str());
    return;
  }
  FindNames(state, names.hits);
  state.counters["in_section2"] = names.hits_in_section2;
}
BENCHMARK(BM_FindHorseNameHit)->Unit(benchmark::kMicrosecond);

void BM_FindHorseNameMiss(benchmark::State& state) {
  const HorseNames& names = Names();
  if (!names.error.empty()) {
    state.SkipWithError(names.error.c_str());
    return;
  }
  FindNames(state, names.misses);
}
BENCHMARK(BM_FindHorseNameMiss)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------- race chains

// The newest races of kChainHorses horses with the longest chains.
void BM_RaceChain(benchmark::State& state) {
  static const ChainHorses chains = FindChainHorses(Shared(), kChainRaces, kChainHorses);
  if (!chains.error.empty()) {
    state.SkipWithError(chains.error.c_str());
    return;
  }
  ChartFile& charts = Shared().charts;
  std::size_t i = 0;
  int64_t lookups = 0;
  for (auto _ : state) {
    const int races = WalkChain(charts, chains.starts[i], kChainRaces);
    benchmark::DoNotOptimize(races);
    lookups += races;
    if (++i == chains.starts.size()) i = 0;
  }
  state.counters["chain_races"] = chains.length;
  state.counters["horses"] = static_cast<double>(chains.starts.size());
  state.counters["horses_walked"] = static_cast<double>(chains.horses_walked);
  state.counters["lookups"] =
      benchmark::Counter(static_cast<double>(lookups), benchmark::Counter::kAvgIterations);
  if (chains.length < kChainRaces) {
    std::string label = "no horse has ";
    label.append(std::to_string(kChainRaces))
        .append(" races; longest ")
        .append(std::to_string(chains.length));
    state.SetLabel(label);
  }
}
BENCHMARK(BM_RaceChain)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- trainers

// The first 4 to 8 characters of trainer names spread over the index, as
// typed into the trainer search.
struct TrainerKeys {
  std::vector<std::string> keys;
  std::string error;
};

TrainerKeys MakeTrainerKeys() {
  TrainerKeys out;
  const TrainerFile& trainers = Shared().trainers;
  const int64_t count = trainers.TrainerRecordCount();
  for (int64_t k = 0; k < kTrainerKeyCount && count > 0; ++k) {
    const std::string name = TrimTrailingBlanks(
        trainers.ReadTrainerEntry(1 + (count - 1) * k / (kTrainerKeyCount - 1)).Name);
    const std::string key = TrimTrailingBlanks(name.substr(0, static_cast<std::size_t>(4 + k % 5)));
    if (key.empty()) continue;
    const int32_t found = trainers.FindTrainer(key);
    if (found <= 0 || !trainers.ReadTrainerEntry(found).Name.starts_with(key)) {
      out.error = Message("no trainer found for", key);
      return out;
    }
    out.keys.push_back(key);
  }
  if (out.keys.empty()) out.error = "the trainer index holds no names";
  return out;
}

void BM_FindTrainer(benchmark::State& state) {
  static const TrainerKeys keys = MakeTrainerKeys();
  if (!keys.error.empty()) {
    state.SkipWithError(keys.error.c_str());
    return;
  }
  const TrainerFile& trainers = Shared().trainers;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(trainers.FindTrainer(keys.keys[i]));
    if (++i == keys.keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["keys"] = static_cast<double>(keys.keys.size());
}
BENCHMARK(BM_FindTrainer)->Unit(benchmark::kMicrosecond);

// -------------------------------------------------------------------- main

void AddDatabaseContext() {
  const Database& db = Shared();
  benchmark::AddCustomContext("database", g_folder);
  benchmark::AddCustomContext("races", std::to_string(db.charts.MapEntryCount()));
  benchmark::AddCustomContext("horses", std::to_string(db.horses.RecordCount()));
  benchmark::AddCustomContext("trainers", std::to_string(db.trainers.TrainerRecordCount()));
  benchmark::AddCustomContext("jockeys", std::to_string(db.jockeys.JockeyRecordCount()));
}

}  // namespace
}  // namespace quorrel

int main(int argc, char** argv) {
  return quorrel::BenchmarkMain("data_bench", argc, argv, [](const std::string& written) {
    quorrel::g_folder = written;
    quorrel::AddDatabaseContext();
  });
}
