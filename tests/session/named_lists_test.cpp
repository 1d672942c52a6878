/*
 * Works the save, load and clear buttons of a horse history against real files in a temporary
 * folder, while a scripted desk supplies the answers and records what the user is told. Save and
 * Load queue a name, reopen the window and click, since each button closes it. The tests then
 * compare the rows, the result, the bytes on disk and the desk's records. Answers must be queued
 * before the click that asks for them; a question without one counts as No, and a name prompt as
 * cancelled.
 */
#include "session/named_lists.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scripted_desk.h"
#include "session/horse_history.h"
#include "support/failing_system_call.h"
#include "support/fixture_database.h"
#include "support/kill_while_saving.h"

namespace quorrel {
namespace {

using testing::ReadBytes;
using testing::ScriptedDesk;
using testing::TempFolder;
using testing::WriteBytes;

const std::string& kEmpty = HorseHistory::kPlaceholder;

// Takes the bytes unchanged, so that line ends and zero bytes count in a comparison.
std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Both ends are included: Lines(1, 2) gives "HORSE 1\r\nHORSE 2\r\n".
std::string Lines(int from, int to) {
  std::string text;
  for (int k = from; k <= to; ++k) text += "HORSE " + std::to_string(k) + "\r\n";
  return text;
}

// A history of two horses whose buttons keep their lists in a temporary
// resources folder, the window open as the name entry opens it.
class NamedListsTest : public ::testing::Test {
 protected:
  NamedListsTest() {
    // Naming the folder creates nothing on disk; the test of refused names relies on that.
    history_.KeepListsIn(Resources());
    // The horse viewed last goes on top, so recording SECOND before FIRST puts FIRST in row 0 and
    // SECOND in row 1.
    history_.RecordViewedHorse("SECOND");
    history_.RecordViewedHorse("FIRST");
    history_.Open();
  }
  std::string Resources() const { return folder_.Path() + "Resources"; }
  std::string ListFile(const std::string& name) const {
    return Resources() + "/Lists/" + name + ".Lst";
  }
  void Save(const std::string& name) {
    desk_.text_answers.push_back(name);
    history_.Open();
    history_.SaveButtonClick();
  }
  // The list to load is chosen by its name, taken from the same queue as the name typed for a
  // save.
  void Load(const std::string& name) {
    desk_.text_answers.push_back(name);
    history_.Open();
    history_.LoadButtonClick();
  }
  // Writes past the history, so a list can have a shape that saving does not give it, such as 3 or
  // 40 lines. The folders are made here because no save may have run yet.
  void WriteList(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(Resources() + "/Lists");
    WriteBytes(ListFile(name), std::vector<uint8_t>(text.begin(), text.end()));
  }

  // history_ is built from desk_ and so must be declared after it; destruction in reverse order
  // then ends the history before the desk and the folder.
  TempFolder folder_;
  ScriptedDesk desk_;
  HorseHistory history_{desk_};
};

TEST(ListNames, TheRuleKeepsEveryNameInsideTheListsFolder) {
  // The length limit lies between 31 and 32 characters. A dot is refused at the start but allowed
  // at the end, and "a/b" and ".hidden" each test alone one of the two faults that "../x"
  // combines.
  const std::pair<std::string, bool> cases[] = {
      {"", false},
      {std::string(32, 'a'), false},
      {std::string(31, 'a'), true},
      {"../x", false},
      {"a/b", false},
      {".hidden", false},
      {"..", false},
      {"a\\b", false},
      {"tab\there", false},
      {"Stable 2-yo_list.v2", true},
      {"x.", true},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(IsValidListName(name), valid) << name;
}

TEST_F(NamedListsTest, SavedInTheHistoryFormatAndEveryButtonClosesWithLeft) {
  Save("stable");
  EXPECT_EQ(history_.Result(), ListResult::kLeft);
  std::string expected = "FIRST\r\nSECOND\r\n";
  // Two horses and 28 placeholders make the 30 lines of a full history.
  for (int k = 2; k < 30; ++k) expected += kEmpty + "\r\n";
  EXPECT_EQ(FileText(ListFile("stable")), expected);
  EXPECT_EQ(desk_.messages, (std::vector<std::string>{"SAVE name: "}));
  EXPECT_TRUE(desk_.questions.empty());  // a new list replaces nothing
  EXPECT_TRUE(desk_.errors.empty());

  history_.Open();
  history_.SaveButtonClick();  // cancelled: nothing written, closed all the same
  EXPECT_EQ(history_.Result(), ListResult::kLeft);
  EXPECT_EQ(SavedListNames(Resources()), (std::vector<std::string>{"stable"}));
}

TEST_F(NamedListsTest, RefusedNamesAreToldTheRuleAndWriteNothing) {
  for (const std::string& name : {std::string(), std::string(32, 'a'), std::string("../x"),
                                  std::string("a/b"), std::string(".hidden")}) {
    // The messages of a save are compared as a whole, so those of the previous name must go first.
    desk_.messages.clear();
    Save(name);
    EXPECT_EQ(desk_.messages, (std::vector<std::string>{"SAVE name: ", kListNameRule})) << name;
    EXPECT_EQ(history_.Result(), ListResult::kLeft) << name;
    Load(name);
    EXPECT_EQ(desk_.messages.back(), kListNameRule) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(Resources()));  // not even the folders
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "x.Lst"));
  EXPECT_EQ(history_.Row(0), "FIRST");
}

TEST_F(NamedListsTest, AnExistingListIsReplacedOnlyAfterTheQuestion) {
  Save("mine");
  const std::string first = FileText(ListFile("mine"));
  history_.RecordViewedHorse("THIRD");
  desk_.yes_no_answers = {false};
  Save("mine");
  // A single question after two saves shows that the first one, which replaced nothing, did not
  // ask.
  EXPECT_EQ(desk_.questions, (std::vector<std::string>{"Replace the list \"mine\"?"}));
  EXPECT_EQ(FileText(ListFile("mine")), first);
  desk_.yes_no_answers = {true};
  Save("mine");
  EXPECT_EQ(FileText(ListFile("mine")).substr(0, 7), "THIRD\r\n");
  // One entry in the folder means that replacing the list left no second file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Resources() + "/Lists"), {}), 1);
}

TEST_F(NamedListsTest, ClearAsksAndLoadBringsASavedListBack) {
  Save("stable");
  history_.Open();
  history_.ClearButtonClick();  // answered No
  EXPECT_EQ(history_.Row(0), "FIRST");
  EXPECT_EQ(history_.Result(), ListResult::kLeft);
  desk_.yes_no_answers = {true};
  history_.Open();
  history_.ClearButtonClick();
  EXPECT_EQ(desk_.questions.back(), "Clear all 30 rows of the history?");
  for (int k = 0; k < 30; ++k) EXPECT_EQ(history_.Row(k), kEmpty) << k;
  EXPECT_EQ(history_.Result(), ListResult::kLeft);

  // Written after "stable" but expected before it, so the choices come in order of name, not of
  // creation.
  WriteList("another", "X\r\n");
  Load("stable");
  EXPECT_EQ(desk_.choices_offered.back(), (std::vector<std::string>{"another", "stable"}));
  EXPECT_EQ(desk_.messages.back(), "LOAD name");
  EXPECT_EQ(history_.Row(0), "FIRST");
  EXPECT_EQ(history_.Row(1), "SECOND");
  EXPECT_EQ(history_.Row(2), kEmpty);
  EXPECT_EQ(history_.List().Selected(), 0);
  EXPECT_EQ(history_.Result(), ListResult::kLeft);
}

TEST_F(NamedListsTest, ListsOf3And40LinesLoadAsTheHistoryFileDoes) {
  WriteList("short", Lines(1, 3));
  WriteList("long", Lines(1, 40) + std::string(40, 'L'));
  // The long list goes first to fill rows 3 to 29 with "HORSE 4" to "HORSE 30"; the short one must
  // then overwrite them.
  Load("long");
  EXPECT_EQ(history_.Row(0), "HORSE 1");
  EXPECT_EQ(history_.Row(29), "HORSE 30");
  Load("short");  // the rows past its last line hold the placeholder
  EXPECT_EQ(history_.Row(0), "HORSE 1");
  EXPECT_EQ(history_.Row(2), "HORSE 3");
  EXPECT_EQ(history_.Row(3), kEmpty);
  EXPECT_EQ(history_.Row(29), kEmpty);
}

TEST_F(NamedListsTest, AHugeListIsReadOnlyAsFarAsTheHistoryFileIs) {
  WriteList("huge", Lines(1, 2));
  testing::TruncateFile(ListFile("huge"), std::size_t{20} << 30);  // sparse: no disk
  Load("huge");
  EXPECT_EQ(history_.Row(0), "HORSE 1");
  EXPECT_EQ(history_.Row(1), "HORSE 2");
  // The zeros after the second line contain no line end, so they form one long line, of which the
  // row keeps 31 characters. Reading stops within that line, which leaves the placeholder in row
  // 3.
  EXPECT_EQ(history_.Row(2), std::string(31, '\0'));
  EXPECT_EQ(history_.Row(3), kEmpty);
  EXPECT_EQ(desk_.messages, std::vector<std::string>{"LOAD name"});  // asked, nothing told
  EXPECT_TRUE(desk_.errors.empty());
}

TEST_F(NamedListsTest, AnUnknownOrUnreadableListIsAMessageAndTheRowsStay) {
  Load("nowhere");
  EXPECT_EQ(desk_.messages.back(), "There is no list \"nowhere\".");
  std::filesystem::create_directories(ListFile("folder"));  // a folder in place of the file
  Load("folder");
  // rfind from position 0 tests only how the message starts; the reason after the colon is left
  // open.
  EXPECT_EQ(desk_.messages.back().rfind("The list \"folder\" cannot be read: ", 0), 0u);
  EXPECT_EQ(history_.Row(0), "FIRST");
  EXPECT_EQ(history_.Row(1), "SECOND");
  EXPECT_EQ(history_.Result(), ListResult::kLeft);
  EXPECT_TRUE(SavedListNames(Resources()).empty());  // a folder is no list
  EXPECT_TRUE(desk_.errors.empty());
}

TEST_F(NamedListsTest, AListThatCannotBeWrittenIsAnErrorAndTheWindowStillCloses) {
  // A folder occupies the list's path, so no file can take its place even after a Yes.
  std::filesystem::create_directories(ListFile("taken"));
  desk_.yes_no_answers = {true};
  Save("taken");
  // Must stop the test on failure, because the next line reads errors[0].
  ASSERT_EQ(desk_.errors.size(), 1u);
  EXPECT_NE(desk_.errors[0].find("taken.Lst"), std::string::npos);
  EXPECT_EQ(history_.Result(), ListResult::kLeft);
}

// A named list survives a kill in the middle of its replacement and a full
// disk as History.Lst does: it is the old list or the new one, whole.
TEST_F(NamedListsTest, AKilledSaveLeavesTheOldListOrTheNewOneWhole) {
  history_.RecordViewedHorse("EVEN");
  history_.RecordViewedHorse("ODD");
  Save("stable");
  const std::string odd_first = FileText(ListFile("stable"));
  ASSERT_EQ(odd_first.rfind("ODD\r\nEVEN\r\n", 0), 0u);
  // The first two lines take 5 + 6 = 11 characters, so swapping them and keeping the rest gives
  // the other version. Viewing EVEN or ODD again moves it to the top without adding a row, which
  // is why only these two texts can occur.
  const std::string versions[2] = {"EVEN\r\nODD\r\n" + odd_first.substr(11), odd_first};
  const testing::KillOutcome outcome = testing::KillWhileSaving(
      ListFile("stable"), versions,
      [this](int k) {
        history_.RecordViewedHorse(k % 2 == 0 ? "EVEN" : "ODD");
        desk_.yes_no_answers.push_back(true);  // replace the list
        Save("stable");
      },
      300);
  EXPECT_EQ(outcome.failure, "");
  // Unless at least one save was cut short, whole files would prove nothing about a kill.
  EXPECT_GT(outcome.cut_short, 0);
}

TEST_F(NamedListsTest, AFullDiskKeepsTheOldListAndSaysSo) {
  Save("stable");
  const std::string old_list = FileText(ListFile("stable"));
  history_.RecordViewedHorse("THIRD");
  // The lambda runs in a child, whose changes to desk_ do not reach this process. It therefore
  // checks the error itself and returns the verdict, while the file on disk can be compared from
  // here afterwards.
  const testing::ChildOutcome outcome =
      testing::RunWithFailingSystemCall({SYS_write, ENOSPC, 60}, [this] {
        desk_.yes_no_answers.push_back(true);
        Save("stable");
        return desk_.errors.size() == 1 &&
               desk_.errors[0].find(std::strerror(ENOSPC)) != std::string::npos;
      });
  // Has to come before the check for kPassed, which would otherwise fail where the filter cannot
  // be installed.
  if (outcome == testing::ChildOutcome::kUnsupported) GTEST_SKIP() << "no seccomp filters here";
  EXPECT_EQ(outcome, testing::ChildOutcome::kPassed);
  EXPECT_EQ(FileText(ListFile("stable")), old_list);
}

}  // namespace
}  // namespace quorrel
