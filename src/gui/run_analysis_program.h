#pragma once

#include <functional>
#include <string>

#include "data/day_number.h"

class QWidget;

namespace quorrel::gui {

// What a start of the analysis program takes from outside: the installed
// program reads it from the profile folder and the system, the benchmark
// and the tests give their own.
struct AnalysisProgramSettings {
  std::string data_folder;       // ends with "/"
  std::string resources_folder;  // History.Lst, the named lists, the PDF books
  std::string printouts_folder;  // pages printed without a printer
  DayNumber today = 0;
  bool running_on_64bit = false;
  std::string program_path;    // the caption and the desktop entry's target
  std::string desktop_folder;  // where the desktop entries go
  std::string settings_file;   // keeps the window size chosen (empty: not kept)
  // The lock that keeps one copy per profile (empty: only the runtime
  // folder's lock).
  std::string profile_lock_file;
  // Called with the main window just before it is first shown.
  std::function<void(QWidget& main_window)> before_first_show;
};

// The exit statuses of the analysis program.
inline constexpr int kProgramEnded = 0;
inline constexpr int kRefusedStatus = 1;    // a second copy, or no display
inline constexpr int kDataErrorStatus = 3;  // the data folder is missing or damaged

// The analysis program from its start to its end, in its fixed order: the
// data loading (while the application object connects to the display, made
// here unless one exists), the single instance (the runtime folder's lock,
// then the profile's), the splash (while the font
// configuration is read), the main window, the event loop. A start that cannot go on ends with
// its error on standard error and, where a person can see one, in a message
// box. Returns the exit status.
int RunAnalysisProgram(int& argc, char** argv, const AnalysisProgramSettings& settings);

}  // namespace quorrel::gui
