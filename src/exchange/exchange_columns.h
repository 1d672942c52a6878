/*
 * Ties each column of the exchange CSV to a number, a header name and, for some, the duty to be
 * present. The enum value serves as the index into the name table, so both lists must keep the
 * same order.
 */
#pragma once

#include <array>
#include <string_view>

namespace quorrel {

// The columns of the exchange CSV, in the order export writes them
// (docs/EXCHANGE_FORMAT.md gives each one's unit and empty form).
enum class Column {
  kDate,
  kTrack,
  kRace,
  kDistance,
  kSurface,
  kCondition,
  kMarker,
  kConditions,
  kConditionsCode,
  kFinalTime,
  kPar,
  kVariant,
  kRaceSection,
  kFinish,
  kOfficialFinish,
  kBeaten,
  kFigure,
  kFigureA,
  kFigureB,
  kFigureC,
  kHorse,
  kHorseNumber,
  kFoaled,
  kSexMark,
  kHorseSection,
  kListed,
  kTrainer,
  kTrainerNumber,
  kTrainerSection,
  kTrainerBits,
  kJockey,
  kJockeyNumber,
  kJockeySection,
  kJockeyBits,
  // Not a column: it stays last so that its value equals the number of columns before it.
  kCount
};

inline constexpr int kColumnCount = static_cast<int>(Column::kCount);

// A surplus name fails to compile, but a missing one would leave an empty name at the end, so a
// new column needs its name at the same position here.
inline constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "date",      "track",         "race",           "distance",        "surface",
    "condition", "marker",        "conditions",     "conditions_code", "final_time",
    "par",       "variant",       "race_section",   "finish",          "official_finish",
    "beaten",    "figure",        "figure_a",       "figure_b",        "figure_c",
    "horse",     "horse_number",  "foaled",         "sex_mark",        "horse_section",
    "listed",    "trainer",       "trainer_number", "trainer_section", "trainer_bits",
    "jockey",    "jockey_number", "jockey_section", "jockey_bits"};

// The columns every file must have.
inline constexpr std::array<Column, 7> kRequiredColumns = {
    Column::kDate,  Column::kTrack,   Column::kRace,  Column::kFinish,
    Column::kHorse, Column::kTrainer, Column::kJockey};

// The column must be a real one; kCount would index past the table.
constexpr std::string_view ColumnName(Column column) {
  return kColumnNames[static_cast<std::size_t>(column)];
}

}  // namespace quorrel
