/*
 * Turns date and track arguments into day numbers and track codes. RaceDayCheck uses the same
 * parser as the commands, so a date that passes the option check parses again later. Track
 * matching goes from the strictest form to the loosest.
 */
#include "cli/race_arguments.h"

#include <cstdio>

#include "cli/global_options.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "platform/ascii_case.h"

namespace quorrel {
namespace {

// "Www DD-Mmm-YYYY": the one day whose long date is exactly the text.
bool ParseLongDate(const std::string& text, DayNumber& day) {
  char weekday[4] = {}, month[4] = {}, end = 0;
  int date = 0, year = 0;
  // The final %c catches text after the year: exactly four converted fields means that nothing
  // followed.
  if (std::sscanf(text.c_str(), "%3s %2d-%3s-%4d%c", weekday, &date, month, &year, &end) != 4)
    return false;
  if (date < 1 || date > 31) return false;
  // The month's name is not looked up. Each month's day is formatted and compared, so "Wed
  // 28-Nov-2018" matches at m = 11, and a wrong weekday matches in no month.
  for (int m = 1; m <= 12; ++m) {
    const int32_t number = DateToDay({year, m, date});
    if (number < 0 || number > 0xFFFF) continue;
    const auto candidate = static_cast<DayNumber>(number);
    if (FormatLongDate(candidate) != text) continue;
    day = candidate;
    return true;
  }
  return false;
}

}  // namespace

bool ParseRaceDay(const std::string& text, DayNumber& day) {
  return ParseDate(text, day) || ParseLongDate(text, day);
}

std::string RaceDayCheck(const std::string& text) {
  DayNumber day;
  return ParseRaceDay(text, day) ? std::string() : "not a date: " + text;
}

std::optional<int> ParseTrack(const std::string& text) {
  // Three digits at most keep stoi in range. Such text is settled here as a number: "200" gives
  // nothing and is not tried as a name.
  if (!text.empty() && text.size() <= 3 &&
      text.find_first_not_of("0123456789") == std::string::npos) {
    const int number = std::stoi(text);
    if (number < kTrackCount) return number;
    return std::nullopt;
  }
  // The exact pass runs over the whole table first, so that abbreviations differing only in letter
  // case can each be reached.
  for (int code = 0; code < kTrackCount; ++code)
    if (TrackAbbrev(code) == text) return code;
  for (int code = 0; code < kTrackCount; ++code)
    if (EqualsIgnoringAsciiCase(TrackAbbrev(code), text)) return code;
  // The name as tracks prints it; trailing blanks are the table's padding.
  const std::string name = TrimTrailingBlanks(text);
  for (int code = 0; code < kTrackCount; ++code)
    if (!name.empty() && EqualsIgnoringAsciiCase(TrimTrailingBlanks(TrackName(code)), name))
      return code;
  return std::nullopt;
}

}  // namespace quorrel
