// Quorrel16, the launcher: places the desktop entries, starts the working
// program and ends by itself two seconds after its start.
#include <QApplication>

#include "launcher/run_launcher.h"
#include "platform/desktop_entry.h"
#include "platform/own_program_path.h"
#include "platform/profile_path.h"
#include "platform/running_on_64_bit.h"

int main(int argc, char** argv) {
  using namespace quorrel;
  launcher::LauncherSettings settings;
  settings.profile = UserProfilePath();
  settings.on_64_bit = RunningOn64BitWindows();
  settings.desktop_folder = DesktopFolder();
  try {
    settings.own_path = OwnProgramPath();
  } catch (const std::exception&) {
    settings.own_path = argv[0];
  }
  QApplication app(argc, argv);
  return launcher::RunLauncher(settings);
}
