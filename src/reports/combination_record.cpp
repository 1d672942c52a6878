/*
 * Follows a horse's races backwards through the chart file and adds up how it fared with one
 * trainer or jockey. WalkComboChain looks up a race by its key, works back from the horse's line
 * to the race header, tallies the start and moves on to the previous race's key. Chains belong to
 * list rows by index alone, so rows that have chains must be sorted through
 * SortCombinationRowsAndChains, which reorders both. The sums are rounded only when they become
 * text.
 */
#include "reports/combination_record.h"

#include <algorithm>
#include <map>
#include <optional>

#include "reports/figures.h"
#include "reports/kept_chart_buffer.h"

namespace quorrel {
namespace {

bool InChartFile(const ChartFile& charts, int64_t record) {
  // Record 0 and RecordCount() itself are both outside: with 500 records, 1 to 499 pass.
  return record >= 1 && record < charts.RecordCount();
}

// The person of `line` in the list's person's kind, masked to its number.
uint16_t LinePerson(const HorseLine& line, PersonKind kind) {
  return kind == PersonKind::kTrainer ? line.TrainerNumber & kTrainerNumberMask
                                      : line.JockeyNumber & kJockeyNumberMask;
}

// The last race's distance, surface and race type from its header and
// trailer; false when they lie outside the chart file.
bool ReadLastRace(const ChartFile& charts, int64_t header_record, const RaceHeader& header,
                  ComboChain& chain) {
  // The trailer follows the header and one record per starter: header 100 with 8 starters puts it
  // at 109. The range check comes before any write to `chain`, so a failure leaves its defaults.
  const int64_t trailer_record = header_record + header.Starters + 1;
  if (!InChartFile(charts, trailer_record)) return false;
  ChartRecord record;
  charts.ReadChartRecord(trailer_record, record);
  const std::string type = RaceTypeText(RaceTrailer::Decode(record).ConditionsBlock);
  chain.distance = header.Distance;
  chain.surface_flags = header.SurfaceFlags;
  // RaceTypeText pads to four characters, so type[0] exists. "MSW" and "M25" both count as not
  // open.
  chain.open_race = type[0] != 'C' && type[0] != 'M';
  return true;
}

std::string PercentText(int part, int whole) {
  return whole == 0 ? std::string("--") : std::to_string(RoundedPercent(part, whole));
}

std::string TallyText(const RecordTally& t) {
  const std::optional<long> average = AverageFigure(t);
  const std::string figure = average ? std::to_string(*average) : std::string("--");
  return std::to_string(t.starts) + " st " + std::to_string(t.wins) + " w " +
         PercentText(t.wins, t.starts) + "% " + std::to_string(t.top_three) + " top3 " +
         PercentText(t.top_three, t.starts) + "% fig " + figure;
}

}  // namespace

RecordTally StartTally(const HorseLine& line, const RaceHeader& header) {
  RecordTally tally;
  tally.starts = 1;
  // The low five bits hold the position; 0 and 31 count as a start but neither as a win nor as a
  // top-three finish.
  const int finish = line.FinishPos & 31;
  tally.wins = finish == 1 ? 1 : 0;
  tally.top_three = finish >= 1 && finish <= 3 ? 1 : 0;
  const int figure = FigureValue(line.RaceFigure);
  const int par = FigureValue(header.ParFigure);
  if (figure != kNoFigure && par != kNoFigure) {
    // Par 20 and figure 60 give (80 + 80) / 4 = 40. `figures` is counted apart from `starts` so
    // that races without a value don't pull the mean down.
    tally.figure_sum = Scale60(par + figure);
    tally.figures = 1;
  }
  return tally;
}

RecordTally& RecordTally::operator+=(const RecordTally& other) {
  starts += other.starts;
  wins += other.wins;
  top_three += other.top_three;
  figure_sum += other.figure_sum;
  figures += other.figures;
  return *this;
}

ComboRecord& ComboRecord::operator+=(const ComboRecord& other) {
  all += other.all;
  recent += other.recent;
  return *this;
}

ComboChain WalkComboChain(ChartFile& charts, RaceKey last_race, ComboPerson person,
                          DayNumber today) {
  // Has to stand before the first FindRace, which puts the line it finds into the shared
  // ChartRecordBuffer.
  KeptChartBuffer kept(charts);
  ComboChain chain;
  // Today is itself one of the days: for day 1000 the window is 911 to 1000. Signed arithmetic
  // lets the bound go below zero for a small `today`.
  const int first_recent_day = static_cast<int>(today) - (kRecentDays - 1);
  // Days never increase along a sound chain, so a loop can only close among
  // the races of one day: those are the lines to remember.
  std::vector<int32_t> lines_of_day;
  RaceKey key = last_race;
  for (int races = 0; races < kMaxChainRaces && !key.IsNone(); ++races) {
    const RaceSearch found = charts.FindRace(key);
    if (!found.found) break;
    if (std::find(lines_of_day.begin(), lines_of_day.end(), found.line) != lines_of_day.end())
      break;
    lines_of_day.push_back(found.line);
    const HorseLine line = HorseLine::Decode(charts.ChartRecordBuffer());
    const int64_t header_record = found.line - line.RaceKey.FinishBits();
    if (!InChartFile(charts, header_record)) break;
    ChartRecord record;
    charts.ReadChartRecord(header_record, record);
    const RaceHeader header = RaceHeader::Decode(record);
    // Failing here ends the walk before anything is counted, so has_last_race stays false and the
    // record empty.
    if (races == 0 && !ReadLastRace(charts, header_record, header, chain)) break;
    if (races == 0) {
      chain.has_last_race = true;
      const int finish = line.FinishPos & 31;
      chain.finish = finish == 31 ? 0 : finish;
    }

    if ((line.FinishPos & 31) == 1) ++chain.wins;
    if (LinePerson(line, person.kind) == person.number) {
      const RecordTally tally = StartTally(line, header);
      chain.record.all += tally;
      const int day = key.Day();
      // Both bounds matter: a race dated after `today` counts in `all` but not in `recent`.
      if (day >= first_recent_day && day <= today) chain.record.recent += tally;
    }

    const RaceKey previous = line.PrevRaceKey;
    if (previous.IsNone() || previous.Day() > key.Day()) break;
    if (previous.Day() < key.Day()) lines_of_day.clear();
    key = previous;
  }
  return chain;
}

std::vector<ComboChain> WalkComboChains(ChartFile& charts, const CombinationList& rows,
                                        ComboPerson person, DayNumber today) {
  std::vector<ComboChain> chains;
  chains.reserve(rows.size());
  for (const CombinationEntry& row : rows)
    chains.push_back(WalkComboChain(charts, row.ComboDateKey, person, today));
  return chains;
}

int SortCombinationRowsAndChains(CombinationList& rows, std::vector<ComboChain>& chains,
                                 ComboSort sort, uint32_t current_horse_id, int selected) {
  // The sort reports only the selection, not where each row went, so the moves are recovered by
  // matching the sorted rows against this copy.
  const CombinationList unsorted = rows;
  selected = SortCombinationList(rows, sort, current_horse_id, selected);
  std::multimap<uint32_t, std::size_t> unplaced;  // horse id -> row before the sort
  for (std::size_t r = 0; r < unsorted.size(); ++r) unplaced.emplace(unsorted[r].ComboHorseId, r);
  std::vector<ComboChain> sorted;
  sorted.reserve(rows.size());
  for (const CombinationEntry& row : rows) {
    auto [first, last] = unplaced.equal_range(row.ComboHorseId);
    const auto match = std::find_if(first, last, [&](const auto& entry) {
      const CombinationEntry& before = unsorted[entry.second];
      return before.ComboDateKey == row.ComboDateKey && before.Text == row.Text;
    });
    // A row that had no chain, because `chains` was shorter than `rows`, gets an empty one.
    sorted.push_back(match != last && match->second < chains.size() ? chains[match->second]
                                                                    : ComboChain{});
    // Each old row is used once, so a second identical row takes the next match. Erasing comes
    // after the chain is copied because it invalidates `match`.
    if (match != last) unplaced.erase(match);
  }
  chains = std::move(sorted);
  return selected;
}

int RoundedPercent(int part, int whole) {
  if (whole <= 0) return 0;
  // Adding half the divisor first rounds half up in whole numbers: 1 of 8 is (200 + 8) / 16 = 13.
  return static_cast<int>((200L * part + whole) / (2L * whole));
}

std::optional<long> AverageFigure(const RecordTally& tally) {
  if (tally.figures == 0) return std::nullopt;
  // Tallied figures lie in 0..60, so truncation rounds down here: a sum of 81 over 2 races gives
  // (162 + 2) / 4 = 41.
  return (2 * tally.figure_sum + tally.figures) / (2L * tally.figures);
}

std::string ComboRecordLine(const ComboRecord& record) {
  return "Record " + TallyText(record.all) + " | " + std::to_string(kRecentDays) + " days " +
         TallyText(record.recent);
}

}  // namespace quorrel
