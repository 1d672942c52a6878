#include "launcher/run_launcher.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>
#include <optional>

#include "instance_socket/raise_listener.h"
#include "instance_socket/raise_request.h"
#include "launcher/launcher_window.h"
#include "launcher/splash_window.h"
#include "platform/instance_lock.h"

namespace quorrel::launcher {

int RunLauncher(const LauncherSettings& settings) {
  std::optional<InstanceLock> lock;
  try {
    lock = InstanceLock::TryAcquire(kLauncherInstanceName, kInstanceWaitMs);
    if (!lock) {
      // The running launcher's window comes forward behind the message.
      AskRunningCopyToRaise(kLauncherInstanceName);
      QMessageBox message(QMessageBox::NoIcon, kLauncherProgramName, kOneInstanceMessage,
                          QMessageBox::Ok);
      message.exec();
      return kRefusedStatus;
    }
  } catch (const std::exception& error) {
    // Only another launcher holding the lock stops this one; a lock that
    // cannot be made at all lets it run.
    std::cerr << kLauncherProgramName << ": running without the instance lock: " << error.what()
              << "\n";
  }

  SplashWindow splash;
  splash.ShowNow();
  LauncherWindow window(settings);
  QObject::connect(&window, &LauncherWindow::Finished,
                   [](int status) { QCoreApplication::exit(status); });
  splash.close();
  RaiseListener second_starts(kLauncherInstanceName, [&window] { BringToFront(window); });
  // Without the lock, another launcher may be listening: this one stays quiet.
  if (lock) second_starts.ListenAfterFirstPaint(window);
  window.ShowCentred();
  return QApplication::exec();
}

}  // namespace quorrel::launcher
