#include "cli/check_command.h"

#include <iostream>

#include "data/database_check.h"

namespace quorrel {

void AddCheckCommand(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command = app.add_subcommand(
      "check", "the database's consistency: sections sorted, maps and chains resolve, counts fit");
  command->callback([&options, &exit_code] {
    const std::string folder = options.DataFolderPath();
    const DatabaseCheck check = CheckDatabase(folder);
    std::cout << "Checking " << folder << '\n';
    for (const CheckKind& kind : check.kinds) {
      std::cout << kind.name << ": " << kind.checked << (kind.checked.empty() ? "" : ", ");
      if (kind.problem_count == 0) {
        std::cout << "ok\n";
        continue;
      }
      std::cout << kind.problem_count << (kind.problem_count == 1 ? " problem" : " problems")
                << '\n';
      for (const CheckProblem& problem : kind.first_problems)
        std::cout << "  " << problem.file << " record " << problem.record << ": " << problem.text
                  << '\n';
    }
    exit_code = check.Clean() ? 0 : 3;
  });
}

}  // namespace quorrel
