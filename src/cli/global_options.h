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
  // The data folder, ending with "/": from --data, from --profile, else from
  // the user's profile folder.
  std::string DataFolderPath() const;
  // The day number of --today, else of the system date.
  DayNumber TodayDay() const;
};

// Parses YYYY-MM-DD into a day number; false when it is no date of the range.
[[nodiscard]] bool ParseDate(const std::string& text, DayNumber& day);

}  // namespace quorrel
