#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/global_options.h"
#include "reports/horse_report.h"

namespace quorrel {

// One opened database with the state the reports share, for one command.
struct ReportSession {
  explicit ReportSession(const GlobalOptions& options);
  ReportContext Context() { return {db, loaded, nav, page}; }

  Database db;
  NavigationState nav;
  LoadedData loaded;
  ReportPage page;
};

// The horse report's questions answered for a command line: a name not
// found prints the 15 names around where it would stand to standard error
// and cancels; there is no history list.
class CommandLineHooks : public HorseReportHooks {
 public:
  explicit CommandLineHooks(const HorseFile& horses) : horses_(horses) {}
  std::optional<std::string> ShowHorsePickList(int32_t centre) override;
  std::string HistoryRow0() const override { return "@"; }
  void RecordViewedHorse(const std::string&) override {}
  bool NameNotFound() const { return not_found_; }

 private:
  const HorseFile& horses_;
  bool not_found_ = false;
};

// A name as the name entry would hold it: upper case, only the characters
// the entry accepts, at most 24 of them.
std::string AsTypedIntoNameEntry(const std::string& name);

// Writes rows as lines: the exact bytes with --raw, else code page 437 as
// UTF-8 without trailing blanks.
void PrintRows(const std::vector<std::string>& rows, bool raw);

}  // namespace quorrel
