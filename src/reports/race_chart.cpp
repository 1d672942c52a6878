#include "reports/race_chart.h"

#include <algorithm>
#include <cstdlib>

#include "data/packed_name.h"
#include "data/person_format.h"
#include "data/text_helpers.h"
#include "data/track_condition.h"
#include "data/track_table.h"
#include "reports/figures.h"
#include "reports/horse_age.h"

namespace quorrel {
namespace {

std::string SurfaceText(char mark) {
  switch (mark) {
    case 'T':
      return " (T)";
    case 'i':
      return " [i]";
    case 't':
      return " (t)";
    case '*':
      return " -*-";
    default:
      return "    ";
  }
}

std::string PreviousRaceText(const RaceKey& key) {
  if (key.IsNone()) return std::string(7, ' ') + "-" + std::string(7, ' ');
  return FormatShortDate(key.Day()) + "-" + FormatRaceRef(key.Word());
}

void WriteFixedTexts(ReportPage& page) {
  page.PutReportText(2, 1, "  Date: ");
  page.PutReportText(3, 1, " Track: ");
  page.PutReportText(4, 1, " Race#: ");
  page.PutReportText(2, 29, "   Race Conditions: ");
  page.PutReportText(3, 29, "  Distance-Surface: ");
  page.PutReportText(4, 29, "   Track Condition: ");
  page.PutReportText(5, 29, "        Final Time: ");
  page.PutReportText(7, 1, std::string(80, '\xC4'));
  page.PutReportText(
      8, 1, "   last race      horse               finish  ##  trainer         jockey        ");
  page.PutReportText(9, 1, std::string(80, '\xC4'));
}

void WriteStarter(ReportContext& c, int row, const HorseLine& line, int year, int par) {
  ReportPage& page = c.page;
  page.PutReportText(row, 1, PreviousRaceText(line.PrevRaceKey));
  // A horse number the map holds no record for leaves its age and name blank.
  const int32_t record = c.db.horses.ReadHorseMap(line.HorseNumber & 0xFFFFF);
  if (record > 0) {
    HorseRecord buffer;
    c.db.horses.ReadHorseIndex(record, buffer);
    const HorseIndexRecord horse = HorseIndexRecord::Decode(buffer);
    std::string text = AgeAndMarkText(HorseAge(year, horse.BirthByte), horse.BirthByte);
    text.append(DecodePackedName(horse.PackedName, 20));
    page.PutReportText(row, 16, text);
  }
  page.PutReportText(
      row, 51,
      LowerCaseText(c.db.trainers.TrainerNameByNumber(line.TrainerNumber & kTrainerNumberMask)
                        .substr(0, 14)));
  page.PutReportText(
      row, 67,
      LowerCaseText(
          c.db.jockeys.JockeyNameByNumber(line.JockeyNumber & kJockeyNumberMask).substr(0, 14)));
  page.PutReportText(row, 45,
                     "  " + TwoDigitText(Scale60(par + FigureValue(line.RaceFigure))) + "  ");
  const int finish = line.FinishPos & 31;
  page.PutReportText(
      row, 37, finish == 0 || finish > 30 ? std::string("   -") : RightAligned(finish, 3) + "-");
  page.PutReportText(row, 41, MarginText(line.BeatenQuarters));
}

bool SameDayAndTrack(const RaceKey& a, const RaceKey& b) {
  return a.Day() == b.Day() && (a.Word() >> 9) == (b.Word() >> 9);
}

// Puts the race of line record `first_line` into slot 0 and draws it.
bool ShowAdjacent(ReportContext& c, int64_t first_line) {
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(first_line, buffer);
  c.nav.HorseRaceKeys[0] = HorseLine::Decode(buffer).RaceKey;
  c.nav.HorseRaceLines[0] = static_cast<int32_t>(first_line);
  c.nav.ShowAdjacentRace = true;
  return ShowRaceChart(c);
}

// The header record of the race whose line is at record `line`, found from
// the finish-position bits of the line's own race key.
int64_t HeaderOfLine(ReportContext& c, int64_t line) {
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(line, buffer);
  return line - HorseLine::Decode(buffer).RaceKey.FinishBits();
}

}  // namespace

bool ShowRaceChart(ReportContext& c) {
  NavigationState& nav = c.nav;
  const uint16_t saved = nav.ChartRaceIndex;
  if (nav.ShowAdjacentRace) nav.ChartRaceIndex = 0;
  nav.ShowAdjacentRace = false;
  nav.BrowseHistory = false;

  const std::size_t slot = nav.ChartRaceIndex;
  const RaceKey key = nav.HorseRaceKeys[slot];
  const DayNumber d = key.Day();
  if (d < c.loaded.FirstChartDay || d > c.loaded.TodayDay || d == 0xFFFF) {
    nav.ChartRaceIndex = saved;  // a step along the card keeps the horse's race index
    return false;
  }
  nav.HorseRaceKeys[0] = key;
  nav.HorseRaceLines[0] = nav.HorseRaceLines[slot];
  const int year = DayToDate(d).year;

  ReportPage& page = c.page;
  page.BlankReportPage();
  WriteFixedTexts(page);
  page.PutReportText(2, 9, FormatLongDate(d));
  const RaceWord w = key.Word();
  page.PutReportText(3, 9, TrackName(DecodeTrackBits(w >> 9) & 0x7F));
  page.PutReportText(4, 9, RightAligned((w >> 5) & 15, 2));

  const int64_t h = nav.HorseRaceLines[slot] - (w & 31);
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(h, buffer);
  const RaceHeader header = RaceHeader::Decode(buffer);
  const int n = header.Starters;
  const int v = header.Variant();
  const uint8_t flags = header.SurfaceFlags;
  const int par = FigureValue(header.ParFigure);
  page.PutReportText(3, 49, FurlongsText(header.Distance) + "f" + SurfaceText(SurfaceMark(flags)));
  page.PutReportText(4, 49,
                     RightAligned(std::abs(v) / 4, 2) + SignChar(v) +
                         TrackConditionText(flags & 1, (flags >> 2) & 7));
  page.PutReportText(5, 49, FinalTimeText(header.FinalTime));

  for (int i = 1; i <= std::min(n, 14); ++i) {
    c.db.charts.ReadChartRecord(h + i, buffer);
    const HorseLine line = HorseLine::Decode(buffer);
    WriteStarter(c, 9 + i, line, year, par);
    // The winner's row shows the second's margin as its winning margin.
    if (i == 2) page.PutReportText(10, 40, "+" + MarginText(line.BeatenQuarters));
  }
  if (n > 14) page.PutReportText(24, 37, "(" + RightAligned(n, 2) + ")");

  c.db.charts.ReadChartRecord(h + n + 1, buffer);
  page.PutReportText(2, 49, RaceTypeText(RaceTrailer::Decode(buffer).ConditionsBlock));
  nav.ChartRaceIndex = saved;
  return true;
}

bool ShowPreviousRaceOfCard(ReportContext& c) {
  const int64_t h = HeaderOfLine(c, c.nav.HorseRaceLines[0]);
  // The first race of the file has no race stored before it.
  if (h - 2 < 1) return false;
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(h, buffer);
  c.db.charts.ReadChartRecord(h - 2, buffer);
  const HorseLine last = HorseLine::Decode(buffer);
  if (!SameDayAndTrack(last.RaceKey, c.nav.HorseRaceKeys[0])) return false;
  return ShowAdjacent(c, (h - 2) - last.RaceKey.FinishBits() + 1);
}

bool ShowNextRaceOfCard(ReportContext& c) {
  const int64_t h = HeaderOfLine(c, c.nav.HorseRaceLines[0]);
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(h, buffer);
  const int64_t next = h + RaceHeader::Decode(buffer).Starters + 3;
  // The last race of the file has no race stored after it.
  if (next >= c.db.charts.RecordCount()) return false;
  c.db.charts.ReadChartRecord(next, buffer);
  if (!SameDayAndTrack(HorseLine::Decode(buffer).RaceKey, c.nav.HorseRaceKeys[0])) return false;
  return ShowAdjacent(c, next);
}

}  // namespace quorrel
