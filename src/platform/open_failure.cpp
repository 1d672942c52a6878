#include "platform/open_failure.h"

namespace quorrel {

// The opener's exit statuses: 0 done, 1 a wrong call, 2 the file is missing,
// 3 no program found for it, 4 the program failed, 5 the file cannot be read.
std::optional<OpenFailure> OpenerFailure(const ProgramEnd& end, std::chrono::milliseconds ran_for) {
  if (ran_for >= kOpenerVerdictTime) return std::nullopt;
  switch (end.how) {
    case ProgramEnd::How::kUnknown:
      return std::nullopt;
    case ProgramEnd::How::kSignalled:
      return OpenFailure::kFailed;
    case ProgramEnd::How::kExited:
      break;
  }
  switch (end.exit_status) {
    case 0:
      return std::nullopt;
    case 2:
      return OpenFailure::kMissing;
    case 3:
      return OpenFailure::kNoProgram;
    case 5:
      return OpenFailure::kUnreadable;
    default:
      return OpenFailure::kFailed;
  }
}

}  // namespace quorrel
