#include "platform/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/file_name_lookup.h"
#include "platform/io_error.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

TEST(RecordFile, ReadsRecordsByNumber) {
  TempFolder folder;
  WriteBytes(folder.Path() + "f.bin", {1, 2, 3, 4, 5, 6, 7});  // the 7th byte is a part record
  RecordFile file;
  file.Open(folder.Path() + "f.bin", 2);
  EXPECT_EQ(file.RecordCount(), 3);
  std::array<uint8_t, 2> record{};
  file.Read(2, record);
  EXPECT_EQ(record, (std::array<uint8_t, 2>{5, 6}));
}

TEST(RecordFile, ReadBeyondTheEndNamesFileAndRecord) {
  TempFolder folder;
  WriteBytes(folder.Path() + "f.bin", {1, 2, 3, 4});
  RecordFile file;
  file.Open(folder.Path() + "f.bin", 4);
  for (int64_t n : {int64_t{1}, int64_t{-1}, int64_t{1} << 40}) {
    try {
      file.Record(n);
      FAIL() << "record " << n << " was read";
    } catch (const IoError& error) {
      EXPECT_EQ(error.FileName(), folder.Path() + "f.bin");
      EXPECT_EQ(error.RecordNumber(), n);
      EXPECT_NE(std::string(error.what()).find("record " + std::to_string(n)), std::string::npos)
          << error.what();
    }
  }
}

TEST(RecordFile, MissingFileAndFolderRaiseWithTheirErrorNumber) {
  TempFolder folder;
  RecordFile file;
  try {
    file.Open(folder.Path() + "missing.bin", 4);
    FAIL();
  } catch (const IoError& error) {
    EXPECT_EQ(error.ErrorNumber(), ENOENT);
    EXPECT_EQ(error.RecordNumber(), IoError::kNoRecord);
  }
  EXPECT_THROW(file.Open(folder.Path(), 4), IoError);
  EXPECT_FALSE(file.IsOpen());
}

TEST(RecordFile, EmptyFileHasNoRecords) {
  TempFolder folder;
  WriteBytes(folder.Path() + "empty.bin", {});
  RecordFile file;
  file.Open(folder.Path() + "empty.bin", 8);
  EXPECT_EQ(file.RecordCount(), 0);
  EXPECT_THROW(file.Record(0), IoError);
}

TEST(RecordFile, AFileCutShortWhileOpenRaisesInsteadOfCrashing) {
  TempFolder folder;
  const std::string path = folder.Path() + "big.bin";
  WriteBytes(path, std::vector<uint8_t>(3 * 4096, 7));
  RecordFile file;
  file.Open(path, 32);
  testing::TruncateFile(path, 100);  // as copying an update over the open file does
  EXPECT_EQ(file.Record(1)[0], 7);   // the first page is still backed by the file
  try {
    file.Record(200);  // in the third page, gone now
    FAIL() << "read a record that is gone";
  } catch (const IoError& error) {
    EXPECT_EQ(error.RecordNumber(), 200);
    EXPECT_NE(std::string(error.what()).find("shorter than when it was opened"), std::string::npos);
  }
}

TEST(RecordFile, APipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
  TempFolder folder;
  const std::string path = folder.Path() + "CHART.MAP";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  RecordFile file;
  EXPECT_THROW(file.Open(path, 8), IoError);
}

TEST(FindDataFile, ExactNameFirstThenAnyLetterCase) {
  TempFolder folder;
  WriteBytes(folder.Path() + "chart.map", {});
  EXPECT_EQ(FindDataFile(folder.Path(), "CHART.MAP"), folder.Path() + "chart.map");
  WriteBytes(folder.Path() + "CHART.MAP", {});
  EXPECT_EQ(FindDataFile(folder.Path(), "CHART.MAP"), folder.Path() + "CHART.MAP");
  EXPECT_EQ(FindDataFile(folder.Path(), "HORSE.IDX"), folder.Path() + "HORSE.IDX");
  EXPECT_EQ(FindDataFile(folder.Path() + "nowhere/", "X"), folder.Path() + "nowhere/X");
}

}  // namespace
}  // namespace quorrel
