#pragma once

#include <string>

#include "session/list_window.h"

namespace quorrel {

// The windows around the main window's behaviour: the modal list windows,
// the help window, the timer of the pending actions and the main window's
// close.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Shows `window` modally, in the dialog of its WindowKind, and forwards its
  // events until it closes. Its handlers show their own errors and raise
  // nothing.
  [[nodiscard]] virtual ListResult ShowModal(ListWindow& window) = 0;
  // Shows or hides the help window with the given caption.
  virtual void ShowHelpWindow(const std::string& caption, bool shown) = 0;
  // Calls MainSession::RunPending from the event loop once `milliseconds`
  // have passed (0: as soon as the loop is idle). A call that finds the
  // session busy runs nothing, and the session asks again when its handler
  // has ended. It must not raise.
  virtual void RunPendingAfter(int milliseconds) = 0;
  // Closes the main window now, which saves the history (FormClose).
  virtual void CloseMainWindow() = 0;
};

}  // namespace quorrel
