#pragma once

#include <string>
#include <unordered_set>

#include "writer/demo_random.h"

namespace quorrel {

// Unique, plausible names for the demo database's horses, trainers and
// jockeys, in the packed alphabet (letters, blank, apostrophe, hyphen, full
// stop). A horse name has at most 18 characters, a person's at most 24.
class DemoNames {
 public:
  explicit DemoNames(DemoRandom& random) : random_(random) {}

  [[nodiscard]] std::string HorseName();
  [[nodiscard]] std::string PersonName();

 private:
  std::string InventedWord();
  std::string Unique(std::unordered_set<std::string>& used, std::string (DemoNames::*make)(),
                     std::size_t max_length);
  std::string MakeHorseName();
  std::string MakePersonName();

  DemoRandom& random_;
  std::unordered_set<std::string> horses_;
  std::unordered_set<std::string> persons_;
};

}  // namespace quorrel
