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
  // QUORREL_DATA from the environment, else from the user's profile folder,
  // whole. Raises IoError naming it when no file in it could be opened (a
  // name or the path too long for the system).
  std::string DataFolderPath() const;
  // The day number of --today, else of the system date.
  DayNumber TodayDay() const;
};

// Parses YYYY-MM-DD into a day number; false when it is no date of the range.
[[nodiscard]] bool ParseDate(const std::string& text, DayNumber& day);

// Day number as YYYY-MM-DD, as ParseDate reads it.
std::string IsoDateText(DayNumber day);

// The days that can be today: every command, make-demo included, works on
// them with sane ages on every page. The horse page reads the foaling year's
// low 6 bits (1980 .. 2043); the demo's unraced horses are foaled two years
// before today, and its largest size runs about 15 years back from today
// with horses foaled up to four years before their first race.
inline constexpr DayNumber kFirstToday = 9530;  // Sat 01-Jan-2000
inline constexpr DayNumber kLastToday = 26331;  // Sun 31-Dec-2045
// ParseDate for --today: false for a day outside kFirstToday .. kLastToday.
[[nodiscard]] bool ParseToday(const std::string& text, DayNumber& day);
// "from 2000-01-01 to 2045-12-31", for messages.
std::string TodayRangeText();

}  // namespace quorrel
