#pragma once

#include <string>

#include "platform/open_failure.h"

namespace quorrel {

// The message that a document or an address could not be opened, naming it.
[[nodiscard]] std::string CannotOpenText(const std::string& document_or_address, OpenFailure why);

}  // namespace quorrel
