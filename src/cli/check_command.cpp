#include "cli/check_command.h"

#include <iostream>
#include <string>
#include <vector>

#include "data/database_check.h"

namespace quorrel {
namespace {

// "races: 63012 races, 580123 lines, ok"; a check that could not read a file
// says so instead of "ok": "chains: not checked (missing CHART.IDX)".
void PrintKind(const CheckKind& kind) {
  std::vector<std::string> parts;
  if (!kind.checked.empty()) parts.push_back(kind.checked);
  if (!kind.missing.empty()) {
    std::string files;
    for (const std::string& file : kind.missing) files += (files.empty() ? "" : ", ") + file;
    parts.push_back("not checked (missing " + files + ")");
  }
  if (kind.problem_count > 0) {
    parts.push_back(std::to_string(kind.problem_count) +
                    (kind.problem_count == 1 ? " problem" : " problems"));
  } else if (kind.missing.empty()) {
    parts.push_back("ok");
  }
  std::cout << kind.name << ": ";
  for (std::size_t i = 0; i < parts.size(); ++i) std::cout << (i > 0 ? ", " : "") << parts[i];
  std::cout << '\n';
  for (const CheckProblem& problem : kind.first_problems) {
    std::cout << "  " << problem.file;
    if (problem.record != CheckProblem::kNoRecord) std::cout << " record " << problem.record;
    std::cout << ": " << problem.text << '\n';
  }
}

}  // namespace

void AddCheckCommand(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command = app.add_subcommand(
      "check", "the database's consistency: sections sorted, maps and chains resolve, counts fit");
  command->callback([&options, &exit_code] {
    const std::string folder = options.DataFolderPath();
    const DatabaseCheck check = CheckDatabase(folder);
    std::cout << "Checking " << folder << '\n';
    for (const CheckKind& kind : check.kinds) PrintKind(kind);
    exit_code = check.Clean() ? 0 : 3;
  });
}

}  // namespace quorrel
