#pragma once

#include <sys/types.h>

#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>

#include "launcher/launcher_settings.h"

namespace quorrel::launcher {

// TMainForm: the launcher's main window, with nothing on it but its caption
// (the launcher's own path) and Timer1. Creating it runs the set-up: the home
// folder made current and the desktop entries placed. The first tick of
// Timer1 starts the working program, the next one ends the launcher.
class LauncherWindow : public QWidget {
  Q_OBJECT

 public:
  explicit LauncherWindow(const LauncherSettings& settings);

  // Shows the window in the middle of the screen.
  void ShowCentred();

  // The analysis program the first tick started, if it started one.
  std::optional<pid_t> StartedAnalysisProgram() const { return analysis_program_; }

 signals:
  // The second tick: the application is to end with `status`, 1 when the
  // home folder could not be made current.
  void Finished(int status);

 private:
  void FormCreate();
  void Timer1Timer();
  // Makes the home folder current; a failure is shown in the error box,
  // which the set-up waits for and a tick does not.
  enum class ErrorBox { kWaitForOk, kOpenAndGoOn };
  bool MakeHomeFolderCurrent(ErrorBox box);
  void PlaceDesktopEntry(const std::string& target, const char* name);

  LauncherSettings settings_;
  std::string home_;
  std::string sibling_path_;
  bool started_ = false;
  bool failed_ = false;
  std::optional<pid_t> analysis_program_;
  QTimer timer1_;
};

}  // namespace quorrel::launcher
