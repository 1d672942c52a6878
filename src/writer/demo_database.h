#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/day_number.h"
#include "writer/database_writer.h"

namespace quorrel {

enum class DemoSize { kSmall, kFull, kMax };

struct DemoOptions {
  uint64_t seed = 1;
  DemoSize size = DemoSize::kSmall;
  DayNumber last_day = 0;  // the newest race day, normally today
};

// Parses "small", "full" or "max"; false, leaving `size` as it was, for any other text.
bool ParseDemoSize(std::string_view text, DemoSize& size);

// A complete, consistent racing database made from a seed: the same seed,
// size and last day always give the same files.
[[nodiscard]] DatabaseWriter BuildDemoDatabase(const DemoOptions& options,
                                               const DatabaseWriter::Progress& progress = {});

// Puts the demo database in place of the folder `folder` as
// ReplaceDatabaseFolder does.
WrittenCounts WriteDemoDatabase(const std::string& folder, const DemoOptions& options,
                                const DatabaseWriter::Progress& progress = {});

}  // namespace quorrel
