#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorrel::testing {

// The small demo database, its newest day 2026-12-20, written into `folder`.
void WriteSmallDemo(const std::string& folder);
// Exports the database in `folder` as CSV into `path`.
void ExportCsvFile(const std::string& folder, const std::string& path);
// Imports `files` into `folder` (appending to its database when `append`):
// empty when the database was written, else the problem lines.
std::vector<std::string> ImportCsvFiles(const std::vector<std::string>& files,
                                        const std::string& folder, bool append = false,
                                        bool replace = false);
// Every file of a folder by name.
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

}  // namespace quorrel::testing
