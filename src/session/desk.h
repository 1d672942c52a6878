#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/list_window.h"

namespace quorrel {

// Everything the main window's behaviour needs from outside itself. The GUI
// implements it with real windows; tests implement it with scripted answers.
class Desk {
 public:
  virtual ~Desk() = default;

  // Shows `window` modally and forwards its events until it closes.
  [[nodiscard]] virtual ListResult ShowModal(ListWindow& window) = 0;
  // A message box with `text` ("TAB", "[HOME]").
  virtual void ShowMessage(const std::string& text) = 0;
  // The general error display: an error that ended a command; the program goes on.
  virtual void ShowError(const std::string& text) = 0;
  // An input box; the answer, or nothing when cancelled.
  virtual std::optional<std::string> AskText(const std::string& caption,
                                             const std::string& prompt) = 0;
  // Posts an Enter key press to the focused control, to arrive after the
  // current handler has returned.
  virtual void PostSimulatedEnter() = 0;
  virtual void RunPrinterSetup() = 0;
  // Prints rows (already in printable characters) under `title`.
  virtual void PrintPage(const std::string& title, const std::vector<std::string>& rows) = 0;
  // Hands a document path or a web address to the platform as one argument.
  virtual void OpenDocument(const std::string& path) = 0;
  virtual void OpenAddress(const std::string& address) = 0;
  // Shows or hides the help window with the given caption.
  virtual void ShowHelpWindow(const std::string& caption, bool shown) = 0;
  // Closes the main window (which saves the history) after `milliseconds`,
  // staying responsive meanwhile; 0 closes it at once.
  virtual void CloseMainWindowAfter(int milliseconds) = 0;

  // The desktop entry `name` that starts the running program (the desk knows
  // the program's path), replacing one of that name. Raises on failure.
  virtual void CreateDesktopShortcut(const std::string& name) = 0;
  // Deletes the desktop entry `name` when there is one. Raises when it is
  // there and cannot be deleted.
  virtual void DeleteDesktopShortcut(const std::string& name) = 0;
  // Posts a press and release of Shift to the focused control, as the
  // posted Enter arrives.
  virtual void PostShiftPress() = 0;
};

}  // namespace quorrel
