/*
 * Builds one sentence from the target and the reason, such as "Cannot open a.pdf: the file is not
 * there."; the reasons have no full stop because the return adds it.
 */
#include "session/open_failure_text.h"

namespace quorrel {

std::string CannotOpenText(const std::string& document_or_address, OpenFailure why) {
  const char* reason = "";
  switch (why) {
    case OpenFailure::kNoProgram:
      reason = "there is no program on this system to open it";
      break;
    case OpenFailure::kMissing:
      reason = "the file is not there";
      break;
    case OpenFailure::kUnreadable:
      reason = "the file cannot be read";
      break;
    case OpenFailure::kFailed:
      reason = "the program that opens it failed";
      break;
  }
  return "Cannot open " + document_or_address + ": " + reason + ".";
}

}  // namespace quorrel
