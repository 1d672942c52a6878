#include <iostream>
#include <map>
#include <memory>

#include "cli/json_records.h"
#include "cli/report_commands.h"
#include "cli/report_session.h"
#include "reports/combination_rows.h"

namespace quorrel {
namespace {

// What the trainer and the jockey command each call things.
struct PersonCommand {
  PersonKind kind;
  const char* name;  // the command, and the person in messages
  const char* description;
  const char* caption;   // the combination browser's caption
  ComboPartner partner;  // whom the middle column names
};

constexpr PersonCommand kPersonCommands[] = {
    {PersonKind::kTrainer, "trainer", "a trainer's horses with their jockeys and last races",
     "Trainer =  ", ComboPartner::kJockey},
    {PersonKind::kJockey, "jockey", "a jockey's horses with their trainers and last races",
     "Jockey =  ", ComboPartner::kTrainer},
};

struct PersonArguments {
  bool json = false;
  std::string key;
  std::string sort;
};

const std::map<std::string, ComboSort> kSorts = {{"horse", ComboSort::kHorse},
                                                 {"human", ComboSort::kHuman},
                                                 {"track", ComboSort::kTrack},
                                                 {"date", ComboSort::kDate}};

// The browser's caption and rows for the person whose name `key` begins, as
// the pick list's type-ahead finds it.
void ListPerson(const GlobalOptions& options, const PersonArguments& arguments,
                const PersonCommand& command, int& exit_code) {
  ReportSession session(options, /*race_days=*/false);
  const PersonFile& persons = session.db.Persons(command.kind);
  const int32_t record = persons.Find(arguments.key.substr(0, 16));
  if (record <= 0) {
    std::cerr << "quorrel: no " << command.name << " name begins with \"" << arguments.key
              << "\"\n";
    exit_code = 1;
    return;
  }
  const PersonEntry entry = persons.ReadEntry(record);
  const std::string row_text = entry.Name.substr(0, 16);
  const uint16_t number = entry.Number & persons.Parameters().number_mask;
  CombinationList rows = BuildCombinationRows(session.db, persons.ReadHorseList(number),
                                              command.partner, session.loaded.TodayYear);
  // The command line has no selection to keep, only the order.
  if (!arguments.sort.empty()) {
    SortCombinationList(rows, kSorts.at(arguments.sort), session.nav.CurrentHorseId,
                        InitialComboRow(rows, session.nav.CurrentHorseId));
  }
  exit_code = 0;
  if (arguments.json) {
    std::vector<uint32_t> ids;
    for (const CombinationEntry& row : rows) ids.push_back(row.ComboHorseId);
    PrintJson(PersonJson(session.db, session.loaded, command.kind, number, ids));
    return;
  }
  std::vector<std::string> lines = {command.caption + row_text};
  for (const CombinationEntry& row : rows) lines.push_back(row.Text);
  PrintRows(lines, options.raw);
}

void AddPerson(CLI::App& app, const GlobalOptions& options, int& exit_code,
               const PersonCommand& person) {
  CLI::App* command = app.add_subcommand(person.name, person.description);
  auto arguments = std::make_shared<PersonArguments>();
  command->add_option("KEY", arguments->key, "the beginning of the person's name")->required();
  command->add_option("--sort", arguments->sort, "horse, human, track or date (default: as listed)")
      ->check(CLI::IsMember({"horse", "human", "track", "date"}));
  command->add_flag("--json", arguments->json, "print the decoded records behind the rows as JSON");
  command->callback([&options, &exit_code, arguments, &person] {
    ListPerson(options, *arguments, person, exit_code);
  });
}

}  // namespace

void AddPersonCommands(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  for (const PersonCommand& person : kPersonCommands) AddPerson(app, options, exit_code, person);
}

}  // namespace quorrel
