#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/centred_pick_list.h"
#include "session/list_window.h"

namespace quorrel::testing {

// The inputs a list window's table tests send it.
enum ListInput { kKeyDown, kKeyPress, kLeftPress, kRightPress, kFocusLost, kCloseBox };

// Sends one input: a key-down or a typed character of code `value`, or a
// left or right press on row `value`, or the focus leaving, or the close box.
inline void Send(ListWindow& window, ListInput input, int value) {
  switch (input) {
    case kKeyDown:
      window.KeyDown(value);
      break;
    case kKeyPress:
      window.KeyPress(static_cast<char>(value));
      break;
    case kLeftPress:
      window.MousePress(value, true);
      break;
    case kRightPress:
      window.MousePress(value, false);
      break;
    case kFocusLost:
      window.FocusLost();
      break;
    case kCloseBox:
      window.CloseBox();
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
  int key;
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
