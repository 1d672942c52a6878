#pragma once

namespace quorrel {

// Whether standard error is a terminal, where a line can be rewritten in place.
bool StandardErrorIsTerminal();

}  // namespace quorrel
