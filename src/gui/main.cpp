// Quorrel32, the analysis program: the start-up in its order (profile folder
// and 64-bit flag, data loading, single instance, splash, windows, event
// loop). Errors of the start-up are caught here before the event loop runs.
#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "data/day_number.h"
#include "gui/block_caret_style.h"
#include "gui/main_window.h"
#include "gui/qt_desk.h"
#include "gui/small_windows.h"
#include "gui/start_loading.h"
#include "platform/desktop_entry.h"
#include "platform/instance_lock.h"
#include "platform/own_program_path.h"
#include "platform/profile_path.h"
#include "platform/running_on_64_bit.h"
#include "platform/system_date.h"
#include "session/main_session.h"

namespace {

using namespace quorrel;

constexpr int kDataError = 3;
constexpr int kRefused = 1;
constexpr const char* kInstanceName = "!Quorrel32@@@";
constexpr const char* kOneInstance = "Whoa!  Only one instance of Quorrel32 at a time.";

bool DisplayThere() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

DayNumber Today() {
  const SystemDate now = TodaysDate();
  const int32_t day = DateToDay({now.year, now.month, now.day});
  return static_cast<DayNumber>(day < 0 ? 0 : day);
}

// Ends the start-up with `text` on standard error and, where a person can
// see one, in a message box (a program started from a menu has no terminal).
int EndStart(int& argc, char** argv, std::unique_ptr<QApplication>& app, const std::string& text,
             int status) {
  std::cerr << "Quorrel32: " << text << "\n";
  if (!DisplayThere()) return status;
  if (!app) app = std::make_unique<QApplication>(argc, argv);
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    QString shown = QString::fromStdString(text);
    if (!shown.isEmpty()) shown[0] = shown[0].toUpper();
    QMessageBox::critical(nullptr, "Quorrel32", shown);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<QApplication> app;
  try {
    const std::string profile = UserProfilePath();
    const bool on_64_bit = RunningOn64BitWindows();
    std::string program_path;
    try {
      program_path = OwnProgramPath();
    } catch (const std::exception&) {
      program_path = argv[0];
    }

    gui::QtDesk desk(QString::fromStdString(HomeFolder(profile) + "/Printouts"));
    // The data loads while the application object connects to the display.
    // Nothing below uses either before both are done, so the data is still
    // in before the single-instance test and the splash.
    const bool display = DisplayThere();
    auto loading = gui::StartLoading(
        SessionSetup{DataFolder(profile), ResourcesFolder(profile), Today(), on_64_bit}, desk,
        display);
    if (display) app = std::make_unique<QApplication>(argc, argv);
    std::unique_ptr<MainSession> session;
    try {
      session = loading.get();
    } catch (const std::exception& error) {
      return EndStart(argc, argv, app, std::string("the data could not be loaded: ") + error.what(),
                      kDataError);
    }

    std::optional<InstanceLock> lock;
    try {
      lock = InstanceLock::TryAcquire(kInstanceName);
    } catch (const std::exception& error) {
      return EndStart(argc, argv, app,
                      std::string("the instance lock could not be made: ") + error.what(),
                      kRefused);
    }
    if (!lock) return EndStart(argc, argv, app, kOneInstance, kRefused);
    if (!DisplayThere())
      return EndStart(argc, argv, app,
                      "there is no display to show the window on (DISPLAY is not set)", kRefused);

    gui::InstallBlockCaret();
    gui::SplashWindow splash;
    splash.ShowNow();

    gui::WindowSettings settings{QString::fromStdString(program_path),
                                 QString::fromStdString(DesktopFolder())};
    gui::MainWindow window(*session, desk, settings);
    splash.close();
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    return EndStart(argc, argv, app, error.what(), kDataError);
  }
}
