#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nlohmann/json.hpp"
#include "reports/angle_table.h"
#include "reports/combination_record.h"
#include "reports/loaded_data.h"
#include "reports/race_day_table.h"
#include "reports/race_list.h"

namespace quorrel {

// The decoded records behind the pages, every field with its unit, for
// --json. Reads go through buffers of their own, so the pages' record
// buffers keep what the pages left in them. docs/JSON_OUTPUT.md shows the shape.
using Json = nlohmann::ordered_json;

// The horse of index record `record` with the races of a past-performance
// page: `keys` and `lines` hold slots 1..count as the report followed them.
Json HorseJson(Database& db, const LoadedData& loaded, int32_t record,
               const std::vector<RaceKey>& keys, const std::vector<int32_t>& lines);

// The race whose line (any line) is CHART.IDX record `line`: header, trailer
// and every starter.
Json RaceChartJson(Database& db, int32_t line);

// A person and the horses of their list in the order of the rows, with the
// person's record over those rows when it was asked for (else null).
Json PersonJson(Database& db, const LoadedData& loaded, PersonKind kind, uint16_t number,
                const std::vector<uint32_t>& horse_ids, const std::optional<ComboRecord>& record);

// The record line's figures as numbers, null where the line prints "--".
Json RecordJson(const ComboRecord& record);

// The races of a card as the chart browser's race list finds them.
Json RaceListJson(Database& db, DayNumber day, int track, const std::vector<RaceListRow>& rows);

// A person's angle table: the person, today, the chosen track and other
// person (null when not chosen) and one object an angle shown, in order.
Json AngleTableJson(Database& db, PersonKind kind, uint16_t number, const AngleChoice& choice,
                    const AngleTable& table, DayNumber today);

// Race days with their tracks.
Json RaceDaysJson(const std::vector<RaceDay>& days);

// The version of the shape of every output, its first field "format". A
// later version adds fields; it changes this number when a field changes
// its name, type or meaning.
inline constexpr int kJsonFormat = 1;

// Writes the object `body` after {"format": kJsonFormat} to standard output,
// indented, with a line end.
void PrintJson(const Json& body);

}  // namespace quorrel
