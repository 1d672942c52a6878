#pragma once

namespace quorrel {

// Flushes standard output and returns the exit status to end with:
// `exit_code` when everything was written or the reader closed the pipe
// (which ends quietly), else 3 after "quorrel: write error: ..." on standard
// error.
int FinishStandardOutput(int exit_code);

}  // namespace quorrel
