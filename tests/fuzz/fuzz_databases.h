#pragma once

// The small valid databases the fuzz targets run over, from the project's
// own writer.

#include <cstdint>
#include <string>

#include "writer/database_writer.h"

namespace quorrel::fuzz {

// Both sections of every file and a list of each kind of person.
DatabaseWriter TwoSectionDatabase();
// 300 horses, 270 of them in one barn and with one jockey, so that a
// combination list is sorted by the fast sort and scrolls through many pages.
DatabaseWriter BigBarnDatabase();

// The folder (ending in "/") holding database `choice` (taken modulo the
// number of databases: RUNNER's, the two-section one, the big barn), written
// into this process's scratch folder on first use, and its today.
struct FixtureFolder {
  const std::string& folder;
  uint16_t today;
};
FixtureFolder WrittenDatabase(unsigned choice);

}  // namespace quorrel::fuzz
