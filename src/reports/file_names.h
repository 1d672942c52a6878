#pragma once

#include <string>
#include <string_view>

#include "data/race_key.h"
#include "platform/system_date.h"

namespace quorrel {

// A file name made from a text of the database or the screen (a horse's
// name, a person's): its runs of ASCII letters and digits in their own case,
// joined by "_"; `fallback` when it has none. Such a name never leaves its
// folder, needs no quoting and means the same on every file system.
std::string FileNameFromText(std::string_view text, std::string_view fallback);

// The PDF file a page printed without a printer goes to: the title (or
// "Quorrel") and the time, "RUNNER 2018-11-28 14-05-09.pdf"; the `number`th
// page printed under that name within one second is "RUNNER 2018-11-28
// 14-05-09 (2).pdf", and so on, so that no printout replaces another.
std::string PrintoutFileName(std::string_view title, const SystemTime& when, int number = 1);

// The title a printed race chart carries and its file is named after: the
// race's track, day and number, "Aqu 28-Nov-2018 Race 3".
std::string ChartPrintoutTitle(const RaceKey& race);

}  // namespace quorrel
