#pragma once

#include <future>
#include <memory>

#include "session/main_session.h"

namespace quorrel::gui {

// Starts the data loading on a thread of its own, for the time the
// application object takes to connect to the display (mostly waiting on the
// display server). The future hands over the session or the loading's error.
// The session's scale is the one kept in `settings_file` (ReadScaleChoice),
// read there too, so the start never waits for it. Call it before the
// application object is made.
std::future<std::unique_ptr<MainSession>> StartLoading(SessionSetup setup, Desk& desk,
                                                       std::string settings_file);

// Starts reading the system's font configuration (fontconfig), the larger
// part of Qt's font set-up, which Qt then finds done, on a thread of its
// own; the future is ready when it is read. Call it once the application
// object is made, on a display: work beside the making of the application
// object slows that by about a fifth on a virtual machine (a thread that
// only spins does too), while the splash window mostly waits on the session
// bus and the display server. The desk's windows wait for it before they
// make a font (QtDesk::FontsReadBy).
std::future<void> StartFontConfiguration();

// The connection to the session bus, the one Qt's accessibility bridge
// makes as the first window shows, which finds it made or being made. With
// no bus to reach, the attempt (it tries to start dbus-launch) takes about
// 4 ms. Made before the application object, it starts that connection on a
// thread of its own as soon as the application object has connected to its
// platform (a routine the application object calls as it is made), not on
// Qt's offscreen platform, which has no bridge; so the connection overlaps
// the rest of the application object's making and the splash. Ended, it
// waits for the connection: end it before the application object.
class SessionBusAtStart {
 public:
  SessionBusAtStart();
  ~SessionBusAtStart();
  SessionBusAtStart(const SessionBusAtStart&) = delete;
  SessionBusAtStart& operator=(const SessionBusAtStart&) = delete;

 private:
  std::future<void> connection_;
};

}  // namespace quorrel::gui
