/*
 * Draws a horse's page in two stages: the name is searched until it matches exactly or the pick
 * list is cancelled, then the horse's races are followed from the newest back through the chart
 * file. Each race's line carries the key of the race before it, and this chain is written into the
 * navigation state, where the drawing of a race finds its own key and the next. The chart reads
 * share one record buffer, so each record is decoded before the next read.
 */
#include "reports/horse_report.h"

#include <algorithm>

#include "data/packed_name.h"
#include "data/person_format.h"
#include "data/text_helpers.h"
#include "data/track_condition.h"
#include "reports/figures.h"
#include "reports/horse_age.h"
#include "reports/row_text.h"

namespace quorrel {
namespace {

// Box characters of code page 437. The four templates put their joints at columns 38, 47 and 60,
// so the frame lines up from row to row.
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';

std::string HeaderTemplate() {
  std::string row(80, ' ');
  At(row, 3) = '-';
  At(row, 38) = '\xDA';
  Place(row, 39, std::string(8, kHorizontal));
  At(row, 47) = '\xC2';
  Place(row, 48, std::string(12, kHorizontal));
  At(row, 60) = '\xBF';
  return row;
}

std::string RaceTemplate() {
  std::string row(80, ' ');
  At(row, 3) = '-';
  At(row, 38) = kVertical;
  At(row, 47) = '|';
  At(row, 60) = kVertical;
  return row;
}

std::string LayoffTemplate() {
  std::string row(80, ' ');
  At(row, 8) = '+';
  At(row, 38) = '\xC3';
  At(row, 47) = '+';
  At(row, 60) = '\xB4';
  return row;
}

std::string FooterTemplate() {
  std::string row(80, ' ');
  At(row, 38) = '\xC0';
  Place(row, 39, std::string(8, kHorizontal));
  At(row, 47) = '\xC1';
  Place(row, 48, std::string(12, kHorizontal));
  At(row, 60) = '\xD9';
  return row;
}

std::string PersonText(const std::string& name, std::size_t width) {
  return LowerCaseText(name.substr(0, width));
}

// One row per whole 30 days away, at most three.
void AppendLayoffRows(ReportPage& page, uint16_t days) {
  for (int m = 0; m < std::min(days / 30, 3); ++m) page.AppendReportLine(LayoffTemplate());
}

// Draws the header, the race rows and the footer of a found horse.
class HorseReportDrawer {
 public:
  HorseReportDrawer(ReportContext& context, const HorseIndexRecord& horse, const std::string& key)
      : c_(context), horse_(horse), key_(key) {}

  void Draw() {
    c_.page.AppendReportLine("");
    c_.page.AppendReportLine("");
    c_.nav.HorseRaceKeys[1] = horse_.LastRaceKey;
    DrawHeader();
    c_.nav.HorseRaceCount = 0;
    // Starting from the trainer named in the header, the newest race gets a change row only if it
    // was run for another trainer.
    previous_trainer_ = c_.nav.CurrentTrainerNumber;
    for (int k = 1; k <= NavigationState::kFollowedRaces; ++k) {
      const RaceKey key = c_.nav.HorseRaceKeys[static_cast<std::size_t>(k)];
      // The chain ends at a missing key, a day before the first chart day or a race that is not
      // found. The slot that stopped it keeps its key but is not counted.
      if (key.IsNone() || key.Day() < c_.loaded.FirstChartDay) break;
      const RaceSearch race = c_.db.charts.FindRace(key);
      if (!race.found) break;
      const int32_t n = race.line;
      const HorseLine line = HorseLine::Decode(c_.db.charts.ChartRecordBuffer());
      c_.nav.HorseRaceLines[static_cast<std::size_t>(k)] = n;
      // DrawRace reads this slot for the gap in days, so it is filled first. At k = 30 it is slot
      // 31, the last of the 32.
      c_.nav.HorseRaceKeys[static_cast<std::size_t>(k) + 1] = line.PrevRaceKey;
      c_.nav.HorseRaceCount += 1;
      if (k <= 7) DrawRace(k, n, line);
    }
    c_.page.AppendReportLine(FooterTemplate());
  }

 private:
  void DrawHeader() {
    std::string row = HeaderTemplate();
    uint16_t days = 0;
    const bool raced = !horse_.LastRaceKey.IsNone();
    if (raced) {
      days = static_cast<uint16_t>(c_.loaded.TodayDay - horse_.LastRaceKey.Day());
      Place(row, 1, ThreeDigitText(days).substr(0, 3));
    }
    // The header reads six foaling-year bits where the chart reads seven; the
    // page has always shown it so.
    const int age = HorseAge(c_.loaded.TodayYear, horse_.BirthByte, kHorsePageFoalingYearBits);
    const auto age_byte = static_cast<uint8_t>(age);
    // Younger horses stand further right: age 3 starts at column 10, age 5 at column 6. The 23
    // characters kept below are the age, the mark and 20 of the name, which end by column 34,
    // before the frame.
    const int indent = age_byte >= 5 ? 0 : age_byte == 4 ? 2 : age_byte == 3 ? 4 : 6;
    std::string text = AgeAndMarkText(age, horse_.BirthByte);
    text.append(key_);
    Place(row, 6 + indent, text.substr(0, 23));
    Place(row, 55, PersonText(c_.db.trainers.TrainerNameByNumber(c_.nav.CurrentTrainerNumber), 14));
    c_.page.AppendReportLine(row);
    if (raced) AppendLayoffRows(c_.page, days);
  }

  void DrawTrainerChange(uint16_t trainer) {
    std::string row = RaceTemplate();
    At(row, 3) = ' ';
    At(row, 8) = '-';
    Place(row, 55, PersonText(c_.db.trainers.TrainerNameByNumber(trainer), 14));
    c_.page.AppendReportLine(row);
  }

  void DrawRace(int k, int32_t n, const HorseLine& line) {
    const uint16_t trainer = line.TrainerNumber & kTrainerNumberMask;
    if (trainer != previous_trainer_) {
      DrawTrainerChange(trainer);
      previous_trainer_ = trainer;
    }
    const RaceKey key = c_.nav.HorseRaceKeys[static_cast<std::size_t>(k)];
    const RaceKey previous = c_.nav.HorseRaceKeys[static_cast<std::size_t>(k) + 1];
    std::string row = RaceTemplate();

    uint16_t days = 0;
    if (!previous.IsNone()) {
      days = static_cast<uint16_t>(key.Day() - previous.Day());
      Place(row, 1, ThreeDigitText(days).substr(0, 3));
    }
    Place(row, 5, (FormatShortDate(key.Day()) + "-" + FormatRaceRef(key.Word())).substr(0, 13));

    // The reads of one race come in this order: the line (already read), the
    // next line for a winner, the header, the trailer.
    const int finish = line.FinishPos & 31;
    std::string margin = "-" + MarginText(line.BeatenQuarters);
    if (finish == 1) {
      // A winner's margin comes from the line that follows it; the other lines show their own with
      // a minus.
      c_.db.charts.ReadChartRecord(n + 1, c_.db.charts.ChartRecordBuffer());
      const uint8_t second = HorseLine::Decode(c_.db.charts.ChartRecordBuffer()).BeatenQuarters;
      margin = "+" + MarginText(static_cast<uint8_t>(WinningQuarters(second)));
    }
    const int64_t h = n - line.RaceKey.FinishBits();
    c_.db.charts.ReadChartRecord(h, c_.db.charts.ChartRecordBuffer());
    const RaceHeader header = RaceHeader::Decode(c_.db.charts.ChartRecordBuffer());
    c_.db.charts.ReadChartRecord(h + header.Starters + 1, c_.db.charts.ChartRecordBuffer());
    const RaceTrailer trailer = RaceTrailer::Decode(c_.db.charts.ChartRecordBuffer());

    const uint8_t flags = header.SurfaceFlags;
    std::string surface = TrackConditionText(flags & 1, (flags >> 2) & 7);
    surface.append(" ").append(FurlongsText(header.Distance));
    surface.push_back(SurfaceMark(flags));
    Place(row, 19, surface);
    Place(row, 30, finish == 0 || finish > 30 ? std::string(" -") : RightAligned(finish, 2));
    Place(row, 32, margin);
    Place(row, 61,
          PersonText(c_.db.jockeys.JockeyNameByNumber(line.JockeyNumber & kJockeyNumberMask), 14));
    // The newest race replaces the jockey taken from the index record, which stays when no race is
    // drawn.
    if (k == 1) c_.nav.CurrentJockeyNumber = line.JockeyNumber & kJockeyNumberMask;
    DrawFigureArea(row, k, header, line);
    Place(row, 77, RaceTypeText(trailer.ConditionsBlock));
    c_.page.AppendReportLine(row);
    if (!previous.IsNone()) AppendLayoffRows(c_.page, days);
  }

  void DrawFigureArea(std::string& row, int k, const RaceHeader& header, const HorseLine& line) {
    const int par = FigureValue(header.ParFigure);
    // A line's figures are stored relative to the race's par, so par is added before scaling.
    const int fig = Scale60(par + FigureValue(line.RaceFigure));
    if (k == 1) {
      // Later races are placed and compared against these two values, so the newest race has to be
      // drawn first.
      graph_base_ = Scale60(par);
      first_distance_ = header.Distance;
    }
    const uint8_t flags = header.SurfaceFlags;
    std::string figure = " " + TwoDigitText(fig) + " ";
    const int condition = (flags >> 2) & 7;
    // There is room for one mark, so the last test that holds wins: bit 0 over the two-bit test,
    // and that over the condition.
    if (condition == 2 || condition == 3) figure[0] = '.';
    if ((flags & 3) == 2) figure[0] = '\'';
    if (flags & 1) figure[0] = '-';
    // Marks a race on the other side of 1760 from the newest one: after 1320, a race of 1870 gets
    // it.
    if ((header.Distance < 1760) != (first_distance_ < 1760)) figure[3] = '~';

    // A figure equal to the newest race's par starts at 46, and higher ones stand further right:
    // with base 80, figure 85 gives 51, while figure 70 gives 36 and is raised to 39. The limits
    // keep the four characters within columns 39 to 59.
    const int p = std::clamp(fig - graph_base_ + 46, 39, 56);
    Place(row, p, figure);
    // A blank at either end of the figure, with p at 44 or 47, wipes out the middle line, which is
    // put back here.
    if (At(row, 47) == ' ') At(row, 47) = '|';

    switch (c_.nav.FigureViewMode) {
      case 1: {
        std::string extra = TwoDigitText(Scale60(par + FigureValue(line.FigureA)));
        extra.append(" ").append(TwoDigitText(Scale60(par + FigureValue(line.FigureB))));
        extra.append(" ").append(TwoDigitText(Scale60(par + FigureValue(line.FigureC))));
        // Eight characters of figures and 15 blanks make 23, enough for the race figure even at
        // position 18; the first 21 fill the inside of the frame.
        extra.append(15, ' ');
        Place(extra, std::clamp(p - 32, 10, 18), figure);
        Place(row, 39, extra.substr(0, 21));
        break;
      }
      case 2:
      case 3: {
        const int x = par + FigureValue(line.RaceFigure);
        const int inverted = c_.nav.FigureViewMode == 2 ? InvertedScale120(x) : InvertedScale240(x);
        Place(row, 39, "   " + ThreeDigitText(inverted) + "   " + std::string(12, '~'));
        break;
      }
      default:
        break;
    }
  }

  ReportContext& c_;
  const HorseIndexRecord& horse_;
  const std::string& key_;
  uint16_t previous_trainer_ = 0;
  int graph_base_ = 0;
  uint16_t first_distance_ = 0;
};

}  // namespace

bool RunHorseReport(ReportContext& context, const std::string& name, HorseReportHooks& hooks) {
  ReportPage& page = context.page;
  NavigationState& nav = context.nav;
  page.ClearReportPage();
  page.BlankReportPage();
  std::string lookup = nav.PendingNameFlag ? nav.PendingHorseName : name;
  nav.PendingNameFlag = false;

  bool drawn = false;
  while (!lookup.empty()) {
    // Cleared on each try, so a Cancel leaves no races of an earlier horse in the slots.
    nav.HorseRaceKeys.fill(RaceKey::None());
    nav.HorseRaceLines.fill(0);
    const std::string key = FitWidth(lookup, 24);
    HorseRecord& buffer = context.db.horses.HorseRecordBuffer();
    const HorseNameSearch search = context.db.horses.FindHorseName(key, buffer);
    if (!search.found) {
      std::optional<std::string> chosen = hooks.ShowHorsePickList(search.position);
      if (!chosen) break;
      // The chosen text is searched like a typed name, so it can lead to another pick list.
      lookup = *chosen;
      continue;
    }
    const HorseIndexRecord horse = HorseIndexRecord::Decode(buffer);
    nav.HorseRaceKeys[0] = RaceKey::FromBytes(&buffer[16]);  // the horse number's bytes as stored
    nav.HorseRaceLines[0] = search.record;
    if (!nav.HistoryFrozen) nav.HistoryIndex = 0;
    nav.BrowseHistory = true;
    nav.CurrentHorseId = static_cast<uint32_t>(horse.HorseNumber);
    nav.CurrentTrainerNumber = horse.TrainerNumber & kTrainerNumberMask;
    nav.CurrentJockeyNumber = horse.JockeyNumber;
    if (hooks.HistoryRow0() != lookup && !nav.HistoryFrozen) hooks.RecordViewedHorse(lookup);
    nav.LastHorseName = key;
    HorseReportDrawer(context, horse, key).Draw();
    nav.ChartRaceIndex = 0;
    drawn = true;
    break;
  }
  page.AppendReportLine("");
  return drawn;
}

}  // namespace quorrel
