// The angle table of the busiest trainer and the busiest jockey of the
// largest demo database: every starter line found through the chart map,
// each start's previous race looked up, and the table tallied, as the
// Angles button does.
//
//   angle_bench --database DIR [benchmark options]
//
// DIR is found or written as data_bench does. The table must be ready
// within 50 ms.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench_database.h"
#include "data/endian.h"
#include "data/person_format.h"
#include "reports/angle_table.h"

namespace quorrel {
namespace {

std::string g_folder;  // set by main before any benchmark runs

// The person of the kind with the most starter lines, counted over every
// record of the chart file (headers and trailers count as noise alike for
// everyone).
uint16_t BusiestPerson(const ChartFile& charts, PersonKind kind) {
  std::map<uint16_t, int64_t> lines;
  std::vector<uint8_t> bytes;
  constexpr int64_t kRead = 65536;
  for (int64_t first = 1; first < charts.RecordCount(); first += kRead) {
    const int64_t count = std::min(kRead, charts.RecordCount() - first);
    charts.ReadChartRecords(first, count, bytes);
    for (int64_t i = 0; i < count; ++i) {
      const uint8_t* line = bytes.data() + i * kChartRecordSize;
      const uint16_t person = kind == PersonKind::kTrainer
                                  ? LoadLittle16(line + 12) & kTrainerNumberMask
                                  : LoadLittle16(line + 14) & kJockeyNumberMask;
      if (person != 0) ++lines[person];
    }
  }
  uint16_t busiest = 1;
  for (const auto& [person, count] : lines)
    if (count > lines[busiest]) busiest = person;
  return busiest;
}

void BM_AngleTable(benchmark::State& state, PersonKind kind) {
  Database db;
  db.OpenAll(g_folder);
  const ComboPerson person{kind, BusiestPerson(db.charts, kind)};
  std::size_t starts = 0;
  for (auto _ : state) {
    const std::vector<PersonStart> found = FindPersonStarts(db.charts, person);
    const AngleTable table =
        TallyAngles(found, kind, {.track = 1, .other_person = 1}, BenchLastDay());
    benchmark::DoNotOptimize(table);
    starts = found.size();
  }
  state.counters["starts"] = static_cast<double>(starts);
}
BENCHMARK_CAPTURE(BM_AngleTable, BusiestTrainer, PersonKind::kTrainer)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AngleTable, BusiestJockey, PersonKind::kJockey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrel

int main(int argc, char** argv) {
  return quorrel::BenchmarkMain("angle_bench", argc, argv,
                                [](const std::string& folder) { quorrel::g_folder = folder; });
}
