#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/report_session.h"
#include "data/person_format.h"

namespace quorrel {

// How `trainer KEY --angles` (and `jockey`) prints the person's angle table.
enum class AngleFormat { kText, kCsv, kJson };

// The chosen row's angles of the command line: a track code and the other
// person (its number and its name as its record holds it).
struct AngleRequest {
  AngleFormat format = AngleFormat::kText;
  std::optional<int> track;
  std::optional<uint16_t> other_number;
  std::string other_name;
};

// Prints the angle table of person `number` of `kind`, named `name`, with
// the 90 days ending at the session's today.
void PrintAngleTable(ReportSession& session, PersonKind kind, uint16_t number,
                     const std::string& name, const AngleRequest& request, bool raw);

}  // namespace quorrel
