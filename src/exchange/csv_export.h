#pragma once

#include "exchange/csv_writer.h"
#include "exchange/exchange_database.h"

namespace quorrel {

// Writes the header and one row per starter of every race, in the chart
// map's order and each race's finish order; then a row for each horse
// without a race (its race columns empty) and for each trainer and jockey
// no other row names.
void WriteExchangeCsv(const ExchangeDatabase& db, CsvWriter& out,
                      const ExchangeProgress& progress = {});

}  // namespace quorrel
