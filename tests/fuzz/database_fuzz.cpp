// The database as the pages read it: an input split into the twelve data
// files (database_input.h), then the loading, the horse report in every
// figure view, the charts of the horse's races with card steps, the trainer
// and jockey lists sorted by every key, and the race-day table. A damaged
// file may raise IoError, which abandons one step as it abandons one command
// in the program; anything else escapes and is a finding.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "database_input.h"
#include "platform/io_error.h"
#include "reports/combination_rows.h"
#include "reports/horse_report.h"
#include "reports/loaded_data.h"
#include "reports/race_chart.h"
#include "scratch_folder.h"

namespace quorrel::fuzz {
namespace {

// Reported: horse index records 1 .. 4, the last one and the current horse.
constexpr int kHorsesReported = 4;
// Listed: person index records 1 .. 3 and the current person.
constexpr int kPersonsListed = 3;
constexpr int kCardSteps = 3;

// The pick list chooses the row at its centre, as Enter on the opened list
// does, once per report: a name chosen there that the search then misses (in
// an index out of order) opens the list again, where a person would cancel.
class PickTheCentre : public HorseReportHooks {
 public:
  explicit PickTheCentre(const HorseFile& horses) : horses_(horses) {}
  void NewReport() { picked_ = false; }
  std::optional<std::string> ShowHorsePickList(int32_t centre) override {
    if (picked_ || centre < 1 || centre > horses_.RecordCount()) return std::nullopt;
    picked_ = true;
    HorseRecord record;
    horses_.ReadHorseIndex(centre, record);
    return DecodePackedName(HorseIndexRecord::Decode(record).PackedName, 24);
  }
  std::string HistoryRow0() const override { return row0_; }
  void RecordViewedHorse(const std::string& name) override { row0_ = name; }

 private:
  const HorseFile& horses_;
  bool picked_ = false;
  std::string row0_ = "@";
};

void WriteFiles(const std::vector<std::string_view>& parts, const std::string& folder) {
  for (std::size_t f = 0; f < kDataFileNames.size(); ++f) {
    const std::string path = folder + kDataFileNames[f];
    if (f + 1 >= parts.size()) {
      std::filesystem::remove(path);
      continue;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(parts[f + 1].data(), static_cast<std::streamsize>(parts[f + 1].size()));
  }
}

template <typename Step>
void Try(Step step) {
  try {
    step();
  } catch (const IoError&) {
    // A damaged file abandons the step, as it abandons a command.
  }
}

void ChartsOfTheHorse(ReportContext& context) {
  const int races = context.nav.HorseRaceCount;
  for (int k = 1; k <= std::min(races, 30); ++k) {
    Try([&] {
      context.nav.ChartRaceIndex = static_cast<uint16_t>(k);
      ShowRaceChart(context);
      for (int step = 0; step < kCardSteps; ++step) ShowPreviousRaceOfCard(context);
      for (int step = 0; step < 2 * kCardSteps; ++step) ShowNextRaceOfCard(context);
    });
  }
}

void ReportHorses(ReportContext& context) {
  PickTheCentre hooks(context.db.horses);
  HorseFile& horses = context.db.horses;
  std::vector<std::string> names = {"A"};  // most likely no horse's name: the pick list
  const auto add_name = [&](const PackedHorseName& packed) {
    names.push_back(TrimTrailingBlanks(DecodePackedName(packed, 24)));
  };
  // The first index records, the last one and the current horse.
  std::vector<int32_t> records;
  for (int n = 1; n <= std::min(kHorsesReported, horses.RecordCount()); ++n) records.push_back(n);
  if (horses.RecordCount() > kHorsesReported) records.push_back(horses.RecordCount());
  for (const int32_t n : records) {
    Try([&] {
      HorseRecord record;
      horses.ReadHorseIndex(n, record);
      add_name(HorseIndexRecord::Decode(record).PackedName);
    });
  }
  Try([&] {
    if (const auto packed = horses.HorseNameByNumber(context.nav.CurrentHorseId)) add_name(*packed);
  });
  for (const std::string& name : names) {
    for (int view = 0; view < 4; ++view) {
      Try([&] {
        context.nav.FigureViewMode = view;
        hooks.NewReport();
        RunHorseReport(context, name, hooks);
      });
    }
    ChartsOfTheHorse(context);
  }
}

void ListPersons(ReportContext& context, PersonKind kind, uint16_t current) {
  const PersonFile& persons = context.db.Persons(kind);
  std::vector<uint16_t> numbers = {current};
  for (int n = 1; n <= std::min(kPersonsListed, persons.RecordCount()); ++n)
    Try([&] { numbers.push_back(persons.ReadEntry(n).Number & persons.Parameters().number_mask); });
  const ComboPartner partner =
      kind == PersonKind::kTrainer ? ComboPartner::kJockey : ComboPartner::kTrainer;
  for (const uint16_t number : numbers) {
    Try([&] {
      const CombinationList rows = BuildCombinationRows(context.db, persons.ReadHorseList(number),
                                                        partner, context.loaded.TodayYear);
      const uint32_t current_horse = context.nav.CurrentHorseId;
      for (const ComboSort sort :
           {ComboSort::kHorse, ComboSort::kHuman, ComboSort::kTrack, ComboSort::kDate}) {
        CombinationList sorted = rows;
        const int selected = SortCombinationList(sorted, sort, current_horse,
                                                 InitialComboRow(sorted, current_horse));
        CentredTopRow(selected, static_cast<int>(sorted.size()));
      }
    });
  }
}

void RaceDays(const LoadedData& loaded) {
  for (const RaceDay& day : loaded.RaceDays) {
    FormatLongDate(day.day);
    TrackNamesOfDay(day);
  }
}

}  // namespace
}  // namespace quorrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quorrel;
  const std::vector<std::string_view> parts = fuzz::SplitParts({data, size});
  uint16_t today = 16402;  // 25-Oct-2018
  if (parts[0].size() >= 2)
    today = static_cast<uint16_t>(static_cast<uint8_t>(parts[0][0]) |
                                  static_cast<uint8_t>(parts[0][1]) << 8);
  const std::string& folder = fuzz::ScratchFolder("database");
  fuzz::WriteFiles(parts, folder);

  Database db;
  NavigationState nav;
  LoadedData loaded;
  try {
    loaded = LoadAllData(db, folder, today, nav);
  } catch (const IoError&) {
    return 0;  // the program ends at start-up with the error
  }
  ReportPage page;
  ReportContext context{db, loaded, nav, page};
  fuzz::RaceDays(loaded);
  fuzz::ReportHorses(context);
  fuzz::ListPersons(context, PersonKind::kTrainer, nav.CurrentTrainerNumber);
  fuzz::ListPersons(context, PersonKind::kJockey, nav.CurrentJockeyNumber);
  db.CloseAll();
  return 0;
}
