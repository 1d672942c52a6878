#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "writer/database_writer.h"

namespace quorrel {

// Every record of a racing database as the writer takes them: what export
// writes and what an import that appends starts from.
struct ExchangeDatabase {
  std::vector<WriterHorse> horses;  // by number; trainer and jockey set for horses without a race
  std::vector<WriterPerson> trainers;  // by number
  std::vector<WriterPerson> jockeys;   // by number
  std::vector<WriterRace> races;       // in chart map order, each section by race key
};

using ExchangeProgress = std::function<void(std::string_view phase, double fraction)>;

// Reads the database in `folder` (ending with "/") through the readers.
// Records the writer cannot take (a horse or person number of 0 or out of
// range, a second record of one number) are left out. Raises IoError naming
// the file and record of a damaged database.
ExchangeDatabase ReadExchangeDatabase(const std::string& folder,
                                      const ExchangeProgress& progress = {});

// Number -> index into `items` (-1 for none), for items sorted or not.
template <typename Item>
std::vector<int32_t> IndexByNumber(const std::vector<Item>& items, std::size_t limit) {
  std::vector<int32_t> index(limit, -1);
  for (std::size_t i = 0; i < items.size(); ++i)
    index[static_cast<std::size_t>(items[i].number)] = static_cast<int32_t>(i);
  return index;
}

}  // namespace quorrel
