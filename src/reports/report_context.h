#pragma once

#include "data/database.h"
#include "reports/loaded_data.h"
#include "reports/navigation_state.h"
#include "reports/report_page.h"

namespace quorrel {

// What every report reads and writes: the opened database, the values of the
// data loading, the navigation state and the page it draws on.
struct ReportContext {
  Database& db;
  const LoadedData& loaded;
  NavigationState& nav;
  ReportPage& page;
};

// Screen colours as red, green, blue.
struct ScreenColours {
  uint32_t background;
  uint32_t text;
};
inline constexpr ScreenColours kHorseReportColours{0x000000, 0x00FFFF};  // black, aqua
inline constexpr ScreenColours kRaceChartColours{0x303030, 0xFFFF00};    // dark grey, yellow

}  // namespace quorrel
