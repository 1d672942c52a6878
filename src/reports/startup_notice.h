#pragma once

#include <array>
#include <string>

#include "reports/report_page.h"

namespace quorrel {

// The 24 lines (0..23) the report screen shows at start: the symbol notice,
// the contact box and the date of the latest race.
std::array<std::string, 24> StartupNotice(const std::string& last_chart_date_text);

// Lines 1..23 of the notice into page rows 1..23 and an empty row 24, so
// that printing right after start prints the notice.
void CopyNoticeToPage(const std::array<std::string, 24>& notice, ReportPage& page);

}  // namespace quorrel
