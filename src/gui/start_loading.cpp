#include "gui/start_loading.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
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

namespace {

// Where the application object's routine puts the connection; empty once it
// has started one, or when none is wanted.
std::future<void>* g_bus_connection = nullptr;

void ConnectToTheSessionBus() {
  std::future<void>* connection = std::exchange(g_bus_connection, nullptr);
  if (connection == nullptr || QGuiApplication::platformName() == QLatin1String("offscreen"))
    return;
  // Qt keeps the connection; a bus that cannot be reached is the bridge's
  // to handle, as without this.
  *connection = std::async(std::launch::async, [] { (void)QDBusConnection::sessionBus(); });
}

}  // namespace

SessionBusAtStart::SessionBusAtStart() {
  g_bus_connection = &connection_;
  // Called at once when an application object exists already.
  qAddPreRoutine(&ConnectToTheSessionBus);
}

SessionBusAtStart::~SessionBusAtStart() { g_bus_connection = nullptr; }

}  // namespace quorrel::gui
