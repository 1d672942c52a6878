/*
 * Builds a person's combination rows from the horse list and pairs them with chains of races,
 * using the same masked number for both.
 */
#include "reports/person_combinations.h"

namespace quorrel {

PersonCombos PersonCombinations(Database& db, const LoadedData& loaded, PersonKind kind,
                                uint16_t number, ChainWalk walk) {
  const PersonFile& persons = db.Persons(kind);
  const auto masked = static_cast<uint16_t>(number & persons.Parameters().number_mask);
  const ComboPartner partner =
      kind == PersonKind::kTrainer ? ComboPartner::kJockey : ComboPartner::kTrainer;
  PersonCombos combos;
  combos.rows = BuildCombinationRows(db, persons.ReadHorseList(masked), partner, loaded.TodayYear);
  // Skipping the walk still makes one default chain a row, so an index into the rows also fits the
  // chains.
  combos.chains = walk == ChainWalk::kWalk
                      ? WalkComboChains(db.charts, combos.rows, {kind, masked}, loaded.TodayDay)
                      : std::vector<ComboChain>(combos.rows.size());
  return combos;
}

}  // namespace quorrel
