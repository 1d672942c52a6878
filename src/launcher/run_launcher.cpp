#include "launcher/run_launcher.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>
#include <optional>

#include "instance_socket/raise_listener.h"
#include "instance_socket/raise_request.h"
#include "launcher/hand_over.h"
#include "launcher/launcher_window.h"
#include "launcher/splash_window.h"
#include "platform/instance_lock.h"

namespace quorrel::launcher {

namespace {

// The running copy of `instance` brings its window forward behind the
// message `text` in a box captioned `caption`; the launcher ends refused.
int Refuse(const char* instance, const char* caption, const char* text) {
  AskRunningCopyToRaise(instance);
  QMessageBox message(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
  message.exec();
  return kRefusedStatus;
}

}  // namespace

int RunLauncher(const LauncherSettings& settings) {
  std::optional<InstanceLock> lock;
  try {
    lock = InstanceLock::TryAcquire(kLauncherInstanceName, kInstanceWaitMs);
    if (!lock) return Refuse(kLauncherInstanceName, kLauncherProgramName, kOneInstanceMessage);
    // A launcher before this one started the analysis program, which runs:
    // it is not started twice, and the person hears what the program itself
    // would say.
    if (settings.on_64_bit && InstanceLock::IsHeld(kAnalysisInstanceName)) {
      lock.reset();  // a launcher started while the message waits need not wait for it
      return Refuse(kAnalysisInstanceName, kAnalysisProgramName, kAnalysisOneInstanceMessage);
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
  std::optional<RaiseListener> second_starts;
  second_starts.emplace(kLauncherInstanceName, [&window] { BringToFront(window); });
  // Without the lock, another launcher may be listening: this one stays quiet.
  if (lock) second_starts->ListenAfterFirstPaint(window);
  window.ShowCentred();
  const int status = QApplication::exec();

  // The lock is kept until the analysis program holds its own: a launcher
  // that took it earlier would find the program not yet running.
  if (const std::optional<pid_t> program = window.StartedAnalysisProgram(); program && lock) {
    window.hide();
    second_starts.reset();
    QCoreApplication::processEvents();  // the window goes from the screen now
    WaitForHandOver(*program);
  }
  return status;
}

}  // namespace quorrel::launcher
