#pragma once

#include <string>

#include "writer/database_writer.h"

namespace quorrel {

// Points of a replacement at which the kill tests stop it.
enum class SwapPoint {
  kWritten,  // the new database is whole and synced in its sibling folder
  kSwapped,  // the new database stands in the folder; the old one is not yet removed
};
using SwapHook = void (*)(SwapPoint);
// For tests only: `hook` is called at each point (nullptr: none).
void SetSwapHookForTesting(SwapHook hook);

// Why the database folder `folder` cannot be replaced, or empty: it holds
// something other than the twelve files, or it is no folder.
[[nodiscard]] std::string ReplaceRefusal(const std::string& folder);

// Writes `writer`'s database in place of the folder `folder` (ending with
// "/"; a symbolic link is followed, and the folder it names is replaced):
// the twelve files go into a sibling folder ".NAME.new-PID", are synced, and
// the two folders are then swapped with one rename (renameat2 with
// RENAME_EXCHANGE; where the file system lacks it, two renames, and a
// folder left away by a kill between them is put back by the next
// replacement). So a reader opening the folder finds the old database or
// the new one, whole; a program that has the old files open keeps reading
// them. Leftovers of replacements that were killed are removed first.
// Raises std::invalid_argument (nothing written) for a database the formats
// cannot hold, IoError for a folder that cannot be written.
WrittenCounts ReplaceDatabaseFolder(const std::string& folder, const DatabaseWriter& writer,
                                    const DatabaseWriter::Progress& progress = {});

}  // namespace quorrel
