#pragma once

#include <optional>
#include <string>

#include "session/list_window.h"

namespace quorrel {

// The web link chooser: three pages opened in the platform's browser. The
// window is made once; its selection stays from one showing to the next, and
// at the first showing no row is selected.
class WebLinks : public ListWindow {
 public:
  static constexpr int kVisibleRows = 3;
  // After the updates page is opened the program ends this much later.
  static constexpr int kCloseDelayMilliseconds = 3000;

  static constexpr const char* kCaption = "WebLinkForm";

  explicit WebLinks(Dialogs& dialogs);

  std::string Caption() const override { return kCaption; }
  WindowKind Kind() const override { return WindowKind::kWebLinks; }

  // The address of the selected row; nothing when no row is selected.
  [[nodiscard]] std::optional<std::string> ChosenAddress() const;
  // Whether the selected row is the updates page, after which the caller
  // closes the main window kCloseDelayMilliseconds later.
  bool ClosesProgram() const { return list_.Selected() == 0; }

 private:
  // Leaving the list cancels.
  void OnFocusLost() override { Close(ListResult::kCancel); }
};

}  // namespace quorrel
