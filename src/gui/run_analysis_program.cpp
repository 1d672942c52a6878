#include "gui/run_analysis_program.h"

#include <QApplication>
#include <QMessageBox>
#include <cerrno>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "gui/block_caret_style.h"
#include "gui/main_window.h"
#include "gui/profile_lock.h"
#include "gui/qt_desk.h"
#include "gui/qt_path.h"
#include "gui/small_windows.h"
#include "gui/start_loading.h"
#include "instance_socket/raise_listener.h"
#include "instance_socket/raise_request.h"
#include "platform/instance_lock.h"
#include "platform/io_error.h"
#include "platform/path_limits.h"
#include "platform/product_names.h"
#include "session/main_session.h"

namespace quorrel::gui {
namespace {

bool DisplayThere() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Ends the start with `text` on standard error and, where a person can see
// one, in a message box (a program started from a menu has no terminal).
int EndStart(int& argc, char** argv, std::unique_ptr<QApplication>& app, const std::string& text,
             int status) {
  std::cerr << kAnalysisProgramName << ": " << text << "\n";
  if (!DisplayThere()) return status;
  if (!app && QApplication::instance() == nullptr) app = std::make_unique<QApplication>(argc, argv);
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    QString shown = QtPathText(text);  // it may name a path
    if (!shown.isEmpty()) shown[0] = shown[0].toUpper();
    QMessageBox::critical(nullptr, kAnalysisProgramName, shown);
  }
  return status;
}

// What to do when a data file is missing: where the data folder is, and how
// to write a demo database into it.
std::string MissingDataAdvice(const std::exception& error, const std::string& data_folder) {
  const auto* io_error = dynamic_cast<const IoError*>(&error);
  if (io_error == nullptr || io_error->ErrorNumber() != ENOENT) return "";
  return "\nThe racing database belongs in the data folder " + data_folder +
         "; quorrel make-demo writes a demo database there.";
}

// Why one of the program's folders cannot be used: a name in it, or the
// whole path, longer than the system opens. Empty when all can.
std::string UnusableFolder(const AnalysisProgramSettings& settings) {
  for (const std::string* path : {&settings.data_folder, &settings.resources_folder,
                                  &settings.printouts_folder, &settings.settings_file})
    if (std::string problem = PathLimitProblem(*path); !problem.empty())
      return *path + ": " + problem;
  return {};
}

}  // namespace

int RunAnalysisProgram(int& argc, char** argv, const AnalysisProgramSettings& settings) {
  std::unique_ptr<QApplication> app;
  try {
    if (const std::string problem = UnusableFolder(settings); !problem.empty())
      return EndStart(argc, argv, app, "the profile folder cannot be used: " + problem,
                      kDataErrorStatus);
    QtDesk desk;
    // The data loads while the application object connects to the display.
    // Nothing below uses either before both are done, so the data is still
    // in before the single-instance test and the splash.
    const bool display = DisplayThere();
    auto loading = StartLoading(
        SessionSetup{settings.data_folder, settings.resources_folder, settings.printouts_folder,
                     settings.today, settings.running_on_64bit},
        desk, settings.settings_file);
    const SessionBusAtStart bus;  // the accessibility bridge's, made beside the splash
    if (display && QApplication::instance() == nullptr)
      app = std::make_unique<QApplication>(argc, argv);
    std::unique_ptr<MainSession> session;
    try {
      session = loading.get();
    } catch (const std::exception& error) {
      return EndStart(argc, argv, app,
                      std::string("the data could not be loaded: ") + error.what() +
                          MissingDataAdvice(error, settings.data_folder),
                      kDataErrorStatus);
    }

    std::optional<InstanceLock> lock;
    try {
      lock = InstanceLock::TryAcquire(kAnalysisInstanceName);
    } catch (const std::exception& error) {
      return EndStart(argc, argv, app,
                      std::string("the instance lock could not be made: ") + error.what(),
                      kRefusedStatus);
    }
    if (!lock) {
      // The running copy's window comes forward behind the message.
      AskRunningCopyToRaise(kAnalysisInstanceName);
      return EndStart(argc, argv, app, kAnalysisOneInstanceMessage, kRefusedStatus);
    }
    // Another login or machine on the same profile has a runtime folder of
    // its own; its copy holds this lock too, and the two would overwrite
    // each other's history.
    std::optional<InstanceLock> profile_lock;
    if (!settings.profile_lock_file.empty() &&
        !TakeProfileLock(settings.profile_lock_file, profile_lock)) {
      lock.reset();  // while the message shows, no copy runs here
      return EndStart(argc, argv, app, kAnalysisOneInstanceMessage, kRefusedStatus);
    }
    if (!display)
      return EndStart(argc, argv, app,
                      "there is no display to show the window on (DISPLAY is not set)",
                      kRefusedStatus);

    // Read while the splash shows; the desk's windows wait for it before
    // their first font.
    desk.FontsReadBy([fonts = StartFontConfiguration().share()] { fonts.wait(); });
    InstallBlockCaret();
    SplashWindow splash;
    splash.ShowNow();
    MainWindow window(*session, desk,
                      {.program_path = settings.program_path,
                       .desktop_folder = settings.desktop_folder,
                       .settings_file = settings.settings_file,
                       .kept_scale_read = true});
    splash.close();
    RaiseListener second_starts(kAnalysisInstanceName, [&window] { BringToFront(window); });
    second_starts.ListenAfterFirstPaint(window);
    if (settings.before_first_show) settings.before_first_show(window);
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    return EndStart(argc, argv, app, error.what(), kDataErrorStatus);
  }
}

}  // namespace quorrel::gui
