#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/race_key.h"

namespace quorrel {

// One row of the combination browser: a horse of one trainer's barn or one
// jockey's list. Text columns (1-based): 1-2 age, 3-4 sex mark and a blank,
// 5-24 horse name, 27-42 the other person, 45-60 the last race. A three-digit
// age shifts every later column by one.
struct CombinationEntry {
  std::string Text;
  RaceKey ComboDateKey;       // the horse's LastRaceKey as stored
  uint32_t ComboHorseId = 0;  // low 24 bits of the horse number
};

using CombinationList = std::vector<CombinationEntry>;

// Which person the middle column names: a trainer's list names each horse's
// jockey, a jockey's list its trainer.
enum class ComboPartner { kJockey, kTrainer };

// One row per horse number, in the given order. The list keeps every horse;
// a number that resolves to no horse record gives no row.
CombinationList BuildCombinationRows(Database& db, const std::vector<int32_t>& horse_numbers,
                                     ComboPartner partner, uint16_t today_year);

// The heading over the rows' columns, 60 characters: "Age" over the age and
// mark, "Horse", the kind of the other person ("Jockey" or "Trainer"), and
// over the last race "Date", "Race" (its number and track) and "Fin" (the
// finish position), each starting where its column starts but "Fin", which
// ends where the right-aligned finish position ends.
std::string CombinationHeading(ComboPartner partner);

// The values are the items of the browser's sort group.
enum class ComboSort { kHorse = 0, kHuman = 1, kTrack = 2, kDate = 3 };

// Sorts in place in the order of the browser's exchange sort and returns the
// row to select: the current horse's row where the sort moved it, otherwise
// `selected` unchanged. Up to kExchangeSortRows rows run the exchange sort
// itself; longer lists (a list may hold 65,535 horses) run
// FastSortCombinationList.
int SortCombinationList(CombinationList& rows, ComboSort sort, uint32_t current_horse_id,
                        int selected);

inline constexpr std::size_t kExchangeSortRows = 255;

// The exchange sort: for each row i, every later row j whose key sorts before
// row i's is exchanged with it at once, so rows with equal keys are never
// exchanged with each other but do change their order. Quadratic.
int ExchangeSortCombinationList(CombinationList& rows, ComboSort sort, uint32_t current_horse_id,
                                int selected);

// The exchange sort's result in O(n log n): the same rows in the same order,
// rows with equal keys included, and the same selection.
int FastSortCombinationList(CombinationList& rows, ComboSort sort, uint32_t current_horse_id,
                            int selected);

// The row the browser opens on: the last row of the current horse, otherwise
// the middle row but at most row 23 (0 for an empty list).
int InitialComboRow(const CombinationList& rows, uint32_t current_horse_id);

// The top visible row that centres row `selected` among the 31 visible rows,
// stopping at the first and last rows.
int CentredTopRow(int selected, int row_count);

}  // namespace quorrel
