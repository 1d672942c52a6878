#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/person_file.h"

namespace quorrel {

// The person a typed key names, for a caller that has no pick list to show.
struct PersonLookup {
  int32_t record = 0;               // the index record chosen; 0 when none or several
  std::vector<int32_t> candidates;  // the records whose names begin with the key, in name order
};

// The key (any letter case, trailing blanks ignored) names the person whose
// whole name it is, else the one person whose name begins with it. When it
// begins several names and none whole, `first_met` takes the one the name
// search meets first along its fixed path (which compares 16 characters, so
// a longer key falls back to the first candidate in name order); without it
// the record stays 0 and the candidates say why.
PersonLookup LookUpPerson(const PersonFile& persons, std::string_view key, bool first_met);

}  // namespace quorrel
