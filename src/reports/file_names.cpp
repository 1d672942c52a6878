/*
 * Builds the PDF name of a printout from a filtered title, a time and a copy number, and also
 * composes the title of a race chart.
 */
#include "reports/file_names.h"

#include <cstdio>

#include "data/text_helpers.h"
#include "data/track_table.h"

namespace quorrel {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string FileNameFromText(std::string_view text, std::string_view fallback) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    if (!IsNameCharacter(c)) {
      gap = true;
      continue;
    }
    // The underscore waits for the next character that is kept, so leading and trailing runs leave
    // nothing: "  Bold & Gray!" becomes "Bold_Gray".
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += c;
  }
  return name.empty() ? std::string(fallback) : name;
}

std::string PrintoutFileName(std::string_view title, const SystemTime& when, int number) {
  char time[32];
  std::snprintf(time, sizeof time, " %04d-%02d-%02d %02d-%02d-%02d", when.date.year,
                when.date.month, when.date.day, when.hour, when.minute, when.second);
  // A number of 1 or less adds no suffix, so the first printout of a second keeps the plain name.
  const std::string copy = number > 1 ? " (" + std::to_string(number) + ")" : "";
  return FileNameFromText(title, "Quorrel") + time + copy + ".pdf";
}

std::string ChartPrintoutTitle(const RaceKey& race) {
  const RaceWordParts parts = DecodeRaceWord(race.Word());
  // "Wed 28-Nov-2018" without its weekday.
  return TrimTrailingBlanks(TrackAbbrev(parts.track)) + " " + FormatLongDate(race.Day()).substr(4) +
         " Race " + std::to_string(parts.race_number);
}

}  // namespace quorrel
