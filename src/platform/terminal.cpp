/*
 * Asks isatty about the standard error descriptor, afresh each call.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace quorrel {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace quorrel
