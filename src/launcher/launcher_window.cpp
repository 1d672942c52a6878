#include "launcher/launcher_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "launcher/window_layout.h"
#include "launcher/working_program.h"
#include "platform/desktop_entry.h"
#include "platform/io_error.h"
#include "platform/path_limits.h"
#include "platform/profile_path.h"
#include "platform/sibling_program_path.h"
#include "platform/start_program.h"

namespace quorrel::launcher {

LauncherWindow::LauncherWindow(const LauncherSettings& settings)
    : settings_(settings), home_(HomeFolder(settings.profile)) {
  setObjectName("TMainForm");
  setFixedSize(kWindowWidth, kWindowHeight);
  timer1_.setObjectName("Timer1");
  timer1_.setInterval(kTimer1IntervalMs);
  timer1_.setTimerType(Qt::PreciseTimer);  // a second, not up to 5% less
  connect(&timer1_, &QTimer::timeout, this, &LauncherWindow::Timer1Timer);
  FormCreate();
  // Ticks count from the window's creation, once its set-up is done.
  timer1_.start();
}

void LauncherWindow::ShowCentred() {
  show();
  // Centred with its frame, which is known once the window is shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void LauncherWindow::FormCreate() {
  sibling_path_ = SiblingProgramPath(settings_.own_path);
  setWindowTitle(QFile::decodeName(settings_.own_path.c_str()));
  if (!MakeHomeFolderCurrent(ErrorBox::kWaitForOk)) return;
  if (!settings_.on_64_bit) PlaceDesktopEntry(settings_.own_path, kLauncherEntryName);
  PlaceDesktopEntry(sibling_path_, kAnalysisEntryName);
}

void LauncherWindow::Timer1Timer() {
  if (started_) {
    timer1_.stop();
    emit Finished(failed_ ? kHomeFolderFailedStatus : 0);
    return;
  }
  // Set before anything is shown: a tick that comes while the error box is
  // open ends the launcher.
  started_ = true;
  if (!MakeHomeFolderCurrent(ErrorBox::kOpenAndGoOn)) return;
  const ProgramStart program = WorkingProgram(home_, sibling_path_, settings_.on_64_bit);
  const std::optional<pid_t> started = StartProgram(program.file, program.arguments, "");
  if (settings_.on_64_bit) analysis_program_ = started;
}

bool LauncherWindow::MakeHomeFolderCurrent(ErrorBox box) {
  std::error_code failure;
  std::filesystem::current_path(home_, failure);
  if (!failure) return true;
  failed_ = true;
  // A folder too long for the system says which part does not fit.
  const std::string too_long = PathLimitProblem(home_);
  const IoError error = too_long.empty() ? IoError::FromErrno(failure.value(), home_)
                                         : IoError(ENAMETOOLONG, too_long, home_);
  QString text = QFile::decodeName(error.what());
  // A missing home folder is a launcher that was never installed for this user.
  if (failure == std::errc::no_such_file_or_directory)
    text += "\n\nRun ./run install in the source folder, or create the data folder " +
            QFile::decodeName(DataFolder(settings_.profile).c_str()) + ".";
  // Over the window once it is shown; in the middle of the screen before.
  auto* message = new QMessageBox(QMessageBox::Critical, kLauncherProgramName, text,
                                  QMessageBox::Ok, isVisible() ? this : nullptr);
  message->setAttribute(Qt::WA_DeleteOnClose);
  if (box == ErrorBox::kWaitForOk) {
    message->exec();
  } else {
    // A timer does not tick again while its own handler waits, so this box
    // must not wait: the next tick is to end the launcher.
    message->open();
  }
  return false;
}

// A desktop entry that cannot be written is missing, and noted for whoever
// reads the launcher's standard error.
void LauncherWindow::PlaceDesktopEntry(const std::string& target, const char* name) {
  try {
    CreateDesktopShortcutIn(settings_.desktop_folder, target, name);
  } catch (const std::exception& error) {
    std::cerr << kLauncherProgramName << ": the desktop entry \"" << name
              << "\" was not written: " << error.what() << "\n";
  }
}

}  // namespace quorrel::launcher
