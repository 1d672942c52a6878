/*
 * Runs a window's handlers and reports what they throw.
 */
#include "session/list_window.h"

#include "session/dialogs.h"
#include "session/error_text.h"

namespace quorrel {

void ListWindow::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    // The text comes from the exception in flight, so ask inside the catch.
    dialogs_.ShowError(CurrentErrorText());
  }
}

}  // namespace quorrel
