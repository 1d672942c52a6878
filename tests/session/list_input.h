#pragma once

#include "session/list_window.h"

namespace quorrel::testing {

// The inputs a list window's table tests send it.
enum ListInput { kKeyDown, kKeyPress, kLeftPress, kRightPress, kFocusLost, kCloseBox };

// Sends one input: a key-down or a typed character of code `value`, or a
// left or right press on row `value`, or the focus leaving, or the close box.
inline void Send(ListWindow& window, ListInput input, int value) {
  switch (input) {
    case kKeyDown: window.KeyDown(value); break;
    case kKeyPress: window.KeyPress(static_cast<char>(value)); break;
    case kLeftPress: window.MousePress(value, true); break;
    case kRightPress: window.MousePress(value, false); break;
    case kFocusLost: window.FocusLost(); break;
    case kCloseBox: window.CloseBox(); break;
  }
}

}  // namespace quorrel::testing
