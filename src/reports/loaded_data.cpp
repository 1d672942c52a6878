#include "reports/loaded_data.h"

#include "data/horse_format.h"
#include "data/person_format.h"

namespace quorrel {
namespace {

// The day of chart map entry n, or 0 when the map has no such entry (an
// empty section leaves its last entry undefined).
DayNumber DayOfEntry(const ChartFile& charts, int64_t n) {
  if (n < 1 || n > charts.MapEntryCount()) return 0;
  return charts.ReadChartMap(n).RaceKey.Day();
}

}  // namespace

LoadedData LoadAllData(Database& db, const std::string& data_folder, DayNumber today,
                       NavigationState& nav, bool race_days) {
  LoadedData loaded;
  loaded.DataFolder = data_folder;
  nav.FigureViewMode = 0;
  loaded.TodayDay = today;
  loaded.TodayYear = static_cast<uint16_t>(DayToDate(today).year);

  try {
    // The four file sets come from one folder even when a new database takes
    // its place meanwhile.
    const HeldFolder folder(data_folder);
    db.charts.OpenChartFiles(folder);
    const int64_t section1 = db.charts.Section1Count();
    const int64_t section2 = db.charts.Section2Count();
    loaded.FirstChartDay = DayOfEntry(db.charts, 1);
    loaded.LastChartDay = DayOfEntry(db.charts, section1);
    const DayNumber last_of_section2 = DayOfEntry(db.charts, section1 + section2);
    if (section2 > 0 && last_of_section2 > loaded.LastChartDay)
      loaded.LastChartDay = last_of_section2;
    loaded.LastChartDateText = FormatLongDate(loaded.LastChartDay);
    if (race_days) loaded.RaceDays = BuildRaceDayTable(db.charts);

    db.horses.OpenHorseFiles(folder);
    const int32_t horses = db.horses.RecordCount();
    if (horses > 0) {
      db.horses.ReadHorseIndex(horses / 2 + 1, db.horses.HorseRecordBuffer());
      nav.CurrentHorseId = static_cast<uint32_t>(
          HorseIndexRecord::Decode(db.horses.HorseRecordBuffer()).HorseNumber);
    }
    db.trainers.OpenTrainerFiles(folder);
    if (const int32_t trainers = db.trainers.TrainerRecordCount(); trainers > 0)
      nav.CurrentTrainerNumber =
          db.trainers.ReadTrainerEntry(trainers / 2 + 1).Number & kTrainerNumberMask;
    db.jockeys.OpenJockeyFiles(folder);
    if (const int32_t jockeys = db.jockeys.JockeyRecordCount(); jockeys > 0)
      nav.CurrentJockeyNumber =
          db.jockeys.ReadJockeyEntry(jockeys / 2 + 1).Number & kJockeyNumberMask;
  } catch (...) {
    db.CloseAll();
    throw;
  }
  return loaded;
}

}  // namespace quorrel
