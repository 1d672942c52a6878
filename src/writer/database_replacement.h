#pragma once

#include <string>
#include <string_view>

#include "writer/database_writer.h"

namespace quorrel {

// Whether `name` is one of the twelve files of a racing database (letter case aside).
[[nodiscard]] bool IsDatabaseFileName(std::string_view name);

// Why the database folder `folder` cannot be replaced, or empty: it holds
// something other than the twelve files (and temporary files of them), or
// it is no folder. A folder that does not exist yet can be.
[[nodiscard]] std::string ReplaceRefusal(const std::string& folder);

// Writes `writer`'s database in place of the folder `folder` (ending with
// "/"; a link is followed, and the folder it names is replaced), through a
// `FolderSwap`: the twelve files go into a sibling folder, are synced, and
// that folder then takes the old one's place in one step. So a reader
// opening the folder finds the old database or the new one, whole; a program
// that has the old files open keeps reading them. Leftovers of replacements
// that were killed are put back or removed first; only the database's own
// files are ever removed. Raises std::invalid_argument (nothing written) for
// a database the formats cannot hold or a folder ReplaceRefusal refuses,
// IoError for a folder that cannot be written.
WrittenCounts ReplaceDatabaseFolder(const std::string& folder, const DatabaseWriter& writer,
                                    const DatabaseWriter::Progress& progress = {});

}  // namespace quorrel
