/*
 * Registers the make-demo command and carries it out: the callback checks the target folder,
 * converts the options, has the database written while progress goes to standard error, then reads
 * the result back to print a sample. Parsing fills a shared argument object that the callback also
 * owns, since the callback runs after the registering function has returned. The options and the
 * exit code are held by reference and must outlive parsing. Both refusals set exit code 2 before
 * anything is written.
 */
#include "cli/make_demo_command.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>

#include "cli/progress_line.h"
#include "data/database.h"
#include "data/horse_format.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "platform/file_name_lookup.h"
#include "writer/database_replacement.h"
#include "writer/demo_database.h"

namespace quorrel {
namespace {

struct MakeDemoArguments {
  std::string seed = "1";
  std::string size = "small";
  bool force = false;
};

// A seed is a number 0 .. 2^64-1 in decimal digits: no sign, nothing after it.
bool ParseSeed(const std::string& text, uint64_t& seed) {
  const char* end = text.data() + text.size();
  // from_chars skips no blanks, takes no plus sign and reports a value past 2^64-1 as an error.
  // Comparing `stop` with `end` refuses trailing text: "12x" stops at the x and fails.
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  return !text.empty() && text.front() != '-' && error == std::errc() && stop == end;
}

// CHART.MAP is the sign that a database is there; one that IsWrittenDatabase recognises does not
// count as foreign. The error_code overload makes a failed lookup return false instead of
// throwing.
bool HoldsForeignDatabase(const std::string& folder) {
  std::error_code error;
  return std::filesystem::exists(FindDataFile(folder, "CHART.MAP"), error) &&
         !IsWrittenDatabase(folder);
}

// A few names spread over the horse index, read back through the readers.
void PrintSample(const std::string& folder) {
  Database db;
  db.OpenAll(folder);
  const int32_t count = db.horses.RecordCount();
  std::cout << "Some of its horses:";
  for (int k = 1; k <= 8 && count > 0; ++k) {
    HorseRecord record;
    // Steps through the index in ninths: with 901 horses, k = 1 reads record 101 and k = 8 reads
    // record 801. The number stays within 1 to count, and a very small index repeats names.
    db.horses.ReadHorseIndex(1 + (count - 1) * k / 9, record);
    std::cout << (k == 1 ? " " : ", ")
              << TrimTrailingBlanks(DecodePackedName(record, kHorseNameLength));
  }
  std::cout << "\nNewest race day: "
            << FormatLongDate(db.charts.ReadChartMap(db.charts.MapEntryCount()).RaceKey.Day())
            << '\n';
}

}  // namespace

void AddMakeDemoCommand(CLI::App& app, const GlobalOptions& options, int& exit_code) {
  CLI::App* command =
      app.add_subcommand("make-demo", "write a demo racing database into the data folder");
  auto arguments = std::make_shared<MakeDemoArguments>();
  command->add_option("--seed", arguments->seed, "seed of the generator")
      ->type_name("UINT")
      ->check([](const std::string& text) {
        // A check returns an empty string to accept the text and a message to refuse it. The seed
        // parsed here is thrown away.
        uint64_t seed = 0;
        return ParseSeed(text, seed)
                   ? std::string()
                   : "not a seed from 0 to " +
                         std::to_string(std::numeric_limits<uint64_t>::max()) + ": " + text;
      })
      ->capture_default_str();
  command->add_option("--size", arguments->size, "small, full or max")
      ->check(CLI::IsMember({"small", "full", "max"}))
      ->capture_default_str();
  command->add_flag("--force", arguments->force,
                    "replace a database in the folder that make-demo did not write");
  command->callback([&options, &exit_code, arguments] {
    const std::string folder = options.DataFolderPath();
    // The new files replace the folder whole, so a file of the user's there
    // would go with it.
    if (const std::string refusal = ReplaceRefusal(folder); !refusal.empty()) {
      std::cerr << "quorrel: " << refusal << '\n';
      exit_code = 2;
      return;
    }
    // --force lifts only this refusal; the one from ReplaceRefusal is tested first and holds with
    // --force too.
    if (!arguments->force && HoldsForeignDatabase(folder)) {
      std::cerr << "quorrel: " << folder
                << " holds a racing database that make-demo did not write; pass --force to "
                   "replace it\n";
      exit_code = 2;
      return;
    }
    DemoOptions demo;
    // The option checks only accepted or refused the text; this is where it becomes the values the
    // writer takes.
    if (!ParseSeed(arguments->seed, demo.seed))
      throw CLI::ValidationError("--seed", "not a seed: " + arguments->seed);
    if (!ParseDemoSize(arguments->size, demo.size))
      throw CLI::ValidationError("--size", "not a size: " + arguments->size);
    demo.last_day = options.TodayDay();
    // endl flushes, so this line is out before the long write begins to show progress on standard
    // error.
    std::cout << "Writing the " << arguments->size << " demo database into " << folder << std::endl;
    WrittenCounts counts;
    {
      // The inner block ends the progress line's life before the counts are printed, because its
      // destructor is what moves a terminal on to a new line.
      ProgressLine progress;
      counts = WriteDemoDatabase(
          folder, demo,
          [&progress](std::string_view phase, double fraction) { progress.Show(phase, fraction); });
    }
    std::cout << "Wrote " << counts.races << " races (" << counts.chart_records
              << " chart records), " << counts.horses << " horses, " << counts.trainers
              << " trainers and " << counts.jockeys << " jockeys\n";
    PrintSample(folder);
    exit_code = 0;
  });
}

}  // namespace quorrel
