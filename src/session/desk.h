#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/list_window.h"

namespace quorrel {

// Everything the main window's behaviour needs from outside itself. The GUI
// implements it with real windows; tests implement it with scripted answers.
//
// What the session does later (the posted Enter, the Shift press, the
// delayed close) it keeps itself and runs in MainSession::RunPending, never
// while one of its handlers runs (a modal window shown from one included);
// the desk only calls RunPending from its event loop when asked to.
class Desk {
 public:
  virtual ~Desk() = default;

  // Shows `window` modally and forwards its events until it closes. The
  // window's kind is told by ListWindow::Accept; its handlers show their own
  // errors through ShowError and raise nothing.
  [[nodiscard]] virtual ListResult ShowModal(ListWindow& window) = 0;
  // A message box with `text` ("TAB", "[HOME]").
  virtual void ShowMessage(const std::string& text) = 0;
  // The general error display: an error that ended a command; the program
  // goes on. It must not raise.
  virtual void ShowError(const std::string& text) = 0;
  // An input box; the answer, or nothing when cancelled.
  virtual std::optional<std::string> AskText(const std::string& caption,
                                             const std::string& prompt) = 0;
  // A question answered Yes or No; true for Yes.
  virtual bool AskYesNo(const std::string& caption, const std::string& question) = 0;
  // An editable choice: an input box offering `choices`, in which any text
  // may be typed; the answer, or nothing when cancelled.
  virtual std::optional<std::string> AskChoice(const std::string& caption,
                                               const std::string& prompt,
                                               const std::vector<std::string>& choices) = 0;
  // A save dialog captioned `caption`, opening in `default_folder` with the
  // file name `default_name` filled in; the chosen path, or nothing when
  // cancelled.
  virtual std::optional<std::string> AskSavePath(const std::string& caption,
                                                 const std::string& default_folder,
                                                 const std::string& default_name) = 0;
  // Calls MainSession::RunPending from the event loop once `milliseconds`
  // have passed (0: as soon as the loop is idle). A call that finds the
  // session busy runs nothing, and the session asks again when its handler
  // has ended. It must not raise.
  virtual void RunPendingAfter(int milliseconds) = 0;
  // Closes the main window now, which saves the history (FormClose).
  virtual void CloseMainWindow() = 0;
  virtual void RunPrinterSetup() = 0;
  // Prints rows (already in printable characters) under `title`.
  virtual void PrintPage(const std::string& title, const std::vector<std::string>& rows) = 0;
  // Hands a document path or a web address to the platform as one argument.
  virtual void OpenDocument(const std::string& path) = 0;
  virtual void OpenAddress(const std::string& address) = 0;
  // Shows or hides the help window with the given caption.
  virtual void ShowHelpWindow(const std::string& caption, bool shown) = 0;
  // The desktop entry `name` that starts the running program (the desk knows
  // the program's path), replacing one of that name. Raises on failure.
  virtual void CreateDesktopShortcut(const std::string& name) = 0;
  // Deletes the desktop entry `name` when there is one. Raises when it is
  // there and cannot be deleted.
  virtual void DeleteDesktopShortcut(const std::string& name) = 0;
};

}  // namespace quorrel
