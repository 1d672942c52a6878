#pragma once

#include "reports/report_context.h"

namespace quorrel {

// The full chart of the race in slot ChartRaceIndex: header, up to 14
// starters in finish order, the field size of a bigger field. False, with the
// page untouched, when the slot holds no race of the database's dates up to
// today. Either way Left and Right then step along the card.
bool ShowRaceChart(ReportContext& context);

// Left and Right on a chart: the race stored before or after the one in slot
// 0, when it is of the same day and track; its chart is then drawn and the
// horse's race index stays. False when there is no such race. A race whose
// header lies outside the chart file (slot 0 holds no race) raises IoError
// naming the file and the race.
bool ShowPreviousRaceOfCard(ReportContext& context);
bool ShowNextRaceOfCard(ReportContext& context);

// The chart of the race whose first horse line is record `first_line`, put
// into slot 0 as a step along the card puts its race: Left and Right then
// step from it, and the horse's race index stays for Up and Down. False, as
// ShowRaceChart, for a race of no day the chart draws.
bool ShowChartOfRace(ReportContext& context, int32_t first_line);

}  // namespace quorrel
