#pragma once

#include <string>
#include <string_view>

#include "exchange/exchange_database.h"

namespace quorrel {

// The tables, keys and indexes of the SQLite export (docs/EXCHANGE_FORMAT.md shows them).
extern const std::string_view kSqliteSchema;
extern const std::string_view kSqliteIndexes;

// Writes every record of `db` into a new SQLite database at `path`, through
// a temporary file beside it that replaces `path` once complete; `source`
// is the data folder, kept in the meta table with the export time. Raises
// IoError naming the file.
void WriteSqliteExport(const ExchangeDatabase& db, const std::string& path,
                       const std::string& source, const ExchangeProgress& progress = {});

}  // namespace quorrel
