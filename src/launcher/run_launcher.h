#pragma once

#include "launcher/launcher_settings.h"

namespace quorrel::launcher {

// The launcher from its start to its end, in a running QApplication: the
// instance lock (waiting up to 2 seconds, else the one-instance message and
// the end; the same when the analysis program a launcher before it started
// runs, whose window then comes forward), the splash window, the main window
// with its set-up, then the event loop until the main window's second tick,
// and the lock kept until the analysis program started holds its own.
// Returns the exit status.
int RunLauncher(const LauncherSettings& settings);

inline constexpr int kRefusedStatus = 1;

}  // namespace quorrel::launcher
