#pragma once

#include <cstdint>
#include <vector>

#include "data/database.h"
#include "data/person_format.h"
#include "reports/combination_record.h"
#include "reports/combination_rows.h"
#include "reports/loaded_data.h"

namespace quorrel {

// A trainer's or jockey's combination list: one row per horse of the person's
// list, in list order, and each row's chain of races.
struct PersonCombos {
  CombinationList rows;
  std::vector<ComboChain> chains;  // one a row, in the rows' order
};

// Whether the chains are walked: the record, the boxes that read races and
// Save List need them; the rows alone do not, and without the walk a chart
// file too damaged for it fails no list that shows only rows.
enum class ChainWalk { kWalk, kSkip };

// The list of person `number` (masked here to the kind's number bits): a
// trainer's rows name each horse's jockey, a jockey's its trainer, and the
// chains count the races with this person up to today. Skipped chains are
// those of horses without races.
PersonCombos PersonCombinations(Database& db, const LoadedData& loaded, PersonKind kind,
                                uint16_t number, ChainWalk walk = ChainWalk::kWalk);

}  // namespace quorrel
