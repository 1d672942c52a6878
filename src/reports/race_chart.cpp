#include "reports/race_chart.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "data/packed_name.h"
#include "data/person_format.h"
#include "data/text_helpers.h"
#include "data/track_condition.h"
#include "data/track_table.h"
#include "platform/io_error.h"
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
  const int32_t record = c.db.horses.ReadHorseMap(line.HorseNumber & kLineHorseNumberMask);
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

// "of Wed 28-Nov-2018, Aqueduct race 3", the race of a key as an error names it.
std::string RaceDescription(const RaceKey& key) {
  if (key.IsNone()) return "on the chart: there is none";
  const RaceWordParts parts = DecodeRaceWord(key.Word());
  return "of " + FormatLongDate(key.Day()) + ", " + TrimTrailingBlanks(TrackName(parts.track)) +
         " race " + std::to_string(parts.race_number);
}

// Reads header record `h` of the race of `key`. A record outside the file (no
// race in the slot, a map that points wrong) raises IoError naming the chart
// file and the race, not a record number nobody can place.
RaceHeader ReadRaceHeader(ReportContext& c, const RaceKey& key, int64_t h) {
  if (h < 1 || h >= c.db.charts.RecordCount())
    throw IoError(ENODATA, "cannot find the race " + RaceDescription(key),
                  c.db.charts.RecordsPath());
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(h, buffer);
  return RaceHeader::Decode(buffer);
}

// The header record of the race whose line is at record `line`, found from
// the finish-position bits of the line's own race key.
int64_t HeaderOfLine(ReportContext& c, int64_t line) {
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(line, buffer);
  return line - HorseLine::Decode(buffer).RaceKey.FinishBits();
}

// Whether the chart draws the race of `key`: a race of the chart file's days
// up to today.
bool IsChartRace(const LoadedData& loaded, const RaceKey& key) {
  return !key.IsNone() && key.Day() >= loaded.FirstChartDay && key.Day() <= loaded.TodayDay;
}

// Rows 2 to 5 but the race type: date, track, race number, distance and
// surface, variant and condition, final time.
void WriteRaceHeader(ReportPage& page, const RaceKey& key, const RaceHeader& header) {
  page.PutReportText(2, 9, FormatLongDate(key.Day()));
  const RaceWord w = key.Word();
  page.PutReportText(3, 9, TrackName(DecodeTrackBits(w >> 9) & 0x7F));
  page.PutReportText(4, 9, RightAligned((w >> 5) & 15, 2));
  const int v = header.Variant();
  const uint8_t flags = header.SurfaceFlags;
  page.PutReportText(3, 49, FurlongsText(header.Distance) + "f" + SurfaceText(SurfaceMark(flags)));
  page.PutReportText(4, 49,
                     RightAligned(std::abs(v) / 4, 2) + SignChar(v) +
                         TrackConditionText(flags & 1, (flags >> 2) & 7));
  page.PutReportText(5, 49, FinalTimeText(header.FinalTime));
}

// Rows 10 to 23: the first 14 starters of the race of header record h, and
// the field size on row 24 when it is larger.
void WriteStarters(ReportContext& c, int64_t h, const RaceHeader& header, int year) {
  const int n = header.Starters;
  const int par = FigureValue(header.ParFigure);
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  for (int i = 1; i <= std::min(n, 14); ++i) {
    c.db.charts.ReadChartRecord(h + i, buffer);
    const HorseLine line = HorseLine::Decode(buffer);
    WriteStarter(c, 9 + i, line, year, par);
    // The winner's row shows the second's margin as its winning margin.
    if (i == 2) c.page.PutReportText(10, 40, "+" + MarginText(line.BeatenQuarters));
  }
  if (n > 14) c.page.PutReportText(24, 37, "(" + RightAligned(n, 2) + ")");
}

// Which slot the chart draws: the horse's race the arrow keys chose
// (ChartRaceIndex), or slot 0, where a step along the card put its race.
enum class ChartSlot { kChosenRace, kCardStep };

bool DrawChart(ReportContext& c, ChartSlot which) {
  NavigationState& nav = c.nav;
  nav.BrowseHistory = false;  // from now on Left and Right step along the card
  const std::size_t slot = which == ChartSlot::kCardStep ? 0 : nav.ChartRaceIndex;
  const RaceKey key = nav.HorseRaceKeys[slot];
  if (!IsChartRace(c.loaded, key)) return false;
  nav.HorseRaceKeys[0] = key;
  nav.HorseRaceLines[0] = nav.HorseRaceLines[slot];

  c.page.BlankReportPage();
  WriteFixedTexts(c.page);
  const int64_t h = nav.HorseRaceLines[slot] - key.FinishBits();
  const RaceHeader header = ReadRaceHeader(c, key, h);
  WriteRaceHeader(c.page, key, header);
  WriteStarters(c, h, header, DayToDate(key.Day()).year);
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(h + header.Starters + 1, buffer);
  c.page.PutReportText(2, 49, RaceTypeText(RaceTrailer::Decode(buffer).ConditionsBlock));
  return true;
}

// Puts the race of line record `first_line` into slot 0 and draws it; the
// horse's race index stays where it was.
bool ShowAdjacent(ReportContext& c, int64_t first_line) {
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(first_line, buffer);
  c.nav.HorseRaceKeys[0] = HorseLine::Decode(buffer).RaceKey;
  c.nav.HorseRaceLines[0] = static_cast<int32_t>(first_line);
  return DrawChart(c, ChartSlot::kCardStep);
}

}  // namespace

bool ShowRaceChart(ReportContext& c) { return DrawChart(c, ChartSlot::kChosenRace); }

bool ShowChartOfRace(ReportContext& c, int32_t first_line) {
  if (first_line < 1 || first_line >= c.db.charts.RecordCount())
    throw IoError(ENODATA, "cannot find the race at record " + std::to_string(first_line),
                  c.db.charts.RecordsPath());
  return ShowAdjacent(c, first_line);
}

bool ShowPreviousRaceOfCard(ReportContext& c) {
  const int64_t h = HeaderOfLine(c, c.nav.HorseRaceLines[0]);
  // The first race of the file has no race stored before it.
  if (h - 2 < 1) return false;
  ReadRaceHeader(c, c.nav.HorseRaceKeys[0], h);
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(h - 2, buffer);
  const HorseLine last = HorseLine::Decode(buffer);
  if (!SameDayAndTrack(last.RaceKey, c.nav.HorseRaceKeys[0])) return false;
  return ShowAdjacent(c, (h - 2) - last.RaceKey.FinishBits() + 1);
}

bool ShowNextRaceOfCard(ReportContext& c) {
  const int64_t h = HeaderOfLine(c, c.nav.HorseRaceLines[0]);
  const int64_t next = h + ReadRaceHeader(c, c.nav.HorseRaceKeys[0], h).Starters + 3;
  // The last race of the file has no race stored after it.
  if (next >= c.db.charts.RecordCount()) return false;
  ChartRecord& buffer = c.db.charts.ChartRecordBuffer();
  c.db.charts.ReadChartRecord(next, buffer);
  if (!SameDayAndTrack(HorseLine::Decode(buffer).RaceKey, c.nav.HorseRaceKeys[0])) return false;
  return ShowAdjacent(c, next);
}

}  // namespace quorrel
