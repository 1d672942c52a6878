#pragma once

#include <future>
#include <memory>

#include "session/main_session.h"

namespace quorrel::gui {

// Starts the data loading on a thread of its own, for the time the
// application object takes to connect to the display (mostly waiting on the
// display server). With a display, fontconfig then reads the system's font
// configuration there too, the larger part of Qt's font set-up, which Qt
// then finds done. The future hands over the session or the loading's error.
// Call it before the application object is made.
std::future<std::unique_ptr<MainSession>> StartLoading(SessionSetup setup, Desk& desk,
                                                       bool display);

}  // namespace quorrel::gui
