#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "session/desk.h"
#include "session/keys.h"
#include "session/main_session.h"

namespace quorrel::testing {

// The window as a `Window` when it is one; else null.
template <typename Window>
Window* As(ListWindow& window) {
  return dynamic_cast<Window*>(&window);
}

// A desk that answers from a script: each modal window shown takes the next
// script step (which presses keys in it); a window the step leaves open is
// closed with its close box. Everything else is recorded, each window's
// caption and its kind.
class ScriptedDesk : public Desk {
 public:
  using Step = std::function<void(ListWindow&)>;
  std::deque<Step> steps;
  std::vector<std::string> windows, messages, errors, titles, documents, addresses;
  std::vector<WindowKind> kinds;
  // Each printed page: its rows, and where it went ("chosen", "system", or
  // "PDF as chosen" and "PDF" for a page made as a PDF document, whose bytes
  // are "PDF", the title and the rows, each on a line of its own).
  std::vector<std::vector<std::string>> printed;
  std::vector<std::string> printed_on;
  // The printers there are (a system printer unless a test says otherwise),
  // and what each print answers.
  Printers printers{false, "", true};
  std::string print_error;
  std::vector<std::pair<std::string, bool>> help;
  std::vector<std::string> shortcuts_created, shortcuts_deleted;
  bool shortcut_creation_fails = false, shortcut_deletion_fails = false;
  std::function<void()> print_fault;  // raises what a failing printer raises
  // The save dialog's answer: the path, or nothing for Cancel; each question
  // is recorded as caption, folder and name.
  std::optional<std::string> save_path;
  std::vector<std::vector<std::string>> save_questions;
  // The runs of the pending actions the session asked for, each its delay,
  // and how often the main window was closed.
  std::vector<int> run_requests;
  int closes = 0;
  int printer_setups = 0;
  std::vector<std::string> offered_files;  // the file each printer setup offered
  // The session's time when it is given Clock(): it moves only when a test
  // moves it.
  SessionClock::time_point now{};
  std::function<SessionClock::time_point()> Clock() {
    return [this] { return now; };
  }

  ListResult ShowModal(ListWindow& window) override {
    windows.push_back(window.Caption());
    kinds.push_back(window.Kind());
    if (!steps.empty()) {
      Step step = std::move(steps.front());
      steps.pop_front();
      step(window);
    }
    if (window.Result() == ListResult::kOpen) window.CloseBox();
    return window.Result();
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  // Input boxes take the next answer (none: cancelled) and record their caption
  // in `messages`; an editable choice also records what it offered. Yes/no
  // questions take the next answer (none: No) and are recorded.
  std::deque<std::optional<std::string>> text_answers;
  std::vector<std::vector<std::string>> choices_offered;
  std::deque<bool> yes_no_answers;
  std::vector<std::string> questions;
  std::optional<std::string> AskText(const std::string& caption, const std::string&) override {
    messages.push_back(caption);
    if (text_answers.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(text_answers.front());
    text_answers.pop_front();
    return answer;
  }
  std::optional<std::string> AskChoice(const std::string& caption, const std::string& prompt,
                                       const std::vector<std::string>& choices) override {
    choices_offered.push_back(choices);
    return AskText(caption, prompt);
  }
  bool AskYesNo(const std::string&, const std::string& question) override {
    questions.push_back(question);
    if (yes_no_answers.empty()) return false;
    const bool yes = yes_no_answers.front();
    yes_no_answers.pop_front();
    return yes;
  }
  // The close-anyway questions take the next answer (none: Keep open) and are
  // recorded.
  std::deque<bool> close_answers;
  std::vector<std::string> close_questions;
  bool AskCloseWithoutSaving(const std::string& question) override {
    close_questions.push_back(question);
    if (close_answers.empty()) return false;
    const bool close = close_answers.front();
    close_answers.pop_front();
    return close;
  }
  std::optional<std::string> AskSavePath(const std::string& caption, const std::string& folder,
                                         const std::string& name) override {
    save_questions.push_back({caption, folder, name});
    return save_path;
  }
  void RunPendingAfter(int milliseconds) override { run_requests.push_back(milliseconds); }
  void CloseMainWindow() override { ++closes; }
  void RunPrinterSetup(const std::string& file) override {
    ++printer_setups;
    offered_files.push_back(file);
  }
  Printers AvailablePrinters() override { return printers; }
  std::string PrintOnChosenPrinter(const std::string& title,
                                   const std::vector<std::string>& rows) override {
    return Print("chosen", title, rows);
  }
  std::string PrintOnSystemPrinter(const std::string& title,
                                   const std::vector<std::string>& rows) override {
    return Print("system", title, rows);
  }
  PdfPage PageAsPdf(const std::string& title, const std::vector<std::string>& rows,
                    bool as_chosen_printer) override {
    std::string error = Print(as_chosen_printer ? "PDF as chosen" : "PDF", title, rows);
    if (!error.empty()) return {{}, std::move(error)};
    std::string text = "PDF\n" + title + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return {{text.begin(), text.end()}, {}};
  }
  std::string Print(const std::string& where, const std::string& title,
                    const std::vector<std::string>& rows) {
    if (print_fault) print_fault();
    titles.push_back(title);
    printed.push_back(rows);
    printed_on.push_back(where);
    return print_error;
  }
  // Each open is recorded with what tells its failure (a test may call it
  // later, as the platform does); with `open_failure` set it fails at once.
  std::optional<OpenFailure> open_failure;
  std::vector<OpenFailed> open_failed;
  void OpenDocument(const std::string& path, OpenFailed failed) override {
    documents.push_back(path);
    Open(std::move(failed));
  }
  void OpenAddress(const std::string& address, OpenFailed failed) override {
    addresses.push_back(address);
    Open(std::move(failed));
  }
  void Open(OpenFailed failed) {
    open_failed.push_back(std::move(failed));
    if (open_failure) open_failed.back()(*open_failure);
  }
  void ShowHelpWindow(const std::string& caption, bool shown) override {
    help.emplace_back(caption, shown);
  }
  void CreateDesktopShortcut(const std::string& name) override {
    if (shortcut_creation_fails) throw IoError::FromErrno(EROFS, "Desktop/" + name + ".desktop");
    shortcuts_created.push_back(name);
  }
  void DeleteDesktopShortcut(const std::string& name) override {
    if (shortcut_deletion_fails) throw IoError::FromErrno(EACCES, "Desktop/" + name + ".desktop");
    shortcuts_deleted.push_back(name);
  }
};

// Steps for a window: key-downs (with the typed character where a key types one).
inline ScriptedDesk::Step Keys(std::vector<Key> key_downs, bool then_enter = true) {
  return [key_downs, then_enter](ListWindow& window) {
    for (Key key : key_downs) window.KeyDown(key);
    if (then_enter) window.KeyPress(chars::kEnter);
  };
}
inline ScriptedDesk::Step Typed(std::string text, bool then_enter = true) {
  return [text, then_enter](ListWindow& window) {
    for (char c : text) window.KeyPress(c);
    if (then_enter) window.KeyPress(chars::kEnter);
  };
}

// Drives the session as a person at the keyboard would.
class Keyboard {
 public:
  Keyboard(MainSession& session, ScriptedDesk& desk) : session_(session), desk_(desk) {}

  // Types each character through the entry's filter, then lets posted Enters arrive.
  void Type(const std::string& text) {
    for (char c : text) {
      const char kept = session_.NameEditKeyPress(c);
      if (kept != 0) session_.SetNameText(session_.NameText() + kept);
    }
  }
  void Press(Key key) {
    session_.NameEditKeyDown(key);
    if (key == Key::kEnter) {
      EXPECT_EQ(session_.NameEditKeyPress(chars::kEnter), 0);  // Enter types nothing
    }
    Settle();
  }
  void Enter() { Press(Key::kEnter); }
  // Runs the pending actions that are due, as the desk's event loop does
  // once no handler runs.
  void Settle() {
    EXPECT_FALSE(session_.Busy());
    for (int run = 0; run < 100 && session_.RunPending(); ++run) {
    }
  }

 private:
  MainSession& session_;
  ScriptedDesk& desk_;
};

}  // namespace quorrel::testing
