// The consistency check on the largest demo database (to stay under 2 s).
//
//   check_bench --database DIR [benchmark options]
//
// DIR is found or written as data_bench does.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_database.h"
#include "data/database_check.h"

namespace quorrel {
namespace {

std::string g_folder;  // set by main before any benchmark runs

void BM_CheckDatabase(benchmark::State& state) {
  bool clean = false;
  for (auto _ : state) {
    const DatabaseCheck check = CheckDatabase(g_folder);
    clean = check.Clean();
    benchmark::DoNotOptimize(clean);
  }
  state.counters["clean"] = clean ? 1 : 0;
}
BENCHMARK(BM_CheckDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quorrel

int main(int argc, char** argv) {
  return quorrel::BenchmarkMain("check_bench", argc, argv,
                                [](const std::string& written) { quorrel::g_folder = written; });
}
