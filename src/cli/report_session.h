#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/global_options.h"
#include "reports/horse_report.h"

namespace quorrel {

// One opened database with the state the reports share, for one command.
struct ReportSession {
  // Pages that list no race days pass false, and the race-day table stays empty.
  explicit ReportSession(const GlobalOptions& options, bool race_days = true);
  ReportContext Context() { return {db, loaded, nav, page}; }

  Database db;
  NavigationState nav;
  LoadedData loaded;
  ReportPage page;
};

// Refuses, as bad usage, a --today before the database's last race day for
// the pages that count days and ages from today (horse, chart, trainer,
// jockey); the system date is taken as it is.
void RefuseTodayBeforeLastRace(const GlobalOptions& options, const LoadedData& loaded);

// The horse report's questions answered for a command line: a name not
// found prints the 15 names around where it would stand to standard error
// and cancels; there is no history list.
class CommandLineHooks : public HorseReportHooks {
 public:
  CommandLineHooks(const HorseFile& horses, std::string name)
      : horses_(horses), name_(std::move(name)) {}
  std::optional<std::string> ShowHorsePickList(int32_t centre) override;
  std::string HistoryRow0() const override { return "@"; }
  void RecordViewedHorse(const std::string&) override {}
  bool NameNotFound() const { return not_found_; }

 private:
  const HorseFile& horses_;
  std::string name_;  // as looked up, for the message
  bool not_found_ = false;
};

// A name as the name entry would hold it (upper case, only the characters
// the entry accepts, at most 24 of them), and what typing it changed.
struct TypedName {
  std::string typed;
  std::string dropped;  // the characters the entry does not take, in order
  std::string cut;      // the accepted characters beyond the entry's length
  bool leading_blank = false;
};
TypedName TypeIntoNameEntry(const std::string& name);

// One line saying how the entry changed the name ("quorrel: the name entry
// reads ..."), or empty when only letter case changed.
std::string NameEntryNotice(const TypedName& name);

// Writes rows as lines: the exact bytes with --raw, else code page 437 as
// UTF-8 without trailing blanks.
void PrintRows(const std::vector<std::string>& rows, bool raw);

}  // namespace quorrel
