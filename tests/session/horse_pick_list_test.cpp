#include "session/horse_pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_helpers.h"
#include "list_testing.h"
#include "session/keys.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"

namespace quorrel {
namespace {

using testing::TempFolder;

constexpr int kHorses = 300;  // the last ten in section 2
const std::string kNoHorse(31, '\x7F');

// Horse n's name; names of one length sort as their numbers do, so horse n
// stands at index record n.
std::string NameOf(int n) {
  return {'H', static_cast<char>('A' + n / 676 % 26), static_cast<char>('A' + n / 26 % 26),
          static_cast<char>('A' + n % 26)};
}

// The text a row shows for index record n.
std::string RowOf(int n) { return n >= 1 && n <= kHorses ? FitWidth(NameOf(n), 24) : kNoHorse; }

class HorsePickListTest : public ::testing::Test {
 protected:
  HorsePickListTest() {
    DatabaseWriter writer;
    for (int n = 1; n <= kHorses; ++n) {
      WriterHorse horse{n, NameOf(n)};
      horse.section = n > kHorses - 10 ? 2 : 1;
      writer.AddHorse(horse);
    }
    writer.Write(folder_.Path());
    horses_.OpenHorseFiles(folder_.Path());
  }

  ::testing::AssertionResult ShowsRecordsAround(int centre, int offset) const {
    return testing::ShowsRecordsAround(list_, centre, offset, RowOf);
  }
  void Run(int centre, const std::vector<testing::PickListStep>& steps) {
    testing::RunPickListSteps(list_, centre, steps, RowOf);
  }

  TempFolder folder_;
  HorseFile horses_;
  testing::RecordingDialogs dialogs_;
  HorsePickList list_{dialogs_};
};

TEST_F(HorsePickListTest, OpensOnTheCentreInTheMiddleRow) {
  list_.ShowHorsePickList(horses_, 150);
  EXPECT_EQ(list_.Caption(), "NoSuchHORSE");
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  EXPECT_EQ(list_.List().Selected(), 7);
  EXPECT_EQ(list_.ListOffset(), 0);
  EXPECT_TRUE(ShowsRecordsAround(150, 0));
}

TEST_F(HorsePickListTest, RecordsOutsideTheIndexShowAsFillerRows) {
  list_.ShowHorsePickList(horses_, 1);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(list_.List().Rows()[static_cast<std::size_t>(k)], kNoHorse) << k;
  EXPECT_EQ(list_.List().Rows()[7], FitWidth(NameOf(1), 24));
  EXPECT_TRUE(ShowsRecordsAround(1, 0));
  // The last records come from section 2; past them, filler again.
  list_.ShowHorsePickList(horses_, kHorses - 1);
  EXPECT_TRUE(ShowsRecordsAround(kHorses - 1, 0));
  EXPECT_EQ(list_.List().Rows()[9], kNoHorse);
  EXPECT_EQ(list_.TableRow(127), kNoHorse);
  EXPECT_EQ(list_.TableRow(-127), RowOf(kHorses - 128));
}

TEST_F(HorsePickListTest, UpwardKeysScrollOnlyFromTheTopRowAndStopAtTheLimit) {
  list_.ShowHorsePickList(horses_, 150);
  Run(150, {
               {Key::kUp, 6, 0},       // away from the edge: the list moves
               {Key::kHome, 0, 0},     // to the top row first
               {Key::kLeft, 0, 0},     // Left at the top does not scroll
               {Key::kUp, 0, -1},      // then the contents move under it
               {Key::kPageUp, 0, -5},  // four rows a press
               {Key::kHome, 0, -120},  // as far as the limit
               {Key::kUp, 0, -120},    // nothing further
               {Key::kPageUp, 0, -120},
               {Key::kHome, 0, -120},
               {Key::kLeft, 0, -120},   // Left moves as Up, without scrolling
               {Key::kRight, 1, -120},  // Right as Down
               {Key::kDown, 2, -120},   // down from the top: the list moves
           });
  EXPECT_EQ(list_.List().Rows()[0], RowOf(150 - 127));  // table row -127
}

TEST_F(HorsePickListTest, EndTwiceFromTheMiddleReachesTheLastTableRow) {
  list_.ShowHorsePickList(horses_, 150);
  Run(150, {{Key::kEnd, 14, 0},
            {Key::kEnd, 14, 120},
            {Key::kEnd, 14, 120},
            {Key::kDown, 14, 120},
            {Key::kPageDown, 14, 120},
            {Key::kLeft, 13, 120}});
  EXPECT_EQ(list_.List().Rows()[14], RowOf(150 + 127));  // table row +127
  // Page Up away from the top goes to the top row first, then scrolls.
  Run(150, {{Key::kPageUp, 0, 120}, {Key::kPageUp, 0, 116}});
}

TEST_F(HorsePickListTest, PageDownAtTheBottomScrollsFourRowsAPressUpToTheLimit) {
  list_.ShowHorsePickList(horses_, 150);
  Run(150, {{Key::kPageDown, 14, 0}, {Key::kDown, 14, 1}, {Key::kDown, 14, 2}});
  for (int offset = 6; offset <= 118; offset += 4) {
    list_.KeyDown(Key::kPageDown);
    ASSERT_EQ(list_.ListOffset(), offset);
  }
  Run(150, {{Key::kPageDown, 14, 120}, {Key::kPageDown, 14, 120}});
}

TEST_F(HorsePickListTest, EnterOrAClickChoosesTheSelectedName) {
  list_.ShowHorsePickList(horses_, 150);
  list_.KeyPress(chars::kEnter);
  EXPECT_EQ(list_.Result(), ListResult::kOk);
  EXPECT_EQ(list_.ChosenText(), FitWidth(NameOf(150), 24));
  EXPECT_EQ(list_.ChosenText().size(), 24u);

  // A left press selects the row under the pointer first.
  list_.ShowHorsePickList(horses_, 150);
  list_.KeyDown(Key::kHome);
  list_.KeyDown(Key::kHome);
  list_.MousePress(3, true);
  EXPECT_EQ(list_.Result(), ListResult::kOk);
  EXPECT_EQ(list_.ChosenText(), RowOf(150 - 120 + 3 - 7));

  // Any other button chooses the row that was selected.
  list_.ShowHorsePickList(horses_, 150);
  list_.KeyDown(Key::kDown);
  list_.MousePress(2, false);
  EXPECT_EQ(list_.Result(), ListResult::kOk);
  EXPECT_EQ(list_.ChosenText(), RowOf(151));
}

TEST_F(HorsePickListTest, EscapeAndTheCloseBoxCancel) {
  list_.ShowHorsePickList(horses_, 150);
  list_.KeyPress('H');  // the list's own type-ahead; the window stays open
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  EXPECT_EQ(list_.List().Selected(), 8);
  list_.KeyPress(chars::kEscape);
  EXPECT_EQ(list_.Result(), ListResult::kCancel);

  list_.ShowHorsePickList(horses_, 150);
  list_.CloseBox();
  EXPECT_EQ(list_.Result(), ListResult::kCancel);
}

TEST_F(HorsePickListTest, AFillerRowChosenKeepsTheListOpen) {
  list_.ShowHorsePickList(horses_, 1);
  list_.KeyDown(Key::kUp);
  ASSERT_EQ(list_.ChosenText(), kNoHorse);
  list_.KeyPress(chars::kEnter);
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  list_.MousePress(2, true);
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  EXPECT_EQ(list_.List().Selected(), 2);
  list_.MousePress(9, false);  // the selection stays on the filler row
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  list_.MousePress(9, true);
  EXPECT_EQ(list_.Result(), ListResult::kOk);
  EXPECT_EQ(list_.ChosenText(), RowOf(3));
}

TEST_F(HorsePickListTest, EachOpeningStartsAfresh) {
  list_.ShowHorsePickList(horses_, 150);
  list_.KeyDown(Key::kEnd);
  list_.KeyDown(Key::kEnd);
  list_.KeyPress(chars::kEscape);
  list_.ShowHorsePickList(horses_, 40);
  EXPECT_EQ(list_.Result(), ListResult::kOpen);
  EXPECT_EQ(list_.ListOffset(), 0);
  EXPECT_EQ(list_.List().Selected(), 7);
  EXPECT_TRUE(ShowsRecordsAround(40, 0));
}

TEST_F(HorsePickListTest, AScrollOfItsFifteenRowsChangesNothing) {
  list_.ShowHorsePickList(horses_, 150);
  const unsigned revision = list_.List().Revision();
  for (const int top : {3, -1, 14}) list_.Scrolled(top);
  EXPECT_EQ(list_.List().TopRow(), 0);
  EXPECT_EQ(list_.List().Revision(), revision);
  EXPECT_EQ(list_.ListOffset(), 0);
  EXPECT_EQ(list_.List().Selected(), 7);
}

}  // namespace
}  // namespace quorrel
