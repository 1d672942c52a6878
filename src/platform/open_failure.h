#pragma once

#include <chrono>
#include <optional>

#include "platform/watched_program.h"

namespace quorrel {

// Why the platform could not open a document or an address.
enum class OpenFailure {
  kNoProgram,   // no program opens it (or the opener itself is missing)
  kMissing,     // the document is not there
  kUnreadable,  // the document cannot be read
  kFailed,      // the opener or the program it started failed
};

// The opener (xdg-open) runs the program it chooses and, where that program
// does not hand the document to a running instance, waits for it. So an
// opener still running after this long has shown something, and how it ends
// then says nothing about the open.
inline constexpr std::chrono::seconds kOpenerVerdictTime{10};

// What the end of the opener, `ran_for` after its start, says about the
// open: nothing when it opened (as far as can be told), else why not.
[[nodiscard]] std::optional<OpenFailure> OpenerFailure(const ProgramEnd& end,
                                                       std::chrono::milliseconds ran_for);

}  // namespace quorrel
