#include "cli/name_list_commands.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <numeric>

#include "cli/report_session.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"

namespace quorrel {
namespace {

// The decoded name of index record n.
using NameOf = std::function<std::string(int64_t)>;

// The first record of lo..hi whose name does not sort before `prefix`; hi + 1
// when there is none. Each section is sorted on its own.
int64_t FirstAtOrAfter(const NameOf& name, int64_t lo, int64_t hi, const std::string& prefix) {
  while (lo <= hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (name(mid) < prefix) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

// Up to `count` names from where `prefix` would stand, both sections merged.
std::vector<std::string> NamesFrom(const NameOf& name, int64_t section1, int64_t section2,
                                   const std::string& prefix, int count) {
  int64_t a = FirstAtOrAfter(name, 1, section1, prefix);
  int64_t b = FirstAtOrAfter(name, section1 + 1, section1 + section2, prefix);
  std::vector<std::string> names;
  while (static_cast<int>(names.size()) < count && (a <= section1 || b <= section1 + section2)) {
    const bool take_a = b > section1 + section2 || (a <= section1 && name(a) <= name(b));
    names.push_back(TrimTrailingBlanks(name(take_a ? a++ : b++)));
  }
  return names;
}

struct NameListArguments {
  std::string prefix;
  int count = 20;
};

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
  command->callback([&options, &exit_code, arguments, what, list] {
    ReportSession session(options, /*race_days=*/false);
    const std::vector<std::string> names =
        list(session.db, UpperCaseText(arguments->prefix), arguments->count);
    if (names.empty()) {
      std::cerr << "quorrel: no " << what << " name stands at or after \"" << arguments->prefix
                << "\"\n";
      exit_code = 1;
      return;
    }
    PrintRows(names, options.raw);
    exit_code = 0;
  });
}

std::vector<std::string> HorseNames(Database& db, const std::string& prefix, int count) {
  const NameOf name = [&db](int64_t n) {
    HorseRecord record;
    db.horses.ReadHorseIndex(n, record);
    return DecodePackedName(std::span<const uint8_t>(record.data(), 16), kHorseNameLength);
  };
  return NamesFrom(name, db.horses.Section1Count(), db.horses.Section2Count(), prefix, count);
}

std::vector<std::string> PersonNames(const PersonFile& persons, const std::string& prefix,
                                     int count) {
  const NameOf name = [&persons](int64_t n) { return persons.ReadEntry(n).Name; };
  return NamesFrom(name, persons.Section1Count(), persons.Section2Count(), prefix, count);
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
