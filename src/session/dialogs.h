#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorrel {

// Message boxes and questions: what the main window's behaviour and every
// list window ask of the person at the screen.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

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
  // After a close that could not keep what the window holds: whether to close
  // anyway, answered "Close" or "Keep open"; true for Close. Keep open is the
  // default, so a stray Enter loses nothing.
  virtual bool AskCloseWithoutSaving(const std::string& question) = 0;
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
};

}  // namespace quorrel
