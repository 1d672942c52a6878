#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reports/report_context.h"

namespace quorrel {

// What the horse report asks of the program around it: the pick list of
// neighbouring names when a name is not found exactly, and the history of
// viewed horses.
class HorseReportHooks {
 public:
  virtual ~HorseReportHooks() = default;
  // Shows the horse pick list centred on index record `centre`; the chosen
  // row's text, or nothing for Cancel.
  virtual std::optional<std::string> ShowHorsePickList(int32_t centre) = 0;
  // Row 0 of the history list.
  virtual std::string HistoryRow0() const = 0;
  // Moves or inserts `name` at row 0 of the history list.
  virtual void RecordViewedHorse(const std::string& name) = 0;
};

// The past-performance page of the horse `name` (or of the pending name):
// the header, the last seven races with the figure graph, trainer change and
// layoff rows. Records the horse's 30 most recent races in the navigation
// state. True when a horse was found and drawn; false for an empty name or a
// Cancel in the pick list, which leave a blank page.
bool RunHorseReport(ReportContext& context, const std::string& name, HorseReportHooks& hooks);

}  // namespace quorrel
