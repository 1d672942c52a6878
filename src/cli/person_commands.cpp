/*
 * Builds the trainer and jockey commands from one implementation driven by a table row. Parsing
 * fills a shared argument object; the callback opens a session, resolves the key to an index
 * record, and then either prints the angle table or fetches the combination rows, filters them,
 * sorts them and prints them as CSV, JSON or text. Rows and chains are parallel lists, so a step
 * that drops or moves a row must do the same to its chain. Exit code 1 means that a person was not
 * resolved, 2 that the track was unknown.
 */
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/angle_output.h"
#include "cli/json_records.h"
#include "cli/race_arguments.h"
#include "cli/report_commands.h"
#include "cli/report_session.h"
#include "data/text_helpers.h"
#include "reports/code_page_437.h"
#include "reports/combination_csv.h"
#include "reports/combination_filters.h"
#include "reports/combination_record.h"
#include "reports/combination_rows.h"
#include "reports/person_combinations.h"
#include "reports/person_lookup.h"

namespace quorrel {
namespace {

// What the trainer and the jockey command each call things.
struct PersonCommand {
  PersonKind kind;
  const char* name;  // the command, and the person in messages
  const char* description;
  const char* caption;  // the combination browser's caption
};

constexpr PersonCommand kPersonCommands[] = {
    {PersonKind::kTrainer, "trainer", "a trainer's horses with their jockeys and last races",
     "Trainer =  "},
    {PersonKind::kJockey, "jockey", "a jockey's horses with their trainers and last races",
     "Jockey =  "},
};

// Filled by the option parser. `key` and `with` are both resolved by ChoosePerson under the same
// `first` flag, but against different files: `with` names a person of the other kind.
struct PersonArguments {
  bool json = false;
  bool record = false;
  bool csv = false;
  bool angles = false;
  std::string track;
  std::string with;
  bool first = false;
  std::string key;
  // Empty leaves the rows in the order PersonCombinations returned them.
  std::string sort;
  std::vector<std::string> only;
};

// The words of --only and the browser's boxes they tick.
const std::map<std::string, ComboBox> kOnlyWords = {
    {"colts", ComboBox::kColts},    {"fillies", ComboBox::kFillies},
    {"2yo", ComboBox::kTwoYearOld}, {"3yo", ComboBox::kThreeYearOld},
    {"4up", ComboBox::kFourAndUp},  {"dirt", ComboBox::kDirt},
    {"turf", ComboBox::kTurf},      {"short", ComboBox::kShort},
    {"long", ComboBox::kLong},      {"maiden", ComboBox::kMaiden},
    {"1win", ComboBox::kOneWin},    {"2wins", ComboBox::kTwoWins},
    {"open", ComboBox::kOpen},
};

// The option check takes its words from the map itself, so a word that passes it is sure to be
// found by at() in KeepOnly. A new word needs adding to the map and to the help text.
std::vector<std::string> OnlyWordList() {
  std::vector<std::string> words;
  for (const auto& [word, box] : kOnlyWords) words.push_back(word);
  return words;
}

// Keeps the rows (and their chains) that the boxes of the words keep, in order.
void KeepOnly(const std::vector<std::string>& words, CombinationList& rows,
              std::vector<ComboChain>& chains) {
  // The boxes are addressed by their enum value, so the order of the words does not matter and a
  // repeated word only ticks its box again.
  ComboFilter filter;
  for (const std::string& word : words)
    filter.ticked[static_cast<std::size_t>(kOnlyWords.at(word))] = true;
  CombinationList kept_rows;
  std::vector<ComboChain> kept_chains;
  // The filter reads a row together with the chain at the same index, so both lists must match in
  // length and order. ListPerson therefore asks for the chains to be walked whenever --only is
  // given. The test comes before the moves, which leave the old elements emptied.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!filter.Keeps(rows[r], chains[r])) continue;
    kept_rows.push_back(std::move(rows[r]));
    kept_chains.push_back(std::move(chains[r]));
  }
  rows = std::move(kept_rows);
  chains = std::move(kept_chains);
}

// These keys have to agree with the words that the --sort option accepts, because ListPerson looks
// the word up with at(), which throws for a missing key.
const std::map<std::string, ComboSort> kSorts = {{"horse", ComboSort::kHorse},
                                                 {"human", ComboSort::kHuman},
                                                 {"track", ComboSort::kTrack},
                                                 {"date", ComboSort::kDate}};

// How many of the names a key begins are listed; "..." stands for the rest.
constexpr std::size_t kCandidatesShown = 10;

// The index record of the person `key` names; 0, with the reason on standard
// error, when it names no one or (without `first`) several. `kind` names the
// person in messages.
int32_t ChoosePerson(const PersonFile& persons, const std::string& key, bool first,
                     const char* kind) {
  const PersonLookup lookup = LookUpPerson(persons, key, first);
  // A positive record settles the choice. Otherwise the candidate list tells the two failures
  // apart: empty when nothing matches, filled when the key is ambiguous.
  if (lookup.record > 0) return lookup.record;
  if (lookup.candidates.empty()) {
    std::cerr << "quorrel: no " << kind << " name begins with \"" << key << "\"\n";
    return 0;
  }
  std::cerr << "quorrel: " << lookup.candidates.size() << ' ' << kind << "s begin with \"" << key
            << "\":\n";
  // The heading gives the full number while the list is cut: with 12 candidates it says 12, ten
  // names follow, and then the dots. Names are converted to UTF-8 for the message.
  for (std::size_t i = 0; i < lookup.candidates.size() && i < kCandidatesShown; ++i)
    std::cerr << "  "
              << Cp437ToUtf8(TrimTrailingBlanks(persons.ReadEntry(lookup.candidates[i]).Name))
              << '\n';
  if (lookup.candidates.size() > kCandidatesShown) std::cerr << "  ...\n";
  return 0;
}

// The angle table of the person, with the angles of --track and --with.
void PrintAngles(ReportSession& session, const PersonArguments& arguments,
                 const PersonCommand& command, uint16_t number, const std::string& name, bool raw,
                 int& exit_code) {
  AngleRequest request;
  // --csv and --json exclude each other at parsing, so the order of these tests decides nothing.
  request.format = arguments.json  ? AngleFormat::kJson
                   : arguments.csv ? AngleFormat::kCsv
                                   : AngleFormat::kText;
  if (!arguments.track.empty()) {
    // An unknown track counts as a bad argument and gives exit code 2, whereas an unresolved
    // --with below gives 1, the same as an unresolved KEY.
    request.track = ParseTrack(arguments.track);
    if (!request.track) {
      std::cerr << "quorrel: no track \"" << arguments.track << "\"\n";
      exit_code = 2;
      return;
    }
  }
  if (!arguments.with.empty()) {
    // The partner is of the opposite kind: a jockey for a trainer's table, a trainer for a
    // jockey's. The file, the messages and the number mask below all follow from this choice.
    const PersonKind other =
        command.kind == PersonKind::kTrainer ? PersonKind::kJockey : PersonKind::kTrainer;
    const PersonFile& others = session.db.Persons(other);
    const int32_t record = ChoosePerson(others, arguments.with, arguments.first,
                                        other == PersonKind::kTrainer ? "trainer" : "jockey");
    if (record <= 0) {
      exit_code = 1;
      return;
    }
    const PersonEntry entry = others.ReadEntry(record);
    // The mask cuts the stored field down to the bits of the person's number. It has to come from
    // the file the entry was read from.
    request.other_number = entry.Number & others.Parameters().number_mask;
    request.other_name = entry.Name;
  }
  exit_code = 0;
  PrintAngleTable(session, command.kind, number, name, request, raw);
}

// The browser's caption and rows for the person the key names.
void ListPerson(const GlobalOptions& options, const PersonArguments& arguments,
                const PersonCommand& command, int& exit_code) {
  ReportSession session(options, /*race_days=*/false);
  RefuseTodayBeforeLastRace(options, session.loaded);
  const PersonFile& persons = session.db.Persons(command.kind);
  const int32_t record = ChoosePerson(persons, arguments.key, arguments.first, command.name);
  if (record <= 0) {
    exit_code = 1;
    return;
  }
  const PersonEntry entry = persons.ReadEntry(record);
  // The browser's caption names the person as the pick list's row does.
  const std::string row_text = TrimTrailingBlanks(entry.Name);
  // Masked in the same way as the partner's number in PrintAngles; the lookups below take this
  // number, not the index record.
  const uint16_t number = entry.Number & persons.Parameters().number_mask;
  if (arguments.angles) {
    // The angle table replaces the rows, so nothing below runs. It gets the name as stored, while
    // the caption uses the trimmed one.
    PrintAngles(session, arguments, command, number, entry.Name, options.raw, exit_code);
    return;
  }
  // The chains feed the box filter, the record total and the CSV, so they are walked only for
  // those. A plain list, a sorted one, or JSON without the record does without the walk. An option
  // that comes to read the chains must be added here.
  const bool walks = !arguments.only.empty() || arguments.record || arguments.csv;
  auto [rows, chains] = PersonCombinations(session.db, session.loaded, command.kind, number,
                                           walks ? ChainWalk::kWalk : ChainWalk::kSkip);
  // As the browser does: the boxes first, then the sort of the rows they keep.
  if (!arguments.only.empty()) KeepOnly(arguments.only, rows, chains);
  // The command line has no selection to keep, only the order.
  if (!arguments.sort.empty()) {
    SortCombinationRowsAndChains(rows, chains, kSorts.at(arguments.sort),
                                 session.nav.CurrentHorseId,
                                 InitialComboRow(rows, session.nav.CurrentHorseId));
  }
  exit_code = 0;
  // Summed after the filter, so with --only the total covers just the kept rows. The branches that
  // print it do so only under --record, which also forces the walk that it depends on.
  ComboRecord total;
  for (const ComboChain& chain : chains) total += chain.record;
  if (arguments.csv) {
    std::cout << CombinationCsv(command.kind, rows, chains);
    // The record as a table of its own after an empty line.
    if (arguments.record) std::cout << "\r\n" << ComboRecordCsv(total);
    return;
  }
  if (arguments.json) {
    // The ids are collected from the rows as they now stand, so the JSON is requested for the
    // filtered rows in their sorted order.
    std::vector<uint32_t> ids;
    for (const CombinationEntry& row : rows) ids.push_back(row.ComboHorseId);
    PrintJson(PersonJson(session.db, session.loaded, command.kind, number, ids,
                         arguments.record ? std::optional(total) : std::nullopt));
    return;
  }
  std::vector<std::string> lines = {command.caption + row_text};
  for (const CombinationEntry& row : rows) lines.push_back(row.Text);
  if (arguments.record) lines.push_back(ComboRecordLine(total));
  PrintRows(lines, options.raw);
}

void AddPerson(CLI::App& app, const GlobalOptions& options, int& exit_code,
               const PersonCommand& person) {
  CLI::App* command = app.add_subcommand(person.name, person.description);
  // The options write into this object during parsing and the callback reads it afterwards. The
  // callback's copy of the pointer keeps it alive once this function has returned.
  auto arguments = std::make_shared<PersonArguments>();
  command
      ->add_option("KEY", arguments->key,
                   "the person's whole name, or a beginning of it that no other name shares")
      ->required();
  command->add_flag("--first", arguments->first,
                    "for a beginning that several names share: the person the name search "
                    "meets first, as the pick list does");
  CLI::Option* sort = command
                          ->add_option("--sort", arguments->sort,
                                       "horse, human, track or date (default: as listed)")
                          ->check(CLI::IsMember({"horse", "human", "track", "date"}));
  // The delimiter splits one argument into several words, each checked by itself:
  // colts,fillies,dirt ticks three boxes and keeps male or female horses that also pass the dirt
  // box.
  CLI::Option* only =
      command
          ->add_option("--only", arguments->only,
                       "keep the rows that the browser's boxes of these words keep: colts "
                       "fillies 2yo 3yo 4up dirt turf short long maiden 1win 2wins open "
                       "(boxes of one group: any; groups: all)")
          ->delimiter(',')
          ->check(CLI::IsMember(OnlyWordList()));
  CLI::Option* record =
      command->add_flag("--record", arguments->record,
                        "print the person's record with the horses after the rows (with --csv, "
                        "as a table of its own after an empty line; with --json, as numbers)");
  CLI::Option* csv =
      command->add_flag("--csv", arguments->csv, "print the rows as Save List writes them (CSV)");
  CLI::Option* json = command->add_flag("--json", arguments->json,
                                        "print the decoded records behind the rows as JSON");
  CLI::Option* angles = command->add_flag(
      "--angles", arguments->angles,
      "print the person's starts by situation (debut, layoffs, switches ...) instead of the "
      "rows; with --csv or --json as a spreadsheet or as data");
  CLI::Option* track = command->add_option(
      "--track", arguments->track,
      "with --angles: add the starts at this track (its abbreviation, its name as "
      "tracks prints it, or its number)");
  CLI::Option* with = command->add_option(
      "--with", arguments->with,
      "with --angles: add the starts with this jockey (of a trainer) or trainer (of a jockey)");
  // PrintAngles is the only reader of these two arguments, so without --angles they would have no
  // effect; needs() turns that into a parsing error.
  track->needs(angles);
  with->needs(angles);
  // ListPerson returns after the angle table, before it filters, sorts or totals, so these options
  // would be dropped without a word if they were let through.
  angles->excludes(record)->excludes(sort)->excludes(only);
  // ListPerson tests for CSV first, so with both flags the JSON would never be printed.
  csv->excludes(json);
  command->callback([&options, &exit_code, arguments, &person] {
    ListPerson(options, *arguments, person, exit_code);
  });
}

}  // namespace

void AddPersonCommands(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  // The loop variable must stay a reference: the callback that AddPerson registers keeps it and
  // runs later, during parsing. A copy would be gone by then, while the table's elements last as
  // long as the program.
  for (const PersonCommand& person : kPersonCommands) AddPerson(app, options, exit_code, person);
}

}  // namespace quorrel
