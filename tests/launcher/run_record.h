#pragma once

// Reads what the recording program wrote down when it ran.
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorrel::testing {

struct RunRecord {
  long long time_ms = 0;  // the monotonic clock when it started
  std::string folder;     // its current folder
  bool own_session = false;
  std::vector<std::string> arguments;
};

inline long long MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The record of the program named `program` in `folder`, if it ran.
inline std::optional<RunRecord> ReadRunRecord(const std::string& folder,
                                              const std::string& program) {
  std::ifstream in(folder + "/" + program + ".run");
  if (!in) return std::nullopt;
  RunRecord record;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "time") record.time_ms = std::stoll(value);
    if (key == "folder") record.folder = value;
    if (key == "own_session") record.own_session = value == "1";
    if (key == "argument") record.arguments.push_back(value);
  }
  return record;
}

// Waits up to `limit_ms` for the program started in the background to write
// its record.
inline std::optional<RunRecord> WaitForRunRecord(const std::string& folder,
                                                 const std::string& program, int limit_ms = 10000) {
  const long long deadline = MonotonicMs() + limit_ms;
  for (;;) {
    if (auto record = ReadRunRecord(folder, program)) return record;
    if (MonotonicMs() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace quorrel::testing
