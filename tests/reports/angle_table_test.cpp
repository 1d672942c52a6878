/*
 * Checks how a trainer's or jockey's starts are tallied by angle, such as a first start together
 * or a return after a long break, and how the tallies become a printed page. The fixture writes a
 * small set of races to database files and opens them; Table then collects one person's starts
 * from the charts and tallies them against a fixed day. Comparing angles depend on the horse's
 * previous race, which one test makes unfindable by patching the chart index. The page test passes
 * names in separately, since the tallies hold numbers alone.
 */
#include "reports/angle_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/angle_page.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// Race days are counted back from this fixed day, so the results do not depend on when the test
// runs. The page heading prints it as 05Dec25.
constexpr DayNumber kToday = 19000;
constexpr uint16_t kTrainer = 5;
constexpr uint16_t kOtherTrainer = 6;
constexpr uint16_t kJockey = 7;
constexpr uint16_t kOtherJockey = 8;
constexpr int kHomeTrack = 3;
constexpr int kAwayTrack = 4;
constexpr uint8_t kTurf = 1;

// The default 255 stands for no figure: such a start counts in the starts but adds nothing to the
// figure sum or count. A stored 150 is tallied as 27 and 140 as 25.
WriterStarter Starter(int32_t horse, uint16_t trainer, uint16_t jockey, uint8_t finish,
                      uint8_t figure = 255) {
  WriterStarter starter = testing::Starter(horse, trainer, jockey);
  starter.finish_pos = finish;
  starter.race_figure = figure;
  return starter;
}

WriterRace Race(DayNumber day, int track, int number, uint16_t distance, uint8_t surface,
                std::vector<WriterStarter> starters) {
  // The shared helper fills in a complete race; distance and surface are then set here because the
  // sprint, route, dirt and turf angles compare them between races.
  WriterRace race = testing::Race(day, track, number, std::move(starters));
  race.distance = distance;
  race.surface_flags = surface;
  return race;
}

// Trainer 5's starts, each counted by hand:
//   COMEBACK (101) ran a dirt sprint for trainer 6 and jockey 8 at T-300,
//   then came back 200 days later at T-100 for trainer 5 and jockey 7 in a
//   turf route (won, ## 27: first with the trainer, back from 180 days,
//   dirt to turf, sprint to route), then ran again at T-50 on turf at a
//   mile (third, ## 25: back from 50 days, second start back, in the 90
//   days).
//   NEWCOMER (102) made its debut at T-10 at the away track, second for
//   trainer 5 and jockey 8, behind OTHER (103) of trainer 6.
class AngleTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writer_.AddTrainer({kTrainer, "HOLLOWAY MARGARET"});
    writer_.AddTrainer({kOtherTrainer, "KWAN LI"});
    writer_.AddJockey({kJockey, "SILVA ANA"});
    writer_.AddJockey({kOtherJockey, "ROSE ALICE"});
    writer_.AddHorse({101, "COMEBACK", 40});
    writer_.AddHorse({102, "NEWCOMER", 40});
    writer_.AddHorse({103, "OTHER", 40});
    writer_.AddHorse({104, "FILLER", 40});
    writer_.AddRace(Race(kToday - 300, kHomeTrack, 1, 1320, 0,
                         {Starter(101, kOtherTrainer, kOtherJockey, 1, 150)}));
    writer_.AddRace(
        Race(kToday - 100, kHomeTrack, 2, 1800, kTurf, {Starter(101, kTrainer, kJockey, 1, 150)}));
    // The list order is not the finishing order that counts: each starter carries its own finish,
    // and COMEBACK's is 3.
    writer_.AddRace(Race(
        kToday - 50, kHomeTrack, 3, 1760, kTurf,
        {Starter(103, kOtherTrainer, kOtherJockey, 1), Starter(104, kOtherTrainer, kOtherJockey, 2),
         Starter(101, kTrainer, kJockey, 3, 140)}));
    writer_.AddRace(Race(
        kToday - 10, kAwayTrack, 1, 1320, 0,
        {Starter(103, kOtherTrainer, kOtherJockey, 1), Starter(102, kTrainer, kOtherJockey, 2)}));
    // The files must be written before the database can open them, and races added to the writer
    // later would not be in them.
    writer_.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
  }

  // A default choice names neither a track nor another person, so the two angles that depend on it
  // stay at zero.
  AngleTable Table(ComboPerson person, AngleChoice choice = {}) {
    return TallyAngles(FindPersonStarts(db_.charts, person), person.kind, choice, kToday);
  }

  DatabaseWriter writer_;
  // Members are destroyed in reverse order, so the database goes before the folder that holds its
  // files.
  TempFolder folder_;
  Database db_;
};

// starts, wins, top three, figure sum, figures
TEST_F(AngleTableTest, EachStartCountsInTheAnglesItsRacesMake) {
  // The three starts finished first, third and second, giving one win and three in the top three,
  // and the figures 27 and 25 sum to 52 over two. NEWCOMER's debut is not also counted as a first
  // start with the trainer. T-100 lies outside the last 90 days, which leaves T-50 and T-10.
  const AngleTable table =
      Table({PersonKind::kTrainer, kTrainer}, {.track = kHomeTrack, .other_person = kJockey});
  const struct {
    Angle angle;
    RecordTally tally;
  } expected[] = {
      {Angle::kAll, {3, 1, 3, 52, 2}},
      {Angle::kDebut, {1, 0, 1, 0, 0}},
      {Angle::kFirstWithPerson, {1, 1, 1, 27, 1}},
      {Angle::kBack45To179, {1, 0, 1, 25, 1}},
      {Angle::kBack180, {1, 1, 1, 27, 1}},
      {Angle::kSecondBack, {1, 0, 1, 25, 1}},
      {Angle::kDirtToTurf, {1, 1, 1, 27, 1}},
      {Angle::kTurfToDirt, {}},
      {Angle::kSprintToRoute, {1, 1, 1, 27, 1}},
      {Angle::kRouteToSprint, {}},
      {Angle::kTrack, {2, 1, 2, 52, 2}},
      {Angle::kWithOther, {2, 1, 2, 52, 2}},
      {Angle::kLast90Days, {2, 0, 2, 25, 1}},
  };
  for (const auto& [angle, tally] : expected)
    EXPECT_EQ(table[angle], tally) << "angle " << static_cast<int>(angle);
}

TEST_F(AngleTableTest, TheChosenRowsAnglesFollowTheChoice) {
  const ComboPerson trainer{PersonKind::kTrainer, kTrainer};
  EXPECT_EQ(Table(trainer)[Angle::kTrack], RecordTally{});
  EXPECT_EQ(Table(trainer)[Angle::kWithOther], RecordTally{});
  // NEWCOMER's debut at T-10 is the trainer's one start at the away track and the one with jockey
  // 8, so both rows show the same second place without a figure.
  const AngleTable away = Table(trainer, {.track = kAwayTrack, .other_person = kOtherJockey});
  EXPECT_EQ(away[Angle::kTrack], (RecordTally{1, 0, 1, 0, 0}));
  EXPECT_EQ(away[Angle::kWithOther], (RecordTally{1, 0, 1, 0, 0}));
}

TEST_F(AngleTableTest, AJockeysStartsAreTheRacesHeRode) {
  const AngleTable table =
      Table({PersonKind::kJockey, kJockey}, {.track = kAwayTrack, .other_person = kTrainer});
  // Jockey 7 rode COMEBACK at T-100 and T-50. The first of these is new with the jockey because
  // jockey 8 had the ride at T-300, and with a jockey as the person, the other person is a
  // trainer.
  EXPECT_EQ(table[Angle::kAll], (RecordTally{2, 1, 2, 52, 2}));
  EXPECT_EQ(table[Angle::kFirstWithPerson], (RecordTally{1, 1, 1, 27, 1}));
  EXPECT_EQ(table[Angle::kDebut], RecordTally{});
  EXPECT_EQ(table[Angle::kTrack], RecordTally{});
  EXPECT_EQ(table[Angle::kWithOther], (RecordTally{2, 1, 2, 52, 2}));
}

TEST_F(AngleTableTest, APreviousRaceMissingFromTheChartsCountsInNoComparingAngle) {
  // COMEBACK's T-100 line pointed at a race the map does not hold.
  const RaceSearch found = db_.charts.FindRace(RaceKey::Make(kToday - 100, MakeRaceWord(3, 2, 1)));
  // The line number is used below to compute a file position, so the test must stop here if the
  // race was not found.
  ASSERT_TRUE(found.found);
  // The database is closed before its index is changed and opened again afterwards, so that the
  // tallies are made from the patched bytes.
  db_.CloseAll();
  const std::string path = folder_.Path() + "CHART.IDX";
  std::vector<uint8_t> bytes = testing::ReadBytes(path);
  const RaceKey nowhere = RaceKey::Make(kToday - 200, MakeRaceWord(9, 9, 1));
  for (std::size_t i = 0; i < 4; ++i)
    bytes[static_cast<std::size_t>(found.line) * 32 + 4 + i] = nowhere.bytes[i];
  testing::WriteBytes(path, bytes);
  db_.OpenAll(folder_.Path());

  const AngleTable table = Table({PersonKind::kTrainer, kTrainer});
  EXPECT_EQ(table[Angle::kAll].starts, 3);
  // A start whose previous race cannot be found is not taken for a debut: the horse did run
  // before, so NEWCOMER's stays the only one.
  EXPECT_EQ(table[Angle::kDebut].starts, 1);
  EXPECT_EQ(table[Angle::kFirstWithPerson], RecordTally{});
  EXPECT_EQ(table[Angle::kBack180], RecordTally{});
  EXPECT_EQ(table[Angle::kDirtToTurf], RecordTally{});
  // The T-50 start still finds T-100, whose line dates its previous race 100
  // days before it.
  EXPECT_EQ(table[Angle::kBack45To179].starts, 1);
  // T-100 still counts as a return from a break, judged by the date in its own line: T-200 to
  // T-100 is 100 days.
  EXPECT_EQ(table[Angle::kSecondBack].starts, 1);
}

TEST_F(AngleTableTest, ThePageShowsEveryAngleRoundedAndDashesWhereNoneStarted) {
  const ComboPerson trainer{PersonKind::kTrainer, kTrainer};
  const AngleTable table = Table(trainer, {.track = kHomeTrack, .other_person = kJockey});
  // Percentages are rounded shares of the starts, so 1 win in 3 is 33%, and the figure is the
  // average, 52 over 2 giving 26. Dashes fill a row without starts, while the debut has a start
  // but no figure and so shows 0% with a dashed figure.
  const std::vector<std::string> expected = {
      "Trainer HOLLOWAY MARGARET                                         to 05Dec25",
      "Angle                                          Starts  Wins  Win%  Top3%   Fig",
      "All starts                                          3     1   33%   100%    26",
      "Debut                                               1     0    0%   100%    --",
      "First with this trainer                             1     1  100%   100%    27",
      "Back from 45-179 days                               1     0    0%   100%    25",
      "Back from 180 days or more                          1     1  100%   100%    27",
      "Second start back                                   1     0    0%   100%    25",
      "Dirt to turf                                        1     1  100%   100%    27",
      "Turf to dirt                                       --    --    --     --    --",
      "Sprint to route                                     1     1  100%   100%    27",
      "Route to sprint                                    --    --    --     --    --",
      "This track: Bel                                     2     1   50%   100%    26",
      "With jockey SILVA ANA                               2     1   50%   100%    26",
      "Last 90 days                                        2     0    0%   100%    25",
  };
  EXPECT_EQ(AnglePageLines(table,
                           {.kind = PersonKind::kTrainer,
                            .person = "HOLLOWAY MARGARET",
                            .track = "Bel",
                            .other = "SILVA ANA"},
                           kToday),
            expected);
  // Without a chosen row the page leaves its two angles out.
  const std::vector<std::string> plain =
      AnglePageLines(table, {.kind = PersonKind::kJockey, .person = "SILVA ANA"}, kToday);
  // The table still holds tallies for both chosen angles; it is the missing track and other name
  // that leave their lines out, 13 of 15 remaining. The check is fatal because fixed positions are
  // read next.
  ASSERT_EQ(plain.size(), expected.size() - 2);
  EXPECT_EQ(plain[0].substr(0, 16), "Jockey SILVA ANA");
  // The wording follows the kind given for the page, not the person the table was tallied for,
  // which here is still the trainer.
  EXPECT_EQ(plain[4].substr(0, 22), "First with this jockey");
  EXPECT_EQ(plain.back(), expected.back());
}

}  // namespace
}  // namespace quorrel
