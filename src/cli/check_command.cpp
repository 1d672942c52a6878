/*
 * Runs the database check on the chosen folder and prints its result as summary lines or as JSON.
 * Both forms are built from the same DatabaseCheck, and the exit status is set from it before the
 * form is chosen, so --json does not change the status.
 */
#include "cli/check_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/json_records.h"
#include "data/database_check.h"

namespace quorrel {
namespace {

// "races: 63012 races, 580123 lines, ok"; a check that could not read a file
// says so instead of "ok": "chains: not checked (missing CHART.IDX)".
void PrintKind(const CheckKind& kind) {
  // Collects the parts first so that commas fall only between those present. With "10 chains"
  // checked, CHART.IDX missing and two problems, the line for chains reads "chains: 10 chains, not
  // checked (missing CHART.IDX), 2 problems".
  std::vector<std::string> parts;
  if (!kind.checked.empty()) parts.push_back(kind.checked);
  if (!kind.missing.empty()) {
    std::string files;
    for (const std::string& file : kind.missing) files += (files.empty() ? "" : ", ") + file;
    parts.push_back("not checked (missing " + files + ")");
  }
  // Problems are reported even when a file was missing. With a missing file and no problems
  // neither branch adds a part, so an incomplete check is not called ok.
  if (kind.problem_count > 0) {
    parts.push_back(std::to_string(kind.problem_count) +
                    (kind.problem_count == 1 ? " problem" : " problems"));
  } else if (kind.missing.empty()) {
    parts.push_back("ok");
  }
  std::cout << kind.name << ": ";
  for (std::size_t i = 0; i < parts.size(); ++i) std::cout << (i > 0 ? ", " : "") << parts[i];
  std::cout << '\n';
  // The number printed above is problem_count, not the length of this list, which holds the first
  // problems.
  for (const CheckProblem& problem : kind.first_problems) {
    std::cout << "  " << problem.file;
    // kNoRecord marks a problem tied to no single record, so the line then names just the file.
    if (problem.record != CheckProblem::kNoRecord) std::cout << " record " << problem.record;
    std::cout << ": " << problem.text << '\n';
  }
}

// Mirrors the printed summary but keeps absent values explicit: an empty checked text and
// kNoRecord become a default Json value, so the marker number itself is not output. The missing
// files stay a list, empty when every file was read.
Json CheckJson(const std::string& folder, const DatabaseCheck& check) {
  Json kinds = Json::array();
  for (const CheckKind& kind : check.kinds) {
    Json problems = Json::array();
    for (const CheckProblem& problem : kind.first_problems)
      problems.push_back(
          {{"file", problem.file},
           {"record", problem.record == CheckProblem::kNoRecord ? Json() : Json(problem.record)},
           {"text", problem.text}});
    kinds.push_back({{"name", kind.name},
                     {"checked", kind.checked.empty() ? Json() : Json(kind.checked)},
                     {"missing", kind.missing},
                     {"problem_count", kind.problem_count},
                     {"first_problems", std::move(problems)}});
  }
  return {{"folder", folder}, {"clean", check.Clean()}, {"kinds", std::move(kinds)}};
}

}  // namespace

void AddCheckCommand(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command = app.add_subcommand(
      "check", "the database's consistency: sections sorted, maps and chains resolve, counts fit");
  // Shared with the callback, which runs during parsing, after this function's locals are gone.
  auto json = std::make_shared<bool>(false);
  command->add_flag("--json", *json, "print the checks and their first problems as JSON");
  command->callback([&options, &exit_code, json] {
    const std::string folder = options.DataFolderPath();
    const DatabaseCheck check = CheckDatabase(folder);
    // Clean() alone decides between 0 and 3; the printing below has no influence on the status.
    exit_code = check.Clean() ? 0 : 3;
    if (*json) {
      PrintJson(CheckJson(folder, check));
      return;
    }
    std::cout << "Checking " << folder << '\n';
    for (const CheckKind& kind : check.kinds) PrintKind(kind);
  });
}

}  // namespace quorrel
