/*
 * Checks a list of thirty recent names from three sides: its text file, the order of its rows, and
 * the window that lets the user choose one. The file tests lay out a temporary folder, run a load
 * or a save against it, then compare the rows or the raw bytes on disk. Rows live in the
 * HorseHistory object, so names recorded before a load or save show whether a failure disturbed
 * them. The row and window tests use no files and drive the object through recorded names, keys
 * and presses.
 */
#include "session/horse_history.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/io_error.h"
#include "scripted_desk.h"
#include "session/keys.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"

namespace quorrel {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// An unused row is compared with the class's own constant, but its length is also fixed below: the
// saved size of 22 bytes a line means 20 characters and a CR LF.
const std::string& kEmpty = HorseHistory::kPlaceholder;

// Writes the bytes exactly as given, zeros included, and adds no line end, so a case can leave its
// last line open.
void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Both ends are included, so Lines(1, 3) gives three lines; HORSE k lands in row k - 1.
std::string Lines(int from, int to, const std::string& end = "\r\n") {
  std::string text;
  for (int k = from; k <= to; ++k) text += "HORSE " + std::to_string(k) + end;
  return text;
}

TEST(HorseHistoryFile, ReadsAtMost30LinesOf31Characters) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::pair<int, std::string>> rows;  // row, expected text
  };
  // The damaged-file case gives its lengths (6 and 4) because the text holds a zero byte, where a
  // plain literal would be cut to two characters.
  const Case cases[] = {
      {"40 lines", Lines(1, 40), {{0, "HORSE 1"}, {29, "HORSE 30"}}},
      {"3 lines", Lines(1, 3), {{0, "HORSE 1"}, {2, "HORSE 3"}, {3, kEmpty}, {29, kEmpty}}},
      {"line feeds only", Lines(1, 2, "\n"), {{0, "HORSE 1"}, {1, "HORSE 2"}, {2, kEmpty}}},
      {"a long line",
       std::string(40, 'A') + "\r\nNEXT\r\n",
       {{0, std::string(31, 'A')}, {1, "NEXT"}}},
      {"an empty line and no last end", "\r\nLAST", {{0, ""}, {1, "LAST"}, {2, kEmpty}}},
      {"a line far longer than a row",
       std::string(100000, 'L') + "\nNEXT\n",
       {{0, std::string(31, 'L')}, {1, "NEXT"}}},
      {"bytes of a damaged file",
       std::string("\x01\xFF\x00Z\r\n", 6),
       {{0, std::string("\x01\xFF\x00Z", 4)}}},
  };
  for (const Case& c : cases) {
    // A new folder and history for each case, so no row can be left over from the case before.
    TempFolder folder;
    WriteText(folder.Path() + "History.Lst", c.file);
    testing::RecordingDialogs dialogs;
    HorseHistory history(dialogs);
    // Path() ends in a separator, as the concatenation above relies on; it is cut off so that the
    // folder is passed in the same form as "Resources" elsewhere.
    history.LoadHorseHistory(folder.Path().substr(0, folder.Path().size() - 1));
    for (const auto& [row, text] : c.rows)
      EXPECT_EQ(history.Row(row), text) << c.what << " row " << row;
  }
}

// The file is read no further than its first kFileBytesRead bytes: 30 lines
// with long tails still fit, and a sparse file of 20 GB (one line of zeros
// after the first lines, without a line end) is read at once, with the rows
// of its first lines as before.
TEST(HorseHistoryFile, OnlyTheFirstBytesAreReadAndThirtyLongLinesFit) {
  TempFolder folder;
  const std::string resources = folder.Path() + "Resources";
  const std::string path = resources + "/History.Lst";
  std::filesystem::create_directories(resources);
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);

  std::string long_lines;
  // Nine lines of 7993 bytes and 21 of 7994 make 239811 bytes, which must stay below the read
  // bound or row 29 would not be reached.
  for (int k = 1; k <= 30; ++k) long_lines += std::to_string(k) + std::string(7990, 'x') + "\r\n";
  ASSERT_LT(long_lines.size(), HorseHistory::kFileBytesRead);
  WriteText(path, long_lines);
  history.LoadHorseHistory(resources);
  EXPECT_EQ(history.Row(29), "30" + std::string(29, 'x'));

  WriteText(path, Lines(1, 3));
  // Here the call lengthens the file, filling it with zeros. The size_t operand matters: 20 << 30
  // does not fit in a 32-bit int.
  testing::TruncateFile(path, std::size_t{20} << 30);
  // A second object, so its rows can come only from the short file and not from the long lines
  // loaded before.
  HorseHistory fresh(dialogs);
  fresh.LoadHorseHistory(resources);
  EXPECT_EQ(fresh.Row(0), "HORSE 1");
  EXPECT_EQ(fresh.Row(2), "HORSE 3");
  EXPECT_EQ(fresh.Row(3), std::string(31, '\0'));  // the zeros up to the bound
  EXPECT_EQ(fresh.Row(4), kEmpty);
}

TEST(HorseHistoryFile, MissingFileKeepsPlaceholdersAndSavingWrites30Lines) {
  TempFolder folder;
  const std::string resources = folder.Path() + "Resources";
  std::filesystem::create_directories(resources);
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  history.LoadHorseHistory(resources);
  EXPECT_EQ(history.Row(0), kEmpty);
  history.RecordViewedHorse("SEA KING");
  history.SaveHorseHistory(resources);
  const std::vector<uint8_t> bytes = ReadBytes(resources + "/History.Lst");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(
      text, "SEA KING\r\n" + [] {
        std::string rest;
        // Recording one name pushes one placeholder off the end, which leaves 29 to follow it.
        for (int k = 1; k < 30; ++k) rest += kEmpty + "\r\n";
        return rest;
      }());
  // Counts the folder's entries: the list must be the only one, so a working file left behind by
  // the save would fail here.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(resources), {}), 1);  // no leftovers
}

TEST(HorseHistoryFile, AFailedSaveKeepsTheOldList) {
  TempFolder folder;
  const std::string resources = folder.Path() + "Resources";
  std::filesystem::create_directories(resources);
  WriteText(resources + "/History.Lst", "OLD ONE\r\n");
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  history.RecordViewedHorse("NEW ONE");
  // A limit on file sizes fails the write as a full disk would, for any user.
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // Only the soft limit is lowered; the hard limit stays, so the old value can be restored without
  // privileges.
  struct rlimit small = saved;
  // The whole list takes 647 bytes, so the write breaks off at 100.
  small.rlim_cur = 100;
  // By default SIGXFSZ ends the process; when it is ignored, the write returns an error that the
  // save can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  // A non-fatal check, so that the limit and the signal handler are restored even when it fails;
  // otherwise they would affect later tests in this process.
  EXPECT_THROW(history.SaveHorseHistory(resources), IoError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  const std::vector<uint8_t> bytes = ReadBytes(resources + "/History.Lst");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "OLD ONE\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(resources), {}), 1);  // no leftovers
}

TEST(HorseHistoryFile, AFolderInPlaceOfTheFileIsAnErrorThatKeepsTheRows) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() + "Resources/History.Lst");
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  // Recorded before the load, so a load that cleared the rows before failing would show.
  history.RecordViewedHorse("KEPT");
  EXPECT_THROW(history.LoadHorseHistory(folder.Path() + "Resources"), IoError);
  EXPECT_EQ(history.Row(0), "KEPT");
  // What could not be read is not replaced.
  history.SaveHorseHistory(folder.Path() + "Resources");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "Resources/History.Lst"));
}

TEST(HorseHistoryFile, APathThroughAPlainFileHoldsNoList) {
  TempFolder folder;
  WriteText(folder.Path() + "Resources", "a file where the folder should be");
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  history.RecordViewedHorse("KEPT");
  // A path that runs through a plain file counts as having no list, unlike the folder in the
  // list's place above, which throws.
  EXPECT_NO_THROW(history.LoadHorseHistory(folder.Path() + "Resources"));
  EXPECT_EQ(history.Row(0), "KEPT");
  EXPECT_EQ(history.Row(1), kEmpty);
}

// Tests run as root in CI, where the system lets every file be written: the
// file's own mode must still keep it.
TEST(HorseHistoryFile, AReadOnlyListIsNotReplaced) {
  TempFolder folder;
  const std::string resources = folder.Path() + "Resources";
  const std::string path = resources + "/History.Lst";
  std::filesystem::create_directories(resources);
  WriteText(path, "OLD ONE\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  history.RecordViewedHorse("NEW ONE");
  // Caught by hand because the error's contents matter: it must name the list itself and carry
  // EACCES, even for root, whom the system would not refuse.
  try {
    history.SaveHorseHistory(resources);
    ADD_FAILURE() << "a read-only list was replaced";
  } catch (const IoError& error) {
    EXPECT_EQ(error.FileName(), path);
    EXPECT_EQ(error.ErrorNumber(), EACCES);
  }
  const std::vector<uint8_t> bytes = ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "OLD ONE\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(resources), {}), 1);  // no leftovers

  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);  // writable again: saved
  history.SaveHorseHistory(resources);
  // "NEW ONE" and its line end take 9 bytes and the 29 placeholders 22 each, 647 in all; the rows
  // outlived the refused save.
  EXPECT_EQ(ReadBytes(path).size(), 9u + 29u * 22u);
}

TEST(HorseHistoryFile, APipeInPlaceOfTheFileIsAnErrorNotAWait) {
  TempFolder folder;
  // Opening a pipe for reading normally waits for a writer, and none ever comes, so a plain
  // blocking open would hang the test.
  ASSERT_EQ(::mkfifo((folder.Path() + "History.Lst").c_str(), 0600), 0);
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  EXPECT_THROW(history.LoadHorseHistory(folder.Path().substr(0, folder.Path().size() - 1)),
               IoError);
  EXPECT_EQ(history.Row(0), kEmpty);
}

TEST(HorseHistoryRows, RecordingMovesOrInsertsAtTheTop) {
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  // Each new name goes in at the top, so counting down leaves H0 in row 0 and H29 in row 29, with
  // no placeholder left.
  for (int k = 29; k >= 0; --k) history.RecordViewedHorse("H" + std::to_string(k));
  ASSERT_EQ(history.Row(0), "H0");
  ASSERT_EQ(history.Row(29), "H29");
  history.RecordViewedHorse("H0");  // already at the top: nothing changes
  EXPECT_EQ(history.Row(1), "H1");
  history.RecordViewedHorse("H5");  // rows 0..4 move down to 1..5
  EXPECT_EQ(history.Row(0), "H5");
  EXPECT_EQ(history.Row(1), "H0");
  EXPECT_EQ(history.Row(5), "H4");
  EXPECT_EQ(history.Row(6), "H6");
  history.RecordViewedHorse("NEW");  // the old row 29 is dropped
  EXPECT_EQ(history.Row(0), "NEW");
  EXPECT_EQ(history.Row(29), "H28");
  history.RecordViewedHorse("H28        ");  // a padded name is another row
  EXPECT_EQ(history.Row(29), "H27");
}

TEST(HorseHistoryWindow, ChoosingKeysAndTheDownRule) {
  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  // Recorded in reverse, since the latest name stands first.
  history.RecordViewedHorse("SECOND");
  history.RecordViewedHorse("FIRST");

  history.Open();
  history.KeyDown(Key::kDown);  // row 0 to row 1
  EXPECT_EQ(history.List().Selected(), 1);
  history.KeyDown(Key::kDown);  // row 2 is empty: Down stays
  EXPECT_EQ(history.List().Selected(), 1);
  history.KeyDown(Key::kLeft);  // Left and Right move as Up and Down
  EXPECT_EQ(history.List().Selected(), 0);
  history.KeyDown(Key::kRight);
  EXPECT_EQ(history.List().Selected(), 1);
  // Choosing a row also records it: SECOND moves from row 1 to the top.
  history.KeyPress(chars::kEnter);
  EXPECT_EQ(history.Result(), ListResult::kOk);
  EXPECT_EQ(history.Row(0), "SECOND");
  EXPECT_EQ(history.Row(1), "FIRST");

  // Opening again sets the result back from kOk to kOpen.
  history.Open();
  history.MousePress(5, true);  // an empty row: the window stays open
  EXPECT_EQ(history.Result(), ListResult::kOpen);
  EXPECT_EQ(history.Row(0), "SECOND");
  history.KeyPress(chars::kEscape);
  EXPECT_EQ(history.Result(), ListResult::kCancel);

  HorseHistory single(dialogs);
  single.RecordViewedHorse("ONLY");
  single.Open();
  // With one name, row 1 is a placeholder, yet Down goes there; the same key stayed put above when
  // it was pressed on row 1.
  single.KeyDown(Key::kDown);  // from row 0 Down may reach a placeholder
  EXPECT_EQ(single.List().Selected(), 1);
  // Losing the focus ends the window with a result of its own, distinct from Escape's kCancel.
  single.FocusLost();
  EXPECT_EQ(single.Result(), ListResult::kLeft);
}

}  // namespace
}  // namespace quorrel
