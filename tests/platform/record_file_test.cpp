#include "platform/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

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

// Whether read out of the file or, once it has been read often, out of its
// mapping, a record that a file cut short no longer holds raises.
TEST(RecordFile, AFileCutShortWhileOpenRaisesInsteadOfCrashing) {
  TempFolder folder;
  const std::string path = folder.Path() + "big.bin";
  for (const int reads_before : {0, 100}) {
    WriteBytes(path, std::vector<uint8_t>(3 * 4096, 7));
    RecordFile file;
    file.Open(path, 32);
    for (int k = 0; k < reads_before; ++k) EXPECT_EQ(file.Record(k % 300)[0], 7);
    testing::TruncateFile(path, 100);  // as copying an update over the open file does
    EXPECT_EQ(file.Record(1)[0], 7);   // the first page is still backed by the file
    try {
      file.Record(200);  // in a later page, gone now
      FAIL() << "read a record that is gone after " << reads_before << " reads";
    } catch (const IoError& error) {
      EXPECT_EQ(error.RecordNumber(), 200);
      EXPECT_NE(std::string(error.what()).find("shorter than when it was opened"),
                std::string::npos);
    }
  }
}

// Reads of records are the file's bytes however many reads came before and
// however many records a read takes.
TEST(RecordFile, EveryReadIsTheFilesBytes) {
  TempFolder folder;
  std::vector<uint8_t> bytes(600 * 16);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  WriteBytes(folder.Path() + "f.bin", bytes);
  RecordFile file;
  file.Open(folder.Path() + "f.bin", 16);
  const auto record_bytes = [&](int64_t first, int64_t count) {
    return std::vector<uint8_t>(bytes.begin() + first * 16, bytes.begin() + (first + count) * 16);
  };
  std::vector<uint8_t> range;
  for (int64_t n = 0; n < 600; n += 7) {
    const std::span<const uint8_t> record = file.Record(n);
    EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.end()), record_bytes(n, 1)) << n;
    file.ReadRange(n, std::min<int64_t>(300, 600 - n), range);  // long ranges and short ones
    EXPECT_EQ(range, record_bytes(n, std::min<int64_t>(300, 600 - n))) << n;
  }
  // A range that would run past the end names its last record.
  try {
    file.ReadRange(590, 20, range);
    FAIL();
  } catch (const IoError& error) {
    EXPECT_EQ(error.RecordNumber(), 609);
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
