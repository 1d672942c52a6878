#include "gui/start_loading.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <utility>

#include "platform/c_locale_thread.h"

namespace quorrel::gui {
namespace {

// fontconfig reads the environment, and a platform plugin takes the start-up
// notification's token out of it as it connects: with a token there, the
// font configuration is left to Qt's own set-up.
bool FontsCanLoadBesideConnection() {
  for (const char* token : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"})
    if (std::getenv(token) != nullptr) return false;
  return true;
}

}  // namespace

std::future<std::unique_ptr<MainSession>> StartLoading(SessionSetup setup, Desk& desk,
                                                       bool display) {
  // Decided here: the loading thread reads no environment.
  const bool fonts = display && FontsCanLoadBesideConnection();
  return StartInCLocale([setup = std::move(setup), &desk, fonts] {
    auto loaded = std::make_unique<MainSession>(setup, desk);
    // A configuration that does not load is left to Qt, which reports it.
    if (fonts) (void)FcInit();
    return loaded;
  });
}

}  // namespace quorrel::gui
