#include "session/list_window.h"

#include "session/desk.h"
#include "session/error_text.h"

namespace quorrel {

void ListWindow::Guard(const std::function<void()>& handler) {
  if (error_display_ == nullptr) {
    handler();
    return;
  }
  try {
    handler();
  } catch (...) {
    error_display_->ShowError(CurrentErrorText());
  }
}

}  // namespace quorrel
