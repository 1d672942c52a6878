// Quorrel32, the analysis program, on the profile folder's database.
#include <exception>

#include "data/day_number.h"
#include "gui/run_analysis_program.h"
#include "platform/desktop_entry.h"
#include "platform/own_program_path.h"
#include "platform/profile_path.h"
#include "platform/running_on_64_bit.h"
#include "platform/system_date.h"

namespace {

using namespace quorrel;

// DateToDay's signed result is floored at 0 before the cast to DayNumber: -5 becomes day 0, while
// 5 stays 5.
DayNumber Today() {
  const SystemDate now = TodaysDate();
  const int32_t day = DateToDay({now.year, now.month, now.day});
  return static_cast<DayNumber>(day < 0 ? 0 : day);
}

// The installed program's folders, from the profile folder, and this system.
gui::AnalysisProgramSettings InstalledProgram(const char* argv0) {
  const std::string profile = UserProfilePath();
  gui::AnalysisProgramSettings settings;
  settings.data_folder = DataFolder(profile);
  settings.resources_folder = ResourcesFolder(profile);
  settings.printouts_folder = HomeFolder(profile) + "/Printouts";
  // The day is read once, here, so these settings keep the starting day even when the run passes
  // midnight.
  settings.today = Today();
  settings.running_on_64bit = RunningOn64BitWindows();
  // Failing to find the program's own path does not stop the start. Only exceptions derived from
  // std::exception are caught, and the name the program was called by then stands in; it may be
  // relative or have no folder.
  try {
    settings.program_path = OwnProgramPath();
  } catch (const std::exception&) {
    settings.program_path = argv0;
  }
  settings.desktop_folder = DesktopFolder();
  settings.settings_file = AnalysisSettingsFile(profile);
  settings.profile_lock_file = AnalysisProfileLockFile(profile);
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  return gui::RunAnalysisProgram(argc, argv, InstalledProgram(argv[0]));
}
