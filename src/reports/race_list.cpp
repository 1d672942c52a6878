/*
 * Turns the races the chart map names for one day and track into display rows. Each map entry
 * points to a header record, whose starter count locates the horse lines and the trailer behind
 * it. The header supplies distance and surface, the trailer the race type, and the lines the
 * winner's number, which the horse file turns into a name.
 */
#include "reports/race_list.h"

#include <cerrno>

#include "data/card_search.h"
#include "data/horse_format.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "data/track_condition.h"
#include "data/track_table.h"
#include "platform/io_error.h"
#include "reports/figures.h"

namespace quorrel {
namespace {

ChartRecord ReadRecord(const ChartFile& charts, int64_t n) {
  ChartRecord record{};
  charts.ReadChartRecord(n, record);
  return record;
}

// The horse of the line whose printed finish position is 1, else of the
// first line.
uint32_t WinnerNumber(const ChartFile& charts, int64_t header, int starters) {
  // Stays 0 when the race has no starters.
  uint32_t first = 0;
  for (int i = 1; i <= starters; ++i) {
    const HorseLine line = HorseLine::Decode(ReadRecord(charts, header + i));
    if (i == 1) first = line.HorseNumber;
    // Only the low five bits are compared, as the byte's upper bits are not part of the position.
    if ((line.FinishPos & 31) == 1) return line.HorseNumber;
  }
  return first;
}

// The name of a horse number, blank when the map holds no record for it.
std::string HorseName(const HorseFile& horses, uint32_t number) {
  const int32_t record = horses.ReadHorseMap(number & kLineHorseNumberMask);
  if (record <= 0) return {};
  HorseRecord buffer;
  horses.ReadHorseIndex(record, buffer);
  return TrimTrailingBlanks(
      DecodePackedName(HorseIndexRecord::Decode(buffer).PackedName, kHorseNameLength));
}

RaceListRow RowOfRace(const Database& db, DayNumber day, int track, const ChartMapEntry& entry) {
  const ChartFile& charts = db.charts;
  // Bits 5 to 8 of the race word hold the race number: 0x60 >> 5 gives race 3.
  const int race_number = (entry.RaceKey.Word() >> 5) & 15;
  const int64_t h = entry.HeaderRecord;
  const RaceHeader header =
      h >= 1 && h < charts.RecordCount() ? RaceHeader::Decode(ReadRecord(charts, h)) : RaceHeader{};
  // A header at record 100 with 8 starters has its lines at 101 to 108 and its trailer at 109.
  const int64_t trailer = h + header.Starters + 1;
  // The lines lie between header and trailer, so testing these two ends covers them before
  // WinnerNumber reads any.
  if (h < 1 || trailer >= charts.RecordCount())
    throw IoError(ENODATA,
                  "cannot find the race of " + FormatLongDate(day) + ", " +
                      TrimTrailingBlanks(TrackName(track)) + " race " + std::to_string(race_number),
                  charts.RecordsPath());
  std::string text =
      RightAligned(race_number, 2) + " " + FurlongsText(header.Distance) + "f" +
      SurfaceMark(header.SurfaceFlags) + " " +
      RaceTypeText(RaceTrailer::Decode(ReadRecord(charts, trailer)).ConditionsBlock) + " " +
      HorseName(db.horses, WinnerNumber(charts, h, header.Starters));
  return {race_number, static_cast<int32_t>(h + 1), std::move(text)};
}

}  // namespace

std::vector<RaceListRow> RaceListOfCard(const Database& db, DayNumber day, int track) {
  std::vector<RaceListRow> rows;
  // An IoError from one race ends the whole call, so no partial list is returned.
  for (const ChartMapEntry& entry : FindRacesOfCard(db.charts, day, track))
    rows.push_back(RowOfRace(db, day, track, entry));
  return rows;
}

}  // namespace quorrel
