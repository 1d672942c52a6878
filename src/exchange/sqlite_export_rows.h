#pragma once

#include "exchange/exchange_database.h"
#include "exchange/sqlite_connection.h"

namespace quorrel {

// Copies the horses, races and starters of `data` into the export's tables
// of those names, which SQLite reads from the records in one statement each.
// A number that names no trainer, jockey or horse of `data` goes out as NULL.
void CopyRecordRows(SqliteConnection& db, const ExchangeDatabase& data,
                    const ExchangeProgress& progress);

}  // namespace quorrel
