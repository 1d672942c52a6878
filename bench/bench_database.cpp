/*
 * Takes a benchmark program from its command line to its run, and picks the horses that the chain
 * benchmarks walk. Control passes from BenchmarkMain to RunBenchmarks, which settles the
 * arguments, then the database, then the caller's prepare step, and runs the benchmarks last. The
 * horse search opens nothing itself: it needs a database that is already open, and reads chains
 * through the chart file's one record buffer, which each successful lookup refills.
 */
#include "bench_database.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "platform/file_name_lookup.h"
#include "writer/database_writer.h"
#include "writer/demo_database.h"

namespace quorrel {

DayNumber BenchLastDay() { return static_cast<DayNumber>(DateToDay({2026, 12, 20})); }

std::string TakeOption(std::vector<char*>& args, std::string_view name) {
  const std::string prefix = std::string(name) + "=";
  std::string value;
  // Starts past the program name. After an erase the next argument has moved into slot i, so i
  // stays put; when the option is repeated, the last value wins.
  for (std::size_t i = 1; i < args.size();) {
    const std::string_view arg = args[i];
    if (arg == name && i + 1 < args.size()) {
      value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (arg.starts_with(prefix)) {
      value = arg.substr(prefix.size());
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return value;
}

std::string EnsureDatabase(std::string folder, std::string_view program) {
  // The folder must not be empty, since back() needs a character; BenchmarkMain turns an empty one
  // away beforehand.
  if (folder.back() != '/') folder.push_back('/');
  if (IsWrittenDatabase(folder)) return folder;
  std::error_code error;
  if (std::filesystem::exists(FindDataFile(folder, "CHART.MAP"), error)) {
    std::cerr << program << ": " << folder
              << " holds a racing database the writer did not make; not replacing it\n";
    return {};
  }
  std::cerr << program << ": writing the max demo database into " << folder << std::endl;
  WriteDemoDatabase(folder, DemoOptions{1, DemoSize::kMax, BenchLastDay()});
  return folder;
}

int RunBenchmarks(std::string_view program, const std::string& folder, std::vector<char*> args,
                  const std::function<void(const std::string&)>& prepare) {
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  // Checked before the database is touched, so a mistyped option ends the run without first
  // writing a large database.
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  try {
    const std::string written = EnsureDatabase(folder, program);
    if (written.empty()) return 2;
    // Must come before the run: the benchmarks read the folder that this callback stores.
    prepare(written);
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << '\n';
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}

std::string Message(std::string_view what, const std::string& name) {
  std::string text(what);
  text.append(" \"").append(TrimTrailingBlanks(name)).append("\"");
  return text;
}

int WalkChain(ChartFile& charts, RaceKey key, int limit) {
  int races = 0;
  // The limit also ends a chain that loops back on itself. With limit 30, a chain of 12 races
  // gives 12 and one of 40 gives 30.
  while (races < limit && !key.IsNone() && charts.FindRace(key).found) {
    ++races;
    key = HorseLine::Decode(charts.ChartRecordBuffer()).PrevRaceKey;
  }
  return races;
}

ChainHorses FindChainHorses(Database& db, int races, std::size_t horses) {
  ChainHorses out;
  const int64_t count = db.horses.RecordCount();
  // Stride through the index so that the chosen horses spread over it.
  constexpr int64_t kStride = 97;
  HorseRecord record{};
  // Offset 1 visits records 1, 98, 195 and so on, offset 2 visits 2, 99, 196; after 97 passes each
  // record has been read once.
  for (int64_t offset = 1; offset <= kStride; ++offset) {
    for (int64_t n = offset; n <= count; n += kStride) {
      db.horses.ReadHorseIndex(n, record);
      const HorseIndexRecord horse = HorseIndexRecord::Decode(record);
      if (horse.LastRaceKey.IsNone()) continue;
      ++out.horses_walked;
      const int length = WalkChain(db.charts, horse.LastRaceKey, races);
      // A longer chain discards the horses gathered so far, so those kept share one length. While
      // that length is still 0, horses whose newest race is not found are gathered too; the first
      // longer chain clears them.
      if (length > out.length) {
        out.length = length;
        out.starts.clear();
        out.names.clear();
      }
      if (length != out.length) continue;
      const std::string name = DecodePackedName(record, kHorseNameLength);
      // Every line of the chain must be this horse's.
      RaceKey key = horse.LastRaceKey;
      for (int r = 0; r < length; ++r) {
        if (!db.charts.FindRace(key).found) {
          out.error = Message("a chain that was walked is not found again, from", name);
          return out;
        }
        const HorseLine line = HorseLine::Decode(db.charts.ChartRecordBuffer());
        if (static_cast<int32_t>(line.HorseNumber & kLineHorseNumberMask) != horse.HorseNumber) {
          out.error = Message("a chain leads to another horse's line, from", name);
          return out;
        }
        key = line.PrevRaceKey;
      }
      if (out.starts.size() < horses) {
        out.starts.push_back(horse.LastRaceKey);
        out.names.push_back(name);
      }
      // Stopping early needs the length to have reached the cap, as a longer chain could otherwise
      // still turn up; short of that the whole index is walked.
      if (out.length == races && out.starts.size() == horses) return out;
    }
  }
  if (out.length == 0) out.error = "no horse has a race that the chart map finds";
  return out;
}

int BenchmarkMain(std::string_view program, int argc, char** argv,
                  const std::function<void(const std::string&)>& prepare) {
  // --database is ours; everything else goes to the benchmark library.
  std::vector<char*> args(argv, argv + argc);
  const std::string folder = TakeOption(args, "--database");
  if (folder.empty()) {
    std::cerr << "usage: " << program << " --database DIR [benchmark options]\n";
    return 2;
  }
  return RunBenchmarks(program, folder, args, prepare);
}

}  // namespace quorrel
