#include "reports/person_lookup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/text_helpers.h"

namespace quorrel {
namespace {

using Named = std::pair<std::string, int32_t>;  // a trimmed name and its record

std::string NameOf(const PersonFile& persons, int64_t record) {
  return TrimTrailingBlanks(persons.ReadEntry(record).Name);
}

// The records of the sorted section first .. last whose names begin with
// `key`: they stand together, from the first name that does not sort before it.
void AddBeginningWith(const PersonFile& persons, int64_t first, int64_t last,
                      const std::string& key, std::vector<Named>& found) {
  int64_t lo = first, hi = last;
  while (lo <= hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (NameOf(persons, mid) < key) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  for (int64_t n = lo; n <= last; ++n) {
    std::string name = NameOf(persons, n);
    if (name.compare(0, key.size(), key) != 0) break;
    found.emplace_back(std::move(name), static_cast<int32_t>(n));
  }
}

}  // namespace

PersonLookup LookUpPerson(const PersonFile& persons, std::string_view key, bool first_met) {
  const std::string wanted = UpperCaseText(TrimTrailingBlanks(key));
  std::vector<Named> found;
  const int64_t end1 = persons.Section1Count();
  AddBeginningWith(persons, 1, end1, wanted, found);
  AddBeginningWith(persons, end1 + 1, end1 + persons.Section2Count(), wanted, found);
  // Both sections in one name order; a name in both keeps the first section's first.
  std::stable_sort(found.begin(), found.end(),
                   [](const Named& a, const Named& b) { return a.first < b.first; });
  PersonLookup lookup;
  for (const auto& [name, record] : found) {
    lookup.candidates.push_back(record);
    if (lookup.record == 0 && name == wanted) lookup.record = record;
  }
  if (lookup.record != 0 || found.empty()) return lookup;
  if (found.size() == 1) {
    lookup.record = found.front().second;
  } else if (first_met) {
    const int32_t met = wanted.empty() ? 0 : persons.Find(std::string_view(wanted).substr(0, 16));
    const bool candidate = std::find(lookup.candidates.begin(), lookup.candidates.end(), met) !=
                           lookup.candidates.end();
    lookup.record = candidate ? met : lookup.candidates.front();
  }
  return lookup;
}

}  // namespace quorrel
