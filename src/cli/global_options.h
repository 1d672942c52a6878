#pragma once

#include <string>

#include "CLI/CLI.hpp"
#include "data/day_number.h"

namespace quorrel {

// The options every command takes, before or after the command's name.
struct GlobalOptions {
  std::string profile;  // --profile DIR: the data folder is DIR/Brindlewick/Quorrel/Data/
  std::string data;     // --data DIR: the data folder itself
  std::string today;    // --today YYYY-MM-DD, default the system date
  bool raw = false;     // --raw: page rows as their exact bytes

  void AddTo(CLI::App& app);
  // The data folder, ending with "/": from --data, from --profile, else
  // QUORREL_DATA from the environment, else from the user's profile folder.
  std::string DataFolderPath() const;
  // The day number of --today, else of the system date.
  DayNumber TodayDay() const;
};

// Parses YYYY-MM-DD into a day number; false when it is no date of the range.
[[nodiscard]] bool ParseDate(const std::string& text, DayNumber& day);

// The days that can be today: every command, make-demo included, works on
// them. The demo's race days run back from today and stop before day 0, and
// day 65535 stands for no race.
inline constexpr DayNumber kFirstToday = 1;     // Thu 29-Nov-1973
inline constexpr DayNumber kLastToday = 65534;  // Wed 02-May-2153
// ParseDate for --today: false for a day outside kFirstToday .. kLastToday.
[[nodiscard]] bool ParseToday(const std::string& text, DayNumber& day);

}  // namespace quorrel
