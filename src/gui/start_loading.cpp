#include "gui/start_loading.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>
#include <utility>

#include "gui/scale_settings.h"
#include "platform/c_locale_thread.h"

namespace quorrel::gui {

std::future<std::unique_ptr<MainSession>> StartLoading(SessionSetup setup, Desk& desk,
                                                       std::string settings_file) {
  return StartInCLocale(
      [setup = std::move(setup), &desk, settings_file = std::move(settings_file)] {
        auto session = std::make_unique<MainSession>(setup, desk);
        session->Scale().Choose(ReadScaleChoice(settings_file));
        return session;
      });
}

std::future<void> StartFontConfiguration() {
  // fontconfig reads the environment: by now the platform plugin has made
  // its changes to it (it takes the start-up notification's token out as it
  // connects). A configuration that does not load is left to Qt, which
  // reports it.
  return StartInCLocale([] { (void)FcInit(); });
}

std::future<void> StartSessionBusConnection() {
  // Qt keeps the connection; a bus that cannot be reached is the bridge's
  // to handle, as without this.
  return std::async(std::launch::async, [] { (void)QDBusConnection::sessionBus(); });
}

}  // namespace quorrel::gui
