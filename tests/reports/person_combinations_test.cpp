/*
 * Checks the combinations of one trainer or jockey: which horses get a row, which partner each row
 * names and how many starts horse and person share. SetUp writes and opens a small database;
 * PersonCombinations then takes a kind and a number and returns rows and chains that belong
 * together by position. One test puts both kinds of person to the same races, the other damages
 * the chart map to show that the rows do not need the walk through the races.
 */
#include "reports/person_combinations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/text_helpers.h"
#include "platform/io_error.h"
#include "reports/combination_filters.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

constexpr DayNumber kToday = 19000;
constexpr uint16_t kTrainer = 5;
constexpr uint16_t kOtherTrainer = 6;
constexpr uint16_t kJockey = 7;
constexpr uint16_t kOtherJockey = 8;

// The track is fixed at 3 and the field is a single starter, so a race ties one horse to one
// trainer and one jockey.
WriterRace OneStarter(DayNumber day, int race_number, int32_t horse, uint16_t trainer,
                      uint16_t jockey) {
  return testing::Race(day, 3, race_number, {testing::Starter(horse, trainer, jockey)});
}

// Trainer 5's barn: 101 ABLE, 102 BRAVE, 103 CALM; jockey 7's list: 101, 103,
// 104 DASH. ABLE won at T-10 for 5 with 7 up and ran at T-100 for 6 with 7;
// BRAVE ran at T-20 for 5 with 8; DASH at T-30 for 6 with 7; CALM is unraced.
class PersonCombinationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DatabaseWriter writer;
    writer.AddTrainer({kTrainer, "HOLLOWAY MARGARET"});
    writer.AddTrainer({kOtherTrainer, "KWAN LI"});
    writer.AddJockey({kJockey, "SILVA ANA"});
    writer.AddJockey({kOtherJockey, "ROSE ALICE"});
    writer.AddHorse({101, "ABLE", 40});
    writer.AddHorse({102, "BRAVE", 40});
    // No race links CALM to anybody, so the horse record itself names its trainer and jockey. That
    // is enough for a row in both lists, with 0 starts.
    writer.AddHorse({103, "CALM", 40, kTrainer, kJockey});
    writer.AddHorse({104, "DASH", 40});
    writer.AddRace(OneStarter(kToday - 10, 1, 101, kTrainer, kJockey));
    // For jockey 7 this race counts in the full record but not in the 90 days; for trainer 5 it
    // does not count at all, as it was run for trainer 6.
    writer.AddRace(OneStarter(kToday - 100, 1, 101, kOtherTrainer, kJockey));
    writer.AddRace(OneStarter(kToday - 20, 2, 102, kTrainer, kOtherJockey));
    writer.AddRace(OneStarter(kToday - 30, 3, 104, kOtherTrainer, kJockey));
    writer.Write(folder_.Path());
    db_.OpenAll(folder_.Path());
    // LoadAllData is not run here, so the date fields are set by hand; the recent starts depend on
    // TodayDay.
    loaded_.TodayDay = kToday;
    loaded_.TodayYear = 2024;
  }

  // Members are destroyed in reverse order, so db_ goes before the folder that holds its files.
  TempFolder folder_;
  Database db_;
  LoadedData loaded_;
};

TEST_F(PersonCombinationsTest, RowsNameThePartnerAndChainsCountThePersonsRaces) {
  struct Case {
    const char* what;
    PersonKind kind;
    // The number, and the same with the field bits above the kind's number bits set.
    std::vector<uint16_t> numbers;
    std::vector<uint32_t> horses;
    std::vector<std::string> partners;
    std::vector<std::pair<int, int>> starts;  // with the person: all, in the 90 days
  };
  // ABLE shows the difference between the kinds: trainer 5 gets {1, 1} from the race at T-10
  // alone, jockey 7 gets {2, 1} from both. Partner names come in lower case and cut to 16
  // characters, so HOLLOWAY MARGARET loses its last letter. 0x8005 and 0xC007 must give the same
  // results as 5 and 7.
  const Case cases[] = {
      {"a trainer's rows name the jockeys",
       PersonKind::kTrainer,
       {kTrainer, 0x8000 | kTrainer},
       {101, 102, 103},
       {"silva ana", "rose alice", "silva ana"},
       {{1, 1}, {1, 1}, {0, 0}}},
      {"a jockey's rows name the trainers",
       PersonKind::kJockey,
       {kJockey, 0xC000 | kJockey},
       {101, 103, 104},
       {"holloway margare", "holloway margare", "kwan li"},
       {{2, 1}, {0, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    for (const uint16_t number : c.numbers) {
      const PersonCombos combos = PersonCombinations(db_, loaded_, c.kind, number);
      std::vector<uint32_t> horses;
      std::vector<std::string> partners;
      for (const CombinationEntry& row : combos.rows) {
        horses.push_back(row.ComboHorseId);
        partners.push_back(TrimTrailingBlanks(ReadComboRowFields(row.Text).other_person));
      }
      std::vector<std::pair<int, int>> starts;
      for (const ComboChain& chain : combos.chains)
        starts.emplace_back(chain.record.all.starts, chain.record.recent.starts);
      EXPECT_EQ(horses, c.horses) << c.what << ", number " << number;
      EXPECT_EQ(partners, c.partners) << c.what << ", number " << number;
      EXPECT_EQ(starts, c.starts) << c.what << ", number " << number;
    }
  }
}

TEST_F(PersonCombinationsTest, WithoutTheWalkAChartMapTooDamagedForItStillGivesTheRows) {
  // Every map entry's header record beyond CHART.IDX: each walk fails at its first race.
  db_.CloseAll();
  const std::string map_path = folder_.Path() + "CHART.MAP";
  std::vector<uint8_t> map = testing::ReadBytes(map_path);
  // Record 0 is left as it is. Byte 6 is the third byte of the little-endian record number at
  // offset 4, so 0x7F there makes the number at least 0x7F0000, or 8323072.
  for (std::size_t entry = kChartMapRecordSize; entry < map.size(); entry += kChartMapRecordSize)
    map[entry + 6] = 0x7F;
  testing::WriteBytes(map_path, map);
  // Opening accepts the damaged map; the error comes only when a race is looked up through it.
  db_.OpenAll(folder_.Path());
  EXPECT_THROW(PersonCombinations(db_, loaded_, PersonKind::kJockey, kJockey), IoError);

  const PersonCombos combos =
      PersonCombinations(db_, loaded_, PersonKind::kJockey, kJockey, ChainWalk::kSkip);
  std::vector<uint32_t> horses;
  for (const CombinationEntry& row : combos.rows) horses.push_back(row.ComboHorseId);
  EXPECT_EQ(horses, (std::vector<uint32_t>{101, 103, 104}));
  // Skipping the walk still yields one chain per row, left at its default values. A zero record
  // then means that nothing was counted, not that the horse had no starts.
  ASSERT_EQ(combos.chains.size(), combos.rows.size());
  for (const ComboChain& chain : combos.chains) {
    EXPECT_FALSE(chain.has_last_race);
    EXPECT_EQ(chain.record, ComboRecord{});
  }
}

}  // namespace
}  // namespace quorrel
