/*
 * Fills the chooser's list from a fixed table of links and turns the selected row back into an
 * address by indexing that same table, so rows and table must keep one order.
 */
#include "session/web_links.h"

#include <utility>
#include <vector>

#include "session/session_settings.h"

namespace quorrel {
namespace {

struct WebLink {
  const char* text;
  const char* address;
};

// The updates page stays first, as ClosesProgram tests for row 0.
constexpr WebLink kLinks[] = {
    {"Verrimoor Data updates", settings::UpdatesPageAddress},
    {"Equibase Horsemen", settings::EquibaseHorsemenAddress},
    {"Daily Racing Form", settings::RacingFormAddress},
};

}  // namespace

WebLinks::WebLinks(Dialogs& dialogs) : ListWindow(kVisibleRows, dialogs) {
  std::vector<std::string> rows;
  for (const WebLink& link : kLinks) rows.emplace_back(link.text);
  list_.SetRows(std::move(rows));
}

std::optional<std::string> WebLinks::ChosenAddress() const {
  const int row = list_.Selected();
  if (row < 0) return std::nullopt;
  return std::string(kLinks[static_cast<std::size_t>(row)].address);
}

}  // namespace quorrel
