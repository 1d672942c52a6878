#include "reports/horse_neighbours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_helpers.h"
#include "support/fixture_database.h"
#include "writer/database_writer.h"

namespace quorrel {
namespace {

// The newest horses stand in section 2 of the name index; the pick list's
// neighbours are those of both sections in one name order.
class HorseNeighbours : public ::testing::Test {
 protected:
  HorseNeighbours() {
    DatabaseWriter writer;
    int number = 0;
    for (const char* name : {"AA", "AA CASTLE", "AA PROMISE", "AA RIDDLE", "BB"})
      writer.AddHorse({++number, name});
    for (const char* name : {"AA GARDEN", "AA MAYOR", "ZZ"}) {
      WriterHorse horse{++number, name};
      horse.section = 2;
      writer.AddHorse(horse);
    }
    writer.Write(folder_.Path());
    horses_.OpenHorseFiles(folder_.Path());
  }
  // Table rows `from` .. `to` (offsets from the centre), without their blanks.
  std::vector<std::string> Rows(int32_t centre, int from, int to) const {
    const std::vector<std::string> table = HorseNeighbourTable(horses_, centre);
    std::vector<std::string> rows;
    for (int offset = from; offset <= to; ++offset)
      rows.push_back(TrimTrailingBlanks(table[static_cast<std::size_t>(offset + 127)]));
    return rows;
  }

  testing::TempFolder folder_;
  HorseFile horses_;
};

TEST_F(HorseNeighbours, BothSectionsStandInOneNameOrderAroundTheCentre) {
  const std::string none(31, '\x7F');
  // Record 2 is AA CASTLE of section 1, record 6 AA GARDEN of section 2.
  EXPECT_EQ(Rows(2, -2, 6),
            (std::vector<std::string>{none, "AA", "AA CASTLE", "AA GARDEN", "AA MAYOR",
                                      "AA PROMISE", "AA RIDDLE", "BB", "ZZ"}));
  EXPECT_EQ(Rows(6, -3, 1),
            (std::vector<std::string>{none, "AA", "AA CASTLE", "AA GARDEN", "AA MAYOR"}));
  EXPECT_EQ(Rows(8, -1, 1), (std::vector<std::string>{"BB", "ZZ", none}));
}

TEST_F(HorseNeighbours, ACentreOutsideTheIndexStandsBeforeOrAfterEveryName) {
  const std::string none(31, '\x7F');
  EXPECT_EQ(Rows(0, -1, 2), (std::vector<std::string>{none, none, "AA", "AA CASTLE"}));
  EXPECT_EQ(Rows(9, -2, 1), (std::vector<std::string>{"BB", "ZZ", none, none}));
}

}  // namespace
}  // namespace quorrel
