#include "cli/report_session.h"

#include <iostream>

#include "data/text_helpers.h"
#include "reports/code_page_437.h"
#include "reports/horse_neighbours.h"
#include "reports/name_entry_alphabet.h"

namespace quorrel {

ReportSession::ReportSession(const GlobalOptions& options)
    : loaded(LoadAllData(db, options.DataFolderPath(), options.TodayDay(), nav)) {}

std::optional<std::string> CommandLineHooks::ShowHorsePickList(int32_t centre) {
  not_found_ = true;
  const std::vector<std::string> table = HorseNeighbourTable(horses_, centre);
  std::cerr << "No horse of that name. The names around where it would stand:\n";
  for (int offset = -7; offset <= 7; ++offset) {
    const std::string& row = table[static_cast<std::size_t>(offset + kHorseNeighbourReach)];
    std::cerr << "  " << Cp437ToUtf8(TrimTrailingBlanks(row)) << '\n';
  }
  return std::nullopt;
}

std::string AsTypedIntoNameEntry(const std::string& name) {
  std::string typed;
  for (char c : UpperCaseText(name))
    if (IsNameEntryCharacter(c) && typed.size() < kNameEntryLength) typed.push_back(c);
  return typed;
}

void PrintRows(const std::vector<std::string>& rows, bool raw) {
  for (const std::string& row : rows) {
    std::cout << (raw ? row : Cp437ToUtf8(TrimTrailingBlanks(row))) << '\n';
  }
}

}  // namespace quorrel
