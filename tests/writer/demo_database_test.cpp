/*
 * Checks the demo database that WriteDemoDatabase produces from a seed, a size and a last day. The
 * fixture tests share one small database on disk, and each opens it afresh through the same
 * readers. One of them walks it twice over, first race by race and then horse by horse back
 * through the race keys, tallying what it meets so that the totals can be asserted afterwards. The
 * remaining tests check sort order, name lookups, repeatability for a seed and the parsing of size
 * names.
 */
#include "writer/demo_database.h"

#include <gtest/gtest.h>

#include <set>

#include "data/database.h"
#include "data/packed_name.h"
#include "data/person_format.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Passed to the writer as its last day, and the newest race is later expected to fall on exactly
// this day.
const DayNumber kToday = static_cast<DayNumber>(DateToDay({2026, 12, 20}));

// What a walk over the whole small demo database saw.
struct Survey {
  std::set<int> surface_kinds, dirt_conditions, field_sizes;
  int races = 0, unraced = 0, trainer_changes = 0, layoffs = 0, missing_figures = 0;
  int unfinished = 0, section2_races = 0, section2_horses = 0, high_tracks = 0;
};

// The folder is static because writing the database once serves the whole suite; `db_` is a new
// object for each test. The tests must therefore only read the files.
class SmallDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    WriteDemoDatabase(folder_->Path(), {7, DemoSize::kSmall, kToday});
  }
  static void TearDownTestSuite() { delete folder_; }

  void SetUp() override { db_.OpenAll(folder_->Path()); }

  // Follows every horse's chain and reads every race once.
  Survey Walk() {
    Survey survey;
    // Map entries and horse records are numbered from 1, so the count itself is a valid index.
    for (int32_t m = 1; m <= db_.charts.MapEntryCount(); ++m) {
      const ChartMapEntry entry = db_.charts.ReadChartMap(m);
      ChartRecord record;
      db_.charts.ReadChartRecord(entry.HeaderRecord, record);
      const RaceHeader header = RaceHeader::Decode(record);
      survey.races += 1;
      survey.surface_kinds.insert(header.SurfaceFlags & 3);
      // Bits 2 to 4 are collected only when bit 0 is clear. Flags of 12 (binary 01100) give
      // surface kind 0 and condition 3.
      if ((header.SurfaceFlags & 1) == 0)
        survey.dirt_conditions.insert((header.SurfaceFlags >> 2) & 7);
      survey.field_sizes.insert(header.Starters);
      survey.section2_races += m > db_.charts.Section1Count();
      survey.high_tracks += DecodeRaceWord(entry.RaceKey.Word()).track >= 64;
      for (int p = 1; p <= header.Starters; ++p) {
        // The lines of a race's horses follow its header record directly, so horse p is p records
        // further on.
        db_.charts.ReadChartRecord(entry.HeaderRecord + p, record);
        const HorseLine line = HorseLine::Decode(record);
        EXPECT_EQ(line.RaceKey.WithoutFinishBits(), entry.RaceKey.WithoutFinishBits());
        // The finish bits run from 1 to the number of starters without gaps, even for a horse
        // whose FinishPos is 0.
        EXPECT_EQ(line.RaceKey.FinishBits(), p);
        survey.missing_figures += line.RaceFigure > 240;
        survey.unfinished += line.FinishPos == 0;
      }
    }
    for (int32_t r = 1; r <= db_.horses.RecordCount(); ++r) {
      HorseRecord buffer;
      db_.horses.ReadHorseIndex(r, buffer);
      const HorseIndexRecord horse = HorseIndexRecord::Decode(buffer);
      EXPECT_EQ(db_.horses.ReadHorseMap(horse.HorseNumber), r);
      survey.section2_horses += r > db_.horses.Section1Count();
      if (horse.LastRaceKey.IsNone()) ++survey.unraced;
      // The chain runs from the newest race to the oldest, so this holds the trainer of the step
      // after the one being read. It starts from the index record, so a change since the last race
      // counts too.
      uint16_t later_trainer = horse.TrainerNumber & kTrainerNumberMask;
      for (RaceKey key = horse.LastRaceKey; !key.IsNone();) {
        // The lookup also leaves the horse's line in the chart record buffer, which the next
        // statement decodes, so it must come first.
        EXPECT_TRUE(db_.charts.FindRace(key).found);
        const HorseLine line = HorseLine::Decode(db_.charts.ChartRecordBuffer());
        EXPECT_EQ(line.HorseNumber, static_cast<uint32_t>(horse.HorseNumber));
        if ((line.TrainerNumber & kTrainerNumberMask) != later_trainer) ++survey.trainer_changes;
        later_trainer = line.TrainerNumber & kTrainerNumberMask;
        if (!line.PrevRaceKey.IsNone()) {
          // Keys must strictly fall along the chain, which is what brings the walk to an end.
          EXPECT_LT(line.PrevRaceKey, key);
          // A gap of exactly 60 days counts, one of 59 does not.
          if (key.Day() - line.PrevRaceKey.Day() >= 60) ++survey.layoffs;
        }
        key = line.PrevRaceKey;
      }
    }
    return survey;
  }

  static TempFolder* folder_;
  Database db_;
};

TempFolder* SmallDemo::folder_ = nullptr;

TEST_F(SmallDemo, IsConsistentAndShowsWhatTheReportsMustShow) {
  const Survey survey = Walk();
  EXPECT_GT(survey.races, 500);
  EXPECT_EQ(survey.surface_kinds, (std::set<int>{0, 1, 2, 3}));
  EXPECT_TRUE(survey.dirt_conditions.count(2) && survey.dirt_conditions.count(3));  // off tracks
  // The set is ordered, so its last element is the largest field; at least one race needs 15
  // starters or more.
  EXPECT_GT(*survey.field_sizes.rbegin(), 14);
  EXPECT_GT(survey.unraced, 0);
  EXPECT_GT(survey.trainer_changes, 0);
  EXPECT_GT(survey.missing_figures, 0);
  EXPECT_GT(survey.unfinished, 0);
  EXPECT_GT(survey.section2_races, 0);
  EXPECT_GT(survey.section2_horses, 0);
  EXPECT_GT(survey.high_tracks, 0);
  EXPECT_GT(survey.layoffs, 0);
}

TEST_F(SmallDemo, EndsTodayWithSortedSections) {
  const int32_t s1 = db_.charts.Section1Count();
  const int32_t all = db_.charts.MapEntryCount();
  EXPECT_EQ(db_.charts.ReadChartMap(all).RaceKey.Day(), kToday);
  for (int32_t m = 2; m <= all; ++m) {
    // Each section is sorted on its own, so the pair across the boundary is not compared: with 500
    // entries in the first, 500 and 501 are skipped.
    if (m == s1 + 1) continue;
    ASSERT_LT(db_.charts.ReadChartMap(m - 1).RaceKey, db_.charts.ReadChartMap(m).RaceKey) << m;
  }
  std::string previous;
  for (int32_t r = 1; r <= db_.horses.RecordCount(); ++r) {
    HorseRecord buffer;
    db_.horses.ReadHorseIndex(r, buffer);
    const std::string name = DecodePackedName(buffer, 24);
    if (r != db_.horses.Section1Count() + 1) {
      // Strictly less, so a name may not occur twice within a section.
      ASSERT_LT(previous, name) << r;
    }
    previous = name;
  }
}

TEST_F(SmallDemo, EveryPersonHasANameAndListedHorsesExist) {
  for (int32_t c = 1; c <= db_.trainers.TrainerRecordCount(); ++c) {
    const TrainerEntry entry = db_.trainers.ReadTrainerEntry(c);
    EXPECT_EQ(db_.trainers.FindTrainer(entry.Name.substr(0, 16)) > 0, true) << entry.Name;
    for (int32_t horse : db_.trainers.ReadBarn(entry.Number)) {
      EXPECT_TRUE(db_.horses.HorseNameByNumber(horse).has_value());
    }
  }
  EXPECT_EQ(db_.jockeys.JockeyNameByNumber(1).substr(0, 1) != "\x7F", true);
}

TEST(DemoDatabase, TheSameSeedWritesTheSameFiles) {
  TempFolder a, b, c;
  WriteDemoDatabase(a.Path(), {3, DemoSize::kSmall, kToday});
  WriteDemoDatabase(b.Path(), {3, DemoSize::kSmall, kToday});
  WriteDemoDatabase(c.Path(), {4, DemoSize::kSmall, kToday});
  for (const char* file : {"CHART.IDX", "HORSE.IDX", "Barn.IDX", "jockey.IDX"}) {
    EXPECT_EQ(ReadBytes(a.Path() + file), ReadBytes(b.Path() + file)) << file;
  }
  EXPECT_NE(ReadBytes(a.Path() + "CHART.IDX"), ReadBytes(c.Path() + "CHART.IDX"));
  EXPECT_TRUE(IsWrittenDatabase(a.Path()));
}

TEST(DemoDatabase, ParsesItsSizes) {
  // Starts at a value other than the expected one, so that the check below proves the parser
  // stored its result.
  DemoSize size = DemoSize::kSmall;
  EXPECT_TRUE(ParseDemoSize("max", size));
  EXPECT_EQ(size, DemoSize::kMax);
  EXPECT_FALSE(ParseDemoSize("huge", size));
}

}  // namespace
}  // namespace quorrel
