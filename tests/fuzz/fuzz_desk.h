#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input_script.h"
#include "session/desk.h"
#include "session/pending_actions.h"

namespace quorrel::fuzz {

// Ends the run as a finding: `what` on standard error, then abort.
[[noreturn]] void Finding(const std::string& what);

// The desk of the session fuzz target. A modal list window takes its events
// from the script, at most kEventsPerWindow of them, and is then closed with
// its close box; windows opened from inside one go no deeper than
// kDeepestModal. The session's pending actions run when the target lets them,
// once no handler runs, at the time of the desk's clock.
class FuzzDesk : public Desk {
 public:
  static constexpr int kEventsPerWindow = 24;
  static constexpr int kDeepestModal = 3;

  FuzzDesk(InputScript& script, bool shortcuts_fail)
      : script_(script), shortcuts_fail_(shortcuts_fail) {}

  ListResult ShowModal(ListWindow& window) override;
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string& text) override;
  std::optional<std::string> AskText(const std::string& caption,
                                     const std::string& prompt) override;
  bool AskYesNo(const std::string& caption, const std::string& question) override;
  bool AskCloseWithoutSaving(const std::string& question) override;
  std::optional<std::string> AskChoice(const std::string& caption, const std::string& prompt,
                                       const std::vector<std::string>& choices) override;
  std::optional<std::string> AskSavePath(const std::string& caption,
                                         const std::string& default_folder,
                                         const std::string& default_name) override;
  void RunPendingAfter(int) override {}
  void CloseMainWindow() override { close_asked = true; }
  void RunPrinterSetup(const std::string&) override {}
  Printers AvailablePrinters() override;
  std::string PrintOnChosenPrinter(const std::string&,
                                   const std::vector<std::string>& rows) override {
    return Print(rows);
  }
  std::string PrintOnSystemPrinter(const std::string&,
                                   const std::vector<std::string>& rows) override {
    return Print(rows);
  }
  PdfPage PageAsPdf(const std::string&, const std::vector<std::string>& rows, bool) override {
    std::string error = Print(rows);
    return {error.empty() ? std::vector<uint8_t>{'%', 'P', 'D', 'F'} : std::vector<uint8_t>{},
            std::move(error)};
  }
  // Every other open fails, so the failure's message runs too.
  void OpenDocument(const std::string&, OpenFailed failed) override { Open(failed); }
  void OpenAddress(const std::string&, OpenFailed failed) override { Open(failed); }
  void ShowHelpWindow(const std::string&, bool) override {}
  void CreateDesktopShortcut(const std::string& name) override;
  void DeleteDesktopShortcut(const std::string& name) override;

  // The session's time, which moves only as the script says.
  SessionClock::time_point now{};
  bool close_asked = false;
  std::vector<std::string> errors;

 private:
  std::string Print(const std::vector<std::string>& rows);
  void Open(const OpenFailed& failed) {
    if (opens_++ % 2 == 1) failed(OpenFailure::kNoProgram);
  }
  // One event of the script in the open window.
  void WindowEvent(ListWindow& window);

  InputScript& script_;
  bool shortcuts_fail_;
  int modal_depth_ = 0;
  int opens_ = 0;
};

}  // namespace quorrel::fuzz
