/*
 * Runs a person pick list against small databases written to a temporary folder, and checks its
 * rows, selection, typed text and result. The TEST_P cases share one fixture and run once for
 * trainers and once for jockeys. Each opens the list with Show on a centre record, then sends keys
 * or mouse presses and compares the rows with the fixture's sorted names, not with text read back
 * from the files. The last test builds a larger database of its own, because it needs records past
 * 16383.
 */
#include "session/person_pick_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/text_helpers.h"
#include "list_testing.h"
#include "platform/io_error.h"
#include "scripted_desk.h"
#include "session/keys.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// Compared as a whole string, so a row for a missing record must show exactly sixteen at signs,
// neither blank nor shorter.
const std::string kNoPerson(16, '@');

// Names that the typed searches aim at, and 150 more that begin with "M".
std::vector<std::string> FixtureNames() {
  std::vector<std::string> names = {"ABERNATHY JOHNNYBOY", "BAKER ANN",  "BAKER BOB", "BALL CARL",
                                    "SMITH JOHN",          "SMYTHE ANN", "ZANE ZOE"};
  // Runs from "MAB" (n = 1) to "MFU" (n = 150: 150 / 26 = 5 gives F, 150 % 26 = 20 gives U), with
  // no duplicates. With the seven others that makes 157 records, enough for the rows 63 either
  // side of centre 80 to hold real names.
  for (int n = 1; n <= 150; ++n) {
    names.push_back({'M', static_cast<char>('A' + n / 26 % 26), static_cast<char>('A' + n % 26)});
  }
  std::sort(names.begin(), names.end());  // the order of the index
  return names;
}

enum class Kind { kTrainer, kJockey };
// GoogleTest finds this overload through the namespace of Kind and uses it to print the parameter
// in its messages.
void PrintTo(Kind kind, std::ostream* out) {
  *out << (kind == Kind::kTrainer ? "trainers" : "jockeys");
}

// The same people stored as trainers and as jockeys; index record r holds
// names[r - 1], whose number is 1000 + r.
class PersonPickListTest : public ::testing::TestWithParam<Kind> {
 protected:
  PersonPickListTest()
      : names_(FixtureNames()),
        list_(Trainers() ? PersonKind::kTrainer : PersonKind::kJockey, dialogs_) {
    DatabaseWriter writer;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const auto number = static_cast<uint16_t>(1001 + i);
      writer.AddTrainer({number, names_[i]});
      writer.AddJockey({number, names_[i]});
    }
    // The files must be on disk before the two opens below. Both kinds are opened for each test,
    // and Persons() picks the one that the parameter asks for.
    writer.Write(folder_.Path());
    trainers_.OpenTrainerFiles(folder_.Path());
    jockeys_.OpenJockeyFiles(folder_.Path());
  }

  static bool Trainers() { return GetParam() == Kind::kTrainer; }
  const PersonFile& Persons() const {
    // The cast gives both branches the common base type; without it the two unrelated operands
    // would not compile. The result is a reference to the member, not a copy.
    return Trainers() ? static_cast<const PersonFile&>(trainers_) : jockeys_;
  }
  int Count() const { return static_cast<int>(names_.size()); }
  // A name that is not in the fixture gives Count() + 1, for which RowOf returns the at signs.
  int RecordOf(const std::string& name) const {
    return static_cast<int>(std::find(names_.begin(), names_.end(), name) - names_.begin()) + 1;
  }
  // The text a row shows for index record r.
  std::string RowOf(int r) const {
    // Accepts any r, since rows near either end of the index ask for records such as -6 or Count()
    // + 1.
    return r >= 1 && r <= Count() ? names_[static_cast<std::size_t>(r - 1)] : kNoPerson;
  }
  // The number stored with the name that `text` shows.
  int NumberShown(const std::string& text) const {
    // Names are unique, so the first match is the right one. At signs or an unknown text give -1,
    // which equals no stored number.
    for (int r = 1; r <= Count(); ++r) {
      if (RowOf(r) == text) return 1000 + r;
    }
    return -1;
  }
  // k counts from the top of the visible rows, 0 to 14, and is not checked; row 7 is the middle.
  const std::string& Row(int k) const { return list_.List().Rows()[static_cast<std::size_t>(k)]; }

  ::testing::AssertionResult ShowsRecordsAround(int centre, int offset) const {
    return testing::ShowsRecordsAround(list_, centre, offset, [this](int r) { return RowOf(r); });
  }

  void Type(const std::string& text) {
    for (char c : text) list_.KeyPress(c);
  }

  // Declaration order matters: folder_ is destroyed after the file objects opened from it, and
  // dialogs_ exists before list_ is constructed with it.
  TempFolder folder_;
  std::vector<std::string> names_;
  TrainerFile trainers_;
  JockeyFile jockeys_;
  testing::RecordingDialogs dialogs_;
  PersonPickList list_;
};

// GoogleTest appends this to the test names, so it must be unique for each parameter and use only
// characters allowed there.
std::string KindName(const ::testing::TestParamInfo<Kind>& kind) {
  return kind.param == Kind::kTrainer ? "Trainers" : "Jockeys";
}
INSTANTIATE_TEST_SUITE_P(BothKinds, PersonPickListTest,
                         ::testing::Values(Kind::kTrainer, Kind::kJockey), KindName);

TEST_P(PersonPickListTest, OpensOnTheCentreWithAnEmptySearchText) {
  list_.Show(Persons(), 80);
  EXPECT_EQ(list_.Caption(), Trainers() ? "NoSuchTRAINER" : "NoSuchJockey");
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  EXPECT_EQ(list_.List().Selected(), 7);
  EXPECT_EQ(list_.ListOffset(), 0);
  EXPECT_EQ(list_.SearchKey(), "");
  EXPECT_TRUE(ShowsRecordsAround(80, 0));
  EXPECT_EQ(list_.ChosenNumber(), 1080);
}

TEST_P(PersonPickListTest, RecordsOutsideTheIndexShowAtSigns) {
  list_.Show(Persons(), 1);
  // With record 1 in middle row 7, row k stands for record k - 6, so rows 0 to 6 ask for records
  // -6 to 0.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Row(k), kNoPerson) << k;
  EXPECT_EQ(Row(7), "ABERNATHY JOHNNYBOY");  // the whole name, past 16 characters
  // A current person that maps to no record: the middle row too.
  list_.Show(Persons(), 0);
  EXPECT_EQ(list_.ChosenText(), kNoPerson);
  EXPECT_TRUE(ShowsRecordsAround(0, 0));
  list_.Show(Persons(), Count());
  EXPECT_TRUE(ShowsRecordsAround(Count(), 0));
  EXPECT_EQ(Row(8), kNoPerson);
}

TEST_P(PersonPickListTest, ScrollingKeysScrollFromTheEdgeRowsUpToTheLimits) {
  const int centre = 80;
  list_.Show(Persons(), centre);
  // Each step is a key, the selected row expected after it and the list offset expected after it.
  // Up, Down and the page keys first move within the rows and scroll once the selection is on the
  // edge: Page Down on row 14 goes from -56 to -52, then Down to -51. Left and Right move the
  // selection but do not scroll. The offset stops at 56 either way, since 56 + (14 - 7) = 63.
  testing::RunPickListSteps(
      list_, centre,
      {
          {Key::kUp, 6, 0},          {Key::kLeft, 5, 0},       {Key::kRight, 6, 0},
          {Key::kPageUp, 0, 0},      {Key::kLeft, 0, 0},       {Key::kUp, 0, -1},
          {Key::kPageUp, 0, -5},     {Key::kHome, 0, -56},     {Key::kUp, 0, -56},
          {Key::kPageUp, 0, -56},    {Key::kHome, 0, -56},     {Key::kLeft, 0, -56},
          {Key::kDown, 1, -56},      {Key::kHome, 0, -56},     {Key::kEnd, 14, -56},
          {Key::kPageDown, 14, -52}, {Key::kDown, 14, -51},    {Key::kEnd, 14, 56},
          {Key::kDown, 14, 56},      {Key::kPageDown, 14, 56}, {Key::kEnd, 14, 56},
          {Key::kRight, 14, 56},
      },
      [this](int r) { return RowOf(r); });
  EXPECT_EQ(Row(14), RowOf(centre + 63));  // table row +63
  // The steps end on row 14 at offset 56, so the first Home reaches row 0 and the second scrolls
  // to -56.
  list_.KeyDown(Key::kHome);
  list_.KeyDown(Key::kHome);
  EXPECT_EQ(Row(0), RowOf(centre - 63));  // table row -63
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
}

TEST_P(PersonPickListTest, EndTwiceFromTheMiddleReachesTheLastTableRow) {
  list_.Show(Persons(), 80);
  list_.KeyDown(Key::kEnd);
  EXPECT_EQ(list_.List().Selected(), 14);
  EXPECT_EQ(list_.ListOffset(), 0);
  list_.KeyDown(Key::kEnd);
  EXPECT_EQ(list_.List().Selected(), 14);
  EXPECT_EQ(list_.ListOffset(), 56);
  EXPECT_EQ(Row(14), RowOf(80 + 63));
  // Record 143 is within the 157 names, so Enter can accept it; on a row of at signs the list
  // would stay open.
  list_.KeyPress(chars::kEnter);
  EXPECT_EQ(list_.Result(), ListResult::kOk);
  EXPECT_EQ(list_.ChosenText(), RowOf(80 + 63));
  EXPECT_EQ(list_.ChosenNumber(), 1000 + 80 + 63);
}

TEST_P(PersonPickListTest, ScrollingKeysEmptyTheSearchTextAndOthersKeepIt) {
  struct Case {
    Key key;
    const char* search_key;
  };
  const Case cases[] = {
      {Key::kUp, ""},    {Key::kDown, ""}, {Key::kPageUp, ""},      {Key::kPageDown, ""},
      {Key::kHome, ""},  {Key::kEnd, ""},  {Key::kLeft, "Ba"},      {Key::kRight, "Ba"},
      {Key::kTab, "Ba"}, {Key::kF2, "Ba"}, {Key::kBackspace, "Ba"},
  };
  for (const Case& c : cases) {
    // Opening again clears the search text left by the previous case, so each key starts from the
    // same state.
    list_.Show(Persons(), 80);
    Type("Ba");
    ASSERT_EQ(list_.SearchKey(), "Ba");
    // Backspace keeps the text here because this is just the key-down; the character sent through
    // KeyPress is what empties it.
    list_.KeyDown(c.key);
    EXPECT_EQ(list_.SearchKey(), c.search_key) << KeyCode(c.key);
  }
}

TEST_P(PersonPickListTest, ACharacterThatContinuesNoNameIsDroppedAndBackspaceEmptiesAll) {
  list_.Show(Persons(), 80);
  Type("ba");
  EXPECT_EQ(list_.SearchKey(), "ba");  // kept as typed; the search folds the case
  EXPECT_EQ(list_.ListOffset(), 0);
  EXPECT_EQ(list_.TableRow(0).text.substr(0, 2), "BA");
  // A copy, so that the rows before the dropped character can be compared with those after it.
  const std::vector<std::string> rows = list_.List().Rows();
  const int selected = list_.List().Selected();
  list_.KeyPress('x');
  EXPECT_EQ(list_.SearchKey(), "ba");
  EXPECT_EQ(list_.List().Rows(), rows);
  EXPECT_EQ(list_.List().Selected(), selected);
  list_.KeyPress('\t');  // below code 32: nothing
  EXPECT_EQ(list_.SearchKey(), "ba");
  // One Backspace removes the whole text, not its last character, and leaves the rows where the
  // search put them.
  list_.KeyPress(chars::kBackspace);
  EXPECT_EQ(list_.SearchKey(), "");
  EXPECT_EQ(list_.List().Rows(), rows);
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
}

TEST_P(PersonPickListTest, TypingAfterScrollingRecentresOnTheFoundName) {
  list_.Show(Persons(), 80);
  // Scrolls away first, so that the offset of 0 below shows that the search recentred the list.
  list_.KeyDown(Key::kHome);
  list_.KeyDown(Key::kHome);
  ASSERT_EQ(list_.ListOffset(), -56);
  list_.KeyPress('z');
  EXPECT_EQ(list_.SearchKey(), "z");
  EXPECT_EQ(list_.ListOffset(), 0);
  // No other name begins with "Z", so the list's own type-ahead has nowhere to move and the
  // selection stays in the middle.
  EXPECT_EQ(list_.List().Selected(), 7);
  EXPECT_TRUE(ShowsRecordsAround(RecordOf("ZANE ZOE"), 0));
  list_.KeyPress(chars::kEnter);
  EXPECT_EQ(list_.Result(), ListResult::kOk);
  EXPECT_EQ(list_.ChosenText(), "ZANE ZOE");
  EXPECT_EQ(list_.ChosenNumber(), 1000 + RecordOf("ZANE ZOE"));
}

TEST_P(PersonPickListTest, TheListsOwnTypeAheadFollowsTheSearch) {
  // The search centres on one of the two names beginning with "S"; the list
  // then moves on to the next row that begins with the character, the other.
  list_.Show(Persons(), 80);
  list_.KeyDown(Key::kEnd);
  list_.KeyDown(Key::kEnd);
  list_.KeyPress('S');
  EXPECT_EQ(list_.ListOffset(), 0);
  const std::string centre = list_.TableRow(0).text;
  // Either name may be the one the search lands on. They are neighbours, records 155 and 156, so
  // the other is on row 8 or row 6.
  ASSERT_TRUE(centre == RowOf(RecordOf("SMITH JOHN")) || centre == RowOf(RecordOf("SMYTHE ANN")));
  EXPECT_NE(list_.List().Selected(), 7);
  EXPECT_EQ(list_.ChosenText().substr(0, 2), "SM");
  EXPECT_NE(list_.ChosenText(), centre);
  list_.MousePress(-1, true);  // below the rows: the selection stays
  EXPECT_EQ(list_.Result(), ListResult::kOk);
  EXPECT_EQ(list_.ChosenNumber(), NumberShown(list_.ChosenText()));
}

TEST_P(PersonPickListTest, TypingOnLeavesTheSelectionOnTheNameTyped) {
  // From the second character on, the list's own search looks for the whole
  // typed text from the selected row, so it stays on the name found.
  list_.Show(Persons(), 80);
  // "S" alone may leave the selection on SMITH JOHN; "SMY" fits just one name.
  Type("SMY");
  EXPECT_EQ(list_.ChosenText(), "SMYTHE ANN");
  list_.KeyPress(chars::kEnter);
  EXPECT_EQ(list_.ChosenNumber(), NumberShown(list_.ChosenText()));
}

TEST_P(PersonPickListTest, TheSearchTextStopsAtSixteenCharacters) {
  list_.Show(Persons(), 80);
  Type("ABERNATHY JOHNNY");
  ASSERT_EQ(list_.SearchKey(), "ABERNATHY JOHNNY");
  // This "B" would continue ABERNATHY JOHNNYBOY, so it is the length limit that drops it and not a
  // failed search.
  list_.KeyPress('B');
  EXPECT_EQ(list_.SearchKey(), "ABERNATHY JOHNNY");
  EXPECT_EQ(list_.ListOffset(), 0);
  EXPECT_TRUE(ShowsRecordsAround(RecordOf("ABERNATHY JOHNNYBOY"), 0));
}

TEST_P(PersonPickListTest, EscapeAndTheCloseBoxCancel) {
  list_.Show(Persons(), 80);
  list_.KeyPress(chars::kEscape);
  EXPECT_EQ(list_.Result(), ListResult::kCancel);
  list_.Show(Persons(), 80);
  list_.CloseBox();
  EXPECT_EQ(list_.Result(), ListResult::kCancel);
  // The next opening starts afresh.
  list_.Show(Persons(), 80);
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
}

TEST_P(PersonPickListTest, AnAtSignRowChosenKeepsTheListOpen) {
  list_.Show(Persons(), 1);
  // Up from record 1 selects row 6, which stands for record 0.
  list_.KeyDown(Key::kUp);
  ASSERT_EQ(list_.ChosenText(), kNoPerson);
  list_.KeyPress(chars::kEnter);
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  list_.MousePress(0, true);
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  list_.MousePress(8, false);  // the selection stays on row 0
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  // A press with true selects the row and accepts it: row 8 is one below the centre, so record 2
  // and number 1002.
  list_.MousePress(8, true);
  EXPECT_EQ(list_.Result(), ListResult::kOk);
  EXPECT_EQ(list_.ChosenText(), RowOf(2));
  EXPECT_EQ(list_.ChosenNumber(), 1002);
}

TEST_P(PersonPickListTest, AFileErrorWhileTypingGoesToTheErrorDisplay) {
  list_.Show(Persons(), 80);
  const std::string kind = Trainers() ? "trainer" : "jockey";
  // Emptied after Show has succeeded, so the failure comes from the search that the next key
  // starts. Truncating in place also reaches files that are already open.
  for (const char* ending : {".MAP", ".IDX"})
    std::filesystem::resize_file(folder_.Path() + kind + ending, 0);
  EXPECT_NO_THROW(list_.KeyPress('B'));
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_NE(dialogs_.errors[0].find(kind + "."), std::string::npos) << dialogs_.errors[0];
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  list_.KeyPress(chars::kEscape);
  EXPECT_EQ(list_.Result(), ListResult::kCancel);
}

// Jockey names at index records beyond 16383 cannot be found by typing,
// though the list shows them; trainer names there can.
TEST(PersonPickListReach, TypedNamesBeyondTheJockeySearchAreDropped) {
  TempFolder folder;
  DatabaseWriter writer;
  // Fills records 1 to 16383 with names from "JAAB" to "JYGD", all sorting before the "ZZ" names
  // added next, which become records 16384 to 16388.
  for (int n = 1; n <= 16383; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "J%c%c%c", 'A' + n / 676 % 26, 'A' + n / 26 % 26,
                  'A' + n % 26);
    writer.AddJockey({static_cast<uint16_t>(n), name});
    writer.AddTrainer({static_cast<uint16_t>(n), name});
  }
  for (char c = 'A'; c <= 'E'; ++c) {
    writer.AddJockey({0, std::string("ZZ") + c, 2});
    writer.AddTrainer({static_cast<uint16_t>(20000 + c), std::string("ZZ") + c, 2});
  }
  writer.Write(folder.Path());
  JockeyFile jockeys;
  jockeys.OpenJockeyFiles(folder.Path());
  TrainerFile trainers;
  trainers.OpenTrainerFiles(folder.Path());

  testing::RecordingDialogs dialogs;
  PersonPickList jockey_list(PersonKind::kJockey, dialogs);
  jockey_list.Show(jockeys, 16000);
  jockey_list.KeyPress('Z');
  EXPECT_EQ(jockey_list.SearchKey(), "");
  // The dropped character also leaves the list where it was, still centred on record 16000.
  EXPECT_EQ(jockey_list.ListOffset(), 0);
  EXPECT_EQ(jockey_list.TableRow(0).text, TrimTrailingBlanks(jockeys.ReadJockeyEntry(16000).Name));
  // Shown when centred near them, but still not found.
  jockey_list.Show(jockeys, 16385);
  EXPECT_EQ(jockey_list.ChosenText(), "ZZB");
  jockey_list.KeyPress('Z');
  // The search fails again, so the centre stays on ZZB while the selection moves one row down.
  EXPECT_EQ(jockey_list.SearchKey(), "");
  EXPECT_EQ(jockey_list.TableRow(0).text, "ZZB");
  EXPECT_EQ(jockey_list.ChosenText(), "ZZC");  // the list's own type-ahead

  PersonPickList trainer_list(PersonKind::kTrainer, dialogs);
  trainer_list.Show(trainers, 16000);
  trainer_list.KeyPress('Z');
  EXPECT_EQ(trainer_list.SearchKey(), "Z");
  // Five names begin with "ZZ" and any of them may become the centre, so just the beginning is
  // compared.
  EXPECT_EQ(trainer_list.TableRow(0).text.substr(0, 2), "ZZ");
}

}  // namespace
}  // namespace quorrel
