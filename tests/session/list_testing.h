#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/centred_pick_list.h"
#include "session/keys.h"
#include "session/list_window.h"

namespace quorrel::testing {

// One input a list window's table tests send it; made by the makers in
// testing::inputs, so a table mixes key-downs, typed characters and presses.
struct ListInput {
  enum Kind {
    kKeyDown,
    kKeyPress,
    kLeftPress,
    kRightPress,
    kFocusLost,
    kCloseBox,
    kScrolled,
    kTypingPaused
  };
  Kind kind;
  Key key = Key{};
  char typed = 0;
  int row = 0;  // the pressed row, or the top row scrolled to
};

namespace inputs {

inline ListInput Down(Key key) { return {ListInput::kKeyDown, key}; }
inline ListInput Typed(char c) { return {ListInput::kKeyPress, Key{}, c}; }
inline ListInput LeftPress(int row) { return {ListInput::kLeftPress, Key{}, 0, row}; }
inline ListInput RightPress(int row) { return {ListInput::kRightPress, Key{}, 0, row}; }
inline ListInput FocusLost() { return {ListInput::kFocusLost}; }
inline ListInput CloseBox() { return {ListInput::kCloseBox}; }
inline ListInput ScrolledTo(int top_row) { return {ListInput::kScrolled, Key{}, 0, top_row}; }
inline ListInput TypingPaused() { return {ListInput::kTypingPaused}; }

}  // namespace inputs

inline void Send(ListWindow& window, const ListInput& input) {
  switch (input.kind) {
    case ListInput::kKeyDown:
      window.KeyDown(input.key);
      break;
    case ListInput::kKeyPress:
      window.KeyPress(input.typed);
      break;
    case ListInput::kLeftPress:
      window.MousePress(input.row, true);
      break;
    case ListInput::kRightPress:
      window.MousePress(input.row, false);
      break;
    case ListInput::kFocusLost:
      window.FocusLost();
      break;
    case ListInput::kCloseBox:
      window.CloseBox();
      break;
    case ListInput::kScrolled:
      window.Scrolled(input.row);
      break;
    case ListInput::kTypingPaused:
      window.TypingPaused();
      break;
  }
}

// The text a pick list's row shows for index record r.
using RowOfRecord = std::function<std::string(int record)>;

// Whether the 15 rows of a pick list show index records centre + offset - 7
// .. centre + offset + 7.
inline ::testing::AssertionResult ShowsRecordsAround(const CentredPickList& list, int centre,
                                                     int offset, const RowOfRecord& row_of) {
  for (int k = 0; k < CentredPickList::kVisibleRows; ++k) {
    const int record = centre + offset + k - CentredPickList::kMiddleRow;
    if (list.List().Rows()[static_cast<std::size_t>(k)] != row_of(record))
      return ::testing::AssertionFailure() << "row " << k << " is not record " << record;
  }
  return ::testing::AssertionSuccess();
}

// A key pressed in a pick list and the selected row and offset after it.
struct PickListStep {
  Key key;
  int selected;
  int offset;
};

// Presses the keys in turn; after each the list shows what the step says,
// the rows following the offset, and stays open.
inline void RunPickListSteps(CentredPickList& list, int centre,
                             const std::vector<PickListStep>& steps, const RowOfRecord& row_of) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    list.KeyDown(steps[i].key);
    EXPECT_EQ(list.List().Selected(), steps[i].selected) << "step " << i;
    EXPECT_EQ(list.ListOffset(), steps[i].offset) << "step " << i;
    EXPECT_TRUE(ShowsRecordsAround(list, centre, list.ListOffset(), row_of)) << "step " << i;
    EXPECT_EQ(list.Result(), ListResult::kOpen) << "step " << i;
  }
}

// `text` without its trailing blanks.
inline std::string WithoutTrailingBlanks(std::string text) {
  return text.erase(text.find_last_not_of(' ') + 1);
}

}  // namespace quorrel::testing
