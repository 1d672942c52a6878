#include "cli/report_session.h"

#include <iostream>

#include "data/text_helpers.h"
#include "reports/code_page_437.h"
#include "reports/horse_neighbours.h"

namespace quorrel {

ReportSession::ReportSession(const GlobalOptions& options)
    : loaded(LoadAllData(db, options.DataFolderPath(), options.TodayDay(), nav)) {}

std::optional<std::string> CommandLineHooks::ShowHorsePickList(int32_t centre) {
  not_found_ = true;
  const std::vector<std::string> table = HorseNeighbourTable(horses_, centre);
  std::cerr << "No horse of that name. The names around where it would stand:\n";
  for (int offset = -7; offset <= 7; ++offset) {
    std::string row = table[static_cast<std::size_t>(offset + kHorseNeighbourReach)];
    row.erase(row.find_last_not_of(' ') + 1);
    std::cerr << "  " << Cp437ToUtf8(row) << '\n';
  }
  return std::nullopt;
}

std::string AsTypedIntoNameEntry(const std::string& name) {
  static const std::string kAllowed = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ-. '";
  std::string typed;
  for (char c : UpperCaseText(name))
    if (kAllowed.find(c) != std::string::npos && typed.size() < 24) typed.push_back(c);
  return typed;
}

void PrintRows(const std::vector<std::string>& rows, bool raw) {
  for (const std::string& row : rows) {
    if (raw) {
      std::cout << row << '\n';
    } else {
      const std::size_t end = row.find_last_not_of(' ');
      std::cout << Cp437ToUtf8(end == std::string::npos ? std::string() : row.substr(0, end + 1)) << '\n';
    }
  }
}

std::vector<std::string> ScreenRows(const ReportPage& page) {
  std::vector<std::string> rows;
  for (int r = 1; r <= ReportPage::kScreenRows; ++r) rows.push_back(page.Row(r));
  return rows;
}

}  // namespace quorrel
