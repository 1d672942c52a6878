#include "reports/race_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/endian.h"
#include "platform/io_error.h"
#include "support/card_database.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::kCardDay;
using testing::TempFolder;

// A map entry that sends its race past the end of CHART.IDX names the race,
// not a record nobody can place; the other cards still list.
TEST(RaceList, ARaceOutsideTheChartFileIsAnErrorNamingIt) {
  TempFolder folder;
  testing::CardDatabase().Write(folder.Path());
  // Entry 2 of section 1 (older day first, then Aqueduct) is Aqueduct's race.
  std::vector<uint8_t> map = testing::ReadBytes(folder.Path() + "CHART.MAP");
  StoreLittle32(&map[2 * 8 + 4], 100000);
  testing::WriteBytes(folder.Path() + "CHART.MAP", map);
  Database db;
  db.OpenAll(folder.Path());
  try {
    (void)RaceListOfCard(db, kCardDay, 2);
    ADD_FAILURE() << "no error";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find("Mon 15-Jun-2020, Aqueduct race 1"), std::string::npos)
        << error.what();
    EXPECT_EQ(error.FileName(), db.charts.RecordsPath());
  }
  EXPECT_EQ(RaceListOfCard(db, kCardDay, 5).size(), 3u);
}

}  // namespace
}  // namespace quorrel
