#pragma once

#include <string>
#include <vector>

#include "data/person_format.h"
#include "reports/combination_record.h"
#include "reports/combination_rows.h"

namespace quorrel {

// The rows as comma-separated values with a header row and CR LF line ends,
// ten fields a row: age, sex mark, horse, the other person, the last race's
// date (YYYY-MM-DD), race number, track abbreviation (all three empty for a
// horse without a last race) and printed finish position (the line's
// FinishPos bits; empty when the chart holds no such race or the line no
// position), and the list's
// person's starts and wins with the horse. `chains` holds one chain per row.
// An unknown other person is an empty field.
std::string CombinationCsv(PersonKind kind, const CombinationList& rows,
                           const std::vector<ComboChain>& chains);

// The record line's figures as comma-separated values, CR LF line ends: a
// header row and the rows "all" and "90 days" of starts, wins, win
// percentage, first-three finishes, their percentage and the figure (a
// percentage of no starts and the figure of no figured race empty).
std::string ComboRecordCsv(const ComboRecord& record);

// A field quoted as comma-separated values need it: in double quotes, its
// quotes doubled, when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text);

}  // namespace quorrel
