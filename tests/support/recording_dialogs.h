#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/dialogs.h"

namespace quorrel::testing {

// Dialogs for a list window driven alone: every message and error is
// recorded, every question is cancelled or answered No (Keep open).
class RecordingDialogs : public Dialogs {
 public:
  std::vector<std::string> messages, errors;

  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::optional<std::string> AskText(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  bool AskCloseWithoutSaving(const std::string&) override { return false; }
  std::optional<std::string> AskChoice(const std::string&, const std::string&,
                                       const std::vector<std::string>&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskSavePath(const std::string&, const std::string&,
                                         const std::string&) override {
    return std::nullopt;
  }
};

}  // namespace quorrel::testing
