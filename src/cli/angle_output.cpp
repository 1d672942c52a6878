/*
 * Tallies a person's starts by angle and writes the table to standard output as text, CSV or JSON.
 * The table is computed once, before the format is looked at, so the three forms show the same
 * counts. The text and CSV forms take their wording from the trimmed names, while the JSON form is
 * given the numeric choice instead.
 */
#include "cli/angle_output.h"

#include <iostream>

#include "cli/json_records.h"
#include "data/text_helpers.h"
#include "data/track_table.h"
#include "reports/angle_page.h"
#include "reports/combination_csv.h"

namespace quorrel {
namespace {

// An empty field means there was nothing to compute from, which a reader of the CSV can tell apart
// from a real 0.
std::string CsvNumber(bool present, long value) {
  return present ? std::to_string(value) : std::string();
}

}  // namespace

void PrintAngleTable(ReportSession& session, PersonKind kind, uint16_t number,
                     const std::string& name, const AngleRequest& request, bool raw) {
  const AngleChoice choice{request.track, request.other_number};
  const DayNumber today = session.loaded.TodayDay;
  const AngleTable table =
      TallyAngles(FindPersonStarts(session.db.charts, {kind, number}), kind, choice, today);
  AnglePageNames names{.kind = kind, .person = TrimTrailingBlanks(name)};
  // Stays unset without a requested track; ShownAngles works from these names, so they bear on
  // which rows the CSV gets.
  if (request.track) names.track = TrimTrailingBlanks(TrackAbbrev(*request.track));
  if (request.other_number) names.other = TrimTrailingBlanks(request.other_name);
  const std::vector<Angle> angles = ShownAngles(names);

  switch (request.format) {
    case AngleFormat::kText:
      PrintRows(AnglePageLines(table, names, today), raw);
      return;
    case AngleFormat::kCsv:
      std::cout << "angle,label,starts,wins,win_percent,top3_percent,average_figure\r\n";
      for (const Angle angle : angles) {
        const RecordTally& t = table[angle];
        // Percentages need a start and the average needs a figure: with 4 starts and no figures,
        // both percentages are printed and the last field is empty.
        std::cout << AngleWord(angle) << ',' << CsvField(AngleLabel(angle, names)) << ','
                  << t.starts << ',' << t.wins << ','
                  << CsvNumber(t.starts > 0, RoundedPercent(t.wins, t.starts)) << ','
                  << CsvNumber(t.starts > 0, RoundedPercent(t.top_three, t.starts)) << ','
                  << CsvNumber(t.figures > 0, AverageFigure(t).value_or(0)) << "\r\n";
      }
      return;
    case AngleFormat::kJson:
      PrintJson(AngleTableJson(session.db, kind, number, choice, table, today));
      return;
  }
}

}  // namespace quorrel
