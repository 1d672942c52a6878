#pragma once

// What the benchmark programs share: the database of --database DIR (the max
// demo database, written on first use) and the horses of it with the longest
// chains of races.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/database.h"
#include "data/day_number.h"

namespace quorrel {

// The last day of the demo database, taken as today by the report benchmarks.
DayNumber BenchLastDay();

// Removes "--NAME VALUE" or "--NAME=VALUE" from `args`; its value, or empty.
std::string TakeOption(std::vector<char*>& args, std::string_view name);

// `folder` with a trailing '/' once it holds a database the writer made: the
// max demo database is written first when it holds none; empty (after saying
// why) when it holds someone else's data.
std::string EnsureDatabase(std::string folder, std::string_view program);

// The main of a benchmark program: `args` (argv[0] first, without our own
// options) go to the benchmark library, then `prepare` gets the database
// folder and the benchmarks run. The exit status.
int RunBenchmarks(std::string_view program, const std::string& folder, std::vector<char*> args,
                  const std::function<void(const std::string&)>& prepare);
// The whole main of a benchmark program whose only option of ours is
// `--database DIR`: the usage when it is missing, else RunBenchmarks.
int BenchmarkMain(std::string_view program, int argc, char** argv,
                  const std::function<void(const std::string&)>& prepare);

// `what` followed by the trimmed `name` in quotes.
std::string Message(std::string_view what, const std::string& name);

// Races on the chain from `key`, newest first, following at most `limit`.
int WalkChain(ChartFile& charts, RaceKey key, int limit);

// Horses with the longest chains: `races` or more when the database has such
// horses, else the longest there are; spread over the horse index.
struct ChainHorses {
  std::vector<RaceKey> starts;     // each horse's newest race
  std::vector<std::string> names;  // padded to 24
  int length = 0;                  // races walked per horse, at most `races`
  int64_t horses_walked = 0;
  std::string error;
};
ChainHorses FindChainHorses(Database& db, int races, std::size_t horses);

}  // namespace quorrel
