#include "data/database.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/held_folder.h"
#include "platform/io_error.h"
#include "support/fixture_database.h"
#include "writer/database_writer.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// A database of `size` horses, trainers, jockeys and one-starter races, so
// that every file set of it tells it apart from one of another size.
void WriteDatabase(const std::string& folder, int size) {
  DatabaseWriter writer;
  for (int n = 1; n <= size; ++n) {
    const auto number = static_cast<uint16_t>(n);
    const std::string letter(1, static_cast<char>('A' + n));
    writer.AddHorse({n, "HORSE " + letter});
    writer.AddTrainer({number, "TRAINER " + letter});
    writer.AddJockey({number, "JOCKEY " + letter});
    writer.AddRace(testing::OneStarterRace(DayNumber{40000}, n, n, number, number, 1));
  }
  writer.Write(folder);
}

struct SetSizes {
  int64_t races, horses, trainers, jockeys;
  bool operator==(const SetSizes&) const = default;
};
SetSizes SizesOf(const Database& db) {
  return {db.charts.MapEntryCount(), db.horses.RecordCount(), db.trainers.RecordCount(),
          db.jockeys.RecordCount()};
}

// A database replaced whole while a reader opens its files: the reader that
// holds the folder first gets every file set from the old one.
TEST(Database, OpensEveryFileSetFromTheFolderHeldWhenAnotherTakesItsName) {
  TempFolder scratch;
  const std::string data = scratch.Path() + "Data/";
  const std::string fresh = scratch.Path() + "Fresh/";
  WriteDatabase(data, 2);
  WriteDatabase(fresh, 5);

  const HeldFolder held(data);
  ASSERT_EQ(std::rename((scratch.Path() + "Data").c_str(), (scratch.Path() + "Old").c_str()), 0);
  ASSERT_EQ(std::rename((scratch.Path() + "Fresh").c_str(), (scratch.Path() + "Data").c_str()), 0);

  Database from_held;
  from_held.OpenAll(held);
  EXPECT_EQ(SizesOf(from_held), (SetSizes{2, 2, 2, 2}));
  EXPECT_EQ(from_held.horses.Folder(), data);  // errors still name the data folder
  Database by_path;
  by_path.OpenAll(data);
  EXPECT_EQ(SizesOf(by_path), (SetSizes{5, 5, 5, 5}));
}

TEST(Database, AMissingFolderIsReportedByItsFirstFile) {
  TempFolder scratch;
  Database db;
  try {
    db.OpenAll(scratch.Path() + "nowhere/");
    FAIL();
  } catch (const IoError& error) {
    EXPECT_EQ(error.FileName(), scratch.Path() + "nowhere/CHART.MAP");
    EXPECT_EQ(error.ErrorNumber(), ENOENT);
  }
}

}  // namespace
}  // namespace quorrel
