/*
 * Registers the commands that list names at and after a prefix. They share one registration
 * function, which takes a fetching function as a parameter and does the parsing, the empty-result
 * message and the printing itself. The fetchers wrap the two sections of a horse or person file in
 * a MergedNames, which reads entries by number through a callback, and NamesFrom cuts the padding
 * off what it returns. Names stay in code page 437 until JSON output converts them.
 */
#include "cli/name_list_commands.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <numeric>

#include "cli/json_records.h"
#include "cli/report_session.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "reports/code_page_437.h"
#include "reports/merged_names.h"

namespace quorrel {
namespace {

// Up to `count` names from where `prefix` would stand, both sections merged.
std::vector<std::string> NamesFrom(const MergedNames& names, const std::string& prefix, int count) {
  std::vector<std::string> found = names.AtAndAfter(prefix, static_cast<std::size_t>(count));
  // Trimming here gives the rows and the JSON the same bare names.
  for (std::string& name : found) name = TrimTrailingBlanks(name);
  return found;
}

struct NameListArguments {
  std::string prefix;
  int count = 20;
  bool json = false;
};

// The callback keeps `what` as a bare pointer, so the text must live until parsing is over; string
// literals do. `list` receives the prefix already in upper case and reports that nothing was found
// by returning an empty list.
void AddNameList(CLI::App& app, const GlobalOptions& options, int& exit_code,
                 const char* command_name, const char* what,
                 std::function<std::vector<std::string>(Database&, const std::string&, int)> list) {
  CLI::App* command = app.add_subcommand(
      command_name, std::string("the ") + what + " names at and after a prefix, in name order");
  auto arguments = std::make_shared<NameListArguments>();
  command->add_option("PREFIX", arguments->prefix, "the beginning of a name")->required();
  command->add_option("--count", arguments->count, "how many names")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  command->add_flag("--json", arguments->json, "print the names as JSON");
  command->callback([&options, &exit_code, arguments, what, list] {
    ReportSession session(options, /*race_days=*/false);
    // Only the lookup uses the upper-case prefix; the message and the JSON repeat it as typed.
    const std::vector<std::string> names =
        list(session.db, UpperCaseText(arguments->prefix), arguments->count);
    if (names.empty()) {
      std::cerr << "quorrel: no " << what << " name stands at or after \"" << arguments->prefix
                << "\"\n";
      exit_code = 1;
      return;
    }
    exit_code = 0;
    if (arguments->json) {
      Json json_names = Json::array();
      // JSON text has to be UTF-8, so each name is converted before it is stored.
      for (const std::string& name : names) json_names.push_back(Cp437ToUtf8(name));
      PrintJson({{"kind", what}, {"prefix", arguments->prefix}, {"names", std::move(json_names)}});
      return;
    }
    PrintRows(names, options.raw);
  });
}

std::vector<std::string> HorseNames(Database& db, const std::string& prefix, int count) {
  // The callback holds `db` by reference and reads a record for each name asked for, so the merged
  // view must not outlive the database.
  const MergedNames names(
      [&db](int64_t n) {
        HorseRecord record;
        db.horses.ReadHorseIndex(n, record);
        // Only the first 16 bytes of the index record go to the decoder as the packed name.
        return DecodePackedName(std::span<const uint8_t>(record.data(), 16), kHorseNameLength);
      },
      db.horses.Section1Count(), db.horses.Section2Count());
  return NamesFrom(names, prefix, count);
}

// Trainers and jockeys are both PersonFile objects, so one function serves both and the caller
// picks the file.
std::vector<std::string> PersonNames(const PersonFile& persons, const std::string& prefix,
                                     int count) {
  const MergedNames names([&persons](int64_t n) { return persons.ReadEntry(n).Name; },
                          persons.Section1Count(), persons.Section2Count());
  return NamesFrom(names, prefix, count);
}

}  // namespace

void AddNameListCommands(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  AddNameList(app, options, exit_code, "horses", "horse", HorseNames);
  AddNameList(app, options, exit_code, "trainers", "trainer",
              [](Database& db, const std::string& prefix, int count) {
                return PersonNames(db.trainers, prefix, count);
              });
  AddNameList(app, options, exit_code, "jockeys", "jockey",
              [](Database& db, const std::string& prefix, int count) {
                return PersonNames(db.jockeys, prefix, count);
              });
}

}  // namespace quorrel
