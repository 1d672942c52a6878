/*
 * Gives the report commands their common steps: loading the database, refusing a day that is too
 * early, answering for a horse name that is not found, and writing rows. TypeIntoNameEntry sorts
 * the characters of a name into kept, dropped and cut, and NameEntryNotice puts that result into
 * words. The rows of a report go to standard output, while the list of neighbouring names goes to
 * standard error.
 */
#include "cli/report_session.h"

#include <iostream>

#include "CLI/CLI.hpp"
#include "data/text_helpers.h"
#include "reports/code_page_437.h"
#include "reports/horse_neighbours.h"
#include "reports/name_entry_alphabet.h"

namespace quorrel {

// db and nav are declared before loaded in the struct, so both are constructed when LoadAllData
// receives them. Keep that order.
ReportSession::ReportSession(const GlobalOptions& options, bool race_days)
    : loaded(LoadAllData(db, options.DataFolderPath(), options.TodayDay(), nav, race_days)) {}

void RefuseTodayBeforeLastRace(const GlobalOptions& options, const LoadedData& loaded) {
  // Before the last race day the pages' day counts run past it and wrap on 16 bits.
  if (!options.today.empty() && loaded.TodayDay < loaded.LastChartDay)
    throw CLI::ValidationError("--today", options.today +
                                              " is before the database's last race day, " +
                                              IsoDateText(loaded.LastChartDay));
}

std::optional<std::string> CommandLineHooks::ShowHorsePickList(int32_t centre) {
  not_found_ = true;
  const std::vector<std::string> table = HorseNeighbourTable(horses_, centre);
  std::cerr << "quorrel: No horse of that name: \"" << name_
            << "\". The names around where it would stand:\n";
  for (int offset = -7; offset <= 7; ++offset) {
    // The centre row stands at index kHorseNeighbourReach, so offset -7 reads the seventh row
    // before it. The reach must be at least 7 to keep the index from going negative.
    const std::string& row = table[static_cast<std::size_t>(offset + kHorseNeighbourReach)];
    std::cerr << "  " << Cp437ToUtf8(TrimTrailingBlanks(row)) << '\n';
  }
  return std::nullopt;
}

TypedName TypeIntoNameEntry(const std::string& name) {
  TypedName result;
  const std::string upper = UpperCaseText(name);
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The test is on the upper-case character, but a dropped one is reported as it was given. Both
    // strings share the index, so UpperCaseText must keep the length.
    if (!IsNameEntryCharacter(upper[i])) {
      result.dropped.push_back(name[i]);
    } else if (result.typed.size() < kNameEntryLength) {
      result.typed.push_back(upper[i]);
    } else {
      result.cut.push_back(upper[i]);
    }
  }
  // A blank also counts as leading when the characters before it were dropped.
  result.leading_blank = !result.typed.empty() && result.typed.front() == ' ';
  return result;
}

std::string NameEntryNotice(const TypedName& name) {
  std::vector<std::string> changes;
  if (!name.dropped.empty()) changes.push_back("it takes no \"" + name.dropped + "\"");
  if (!name.cut.empty())
    changes.push_back("it holds " + std::to_string(kNameEntryLength) + " characters, \"" +
                      name.cut + "\" cut");
  if (name.leading_blank) changes.push_back("the leading blank is kept, as the entry keeps it");
  if (changes.empty()) return {};
  std::string notice = "quorrel: the name entry reads \"" + name.typed + "\": ";
  for (std::size_t i = 0; i < changes.size(); ++i) notice += (i == 0 ? "" : "; ") + changes[i];
  return notice;
}

void PrintRows(const std::vector<std::string>& rows, bool raw) {
  for (const std::string& row : rows) {
    std::cout << (raw ? row : Cp437ToUtf8(TrimTrailingBlanks(row))) << '\n';
  }
}

}  // namespace quorrel
