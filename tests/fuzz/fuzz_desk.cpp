/*
 * Plays the user of the session's windows, with a script made from the fuzz input choosing each
 * event and answer. ShowModal feeds events to a window, checks its list after each one and closes
 * it at the end; a handler that opens another window comes back into ShowModal one level deeper.
 * The dialogs draw their answers from the same script, so the order of the draws decides what an
 * input means. A broken rule goes to Finding, which ends the process.
 */
#include "fuzz_desk.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/io_error.h"
#include "scratch_folder.h"
#include "session/book_list.h"
#include "session/chart_browser.h"
#include "session/combination_browser.h"
#include "session/horse_history.h"
#include "session/horse_pick_list.h"
#include "session/person_pick_list.h"
#include "session/web_links.h"
#include "session_script.h"

namespace quorrel::fuzz {
namespace {

// The events only some windows have: the sort group, the day list's click
// and the scrolled side lists, the history's buttons.
void CombinationEvent(InputScript& script, CombinationBrowser& window) {
  switch (script.Choose(4)) {
    case 0:
      // The sort index runs from -1 to 4, so it includes a value below the first.
      window.RadioSortClick(script.Choose(6) - 1);
      break;
    case 1:
      window.BoxClick(static_cast<ComboBox>(script.Choose(kComboBoxCount)), script.Choose(2) == 0);
      break;
    case 2:
      window.ResetClick();
      break;
    default:
      window.SaveListClick();
  }
}

void HistoryEvent(InputScript& script, HorseHistory& window) {
  switch (script.Choose(3)) {
    case 0:
      window.SaveButtonClick();
      break;
    case 1:
      window.LoadButtonClick();
      break;
    default:
      window.ClearButtonClick();
  }
}

void ChartBrowserEvent(InputScript& script, ChartBrowser& window) {
  // The row is drawn before the event, even for the Shift+Tab that does not use it, so every event
  // here takes its draws in the same order.
  const int where = ScriptedRow(script, window.List().RowCount());
  switch (script.Choose(6)) {
    case 0:
      window.DateListBoxClick(where);
      break;
    case 1:
      window.TrackListScrolled(where);
      break;
    case 2:
      window.RaceListScrolled(where);
      break;
    case 3:
      window.TrackListBoxClick(where);
      break;
    case 4:
      window.ShiftTabDown();
      break;
    default:
      window.RaceListBoxClick(where);
  }
}

// The casts rely on Kind() naming the window's real class. The switch has no default, so a
// compiler that warns of unhandled enumerators can point out a new kind.
void OwnEvent(InputScript& script, ListWindow& window) {
  switch (window.Kind()) {
    case WindowKind::kCombinationBrowser:
      CombinationEvent(script, static_cast<CombinationBrowser&>(window));
      break;
    case WindowKind::kHorseHistory:
      HistoryEvent(script, static_cast<HorseHistory&>(window));
      break;
    case WindowKind::kChartBrowser:
      ChartBrowserEvent(script, static_cast<ChartBrowser&>(window));
      break;
    case WindowKind::kHorsePickList:
    case WindowKind::kTrainerPickList:
    case WindowKind::kJockeyPickList:
    case WindowKind::kBookList:
    case WindowKind::kWebLinks:
      break;
  }
}

// The list as a list box keeps it: the selection a row or none, the first
// visible row one that leaves the view on the rows.
void CheckList(const ListControl& list, const std::string& caption) {
  // With no rows only the selection -1 and the top row 0 pass.
  const int rows = list.RowCount();
  if (list.Selected() < -1 || list.Selected() >= rows)
    Finding(caption + ": the selection " + std::to_string(list.Selected()) + " is no row of " +
            std::to_string(rows));
  // With 10 rows and 4 visible the top row may be 0 to 6; with 3 rows and 4 visible the difference
  // is negative and only 0 is left.
  if (list.TopRow() < 0 || list.TopRow() > std::max(0, rows - list.VisibleRows()))
    Finding(caption + ": the top row " + std::to_string(list.TopRow()) + " is outside the list");
}

}  // namespace

// Does not return. It aborts rather than throws, so no handler in the session can swallow the
// finding.
void Finding(const std::string& what) {
  std::fprintf(stderr, "session fuzz finding: %s\n", what.c_str());
  std::abort();
}

// The loop ends when the window closes, the script runs out or the event limit is reached. A
// window deeper than kDeepestModal gets no events and is closed at once, which bounds the
// recursion through handlers that open further windows.
ListResult FuzzDesk::ShowModal(ListWindow& window) {
  ++modal_depth_;
  for (int n = 0; n < kEventsPerWindow && modal_depth_ <= kDeepestModal && !script_.Done() &&
                  window.Result() == ListResult::kOpen;
       ++n) {
    // The window's handlers show their errors: nothing may reach the session.
    try {
      WindowEvent(window);
    } catch (const std::exception& error) {
      Finding("an exception escaped an event of " + window.Caption() + ": " + error.what());
    } catch (...) {
      Finding("an exception escaped an event of " + window.Caption());
    }
    CheckList(window.List(), window.Caption());
  }
  // A window that the script left open is closed as a user would do it, since the caller waits for
  // a result; one still open after that is a finding.
  if (window.Result() == ListResult::kOpen) window.CloseBox();
  --modal_depth_;
  if (window.Result() == ListResult::kOpen)
    Finding("the close box left " + window.Caption() + " open");
  return window.Result();
}

void FuzzDesk::WindowEvent(ListWindow& window) {
  switch (script_.Choose(kWindowEvents)) {
    case kListKeyDown:
      window.KeyDown(ScriptedKey(script_));
      break;
    case kListTyped:
      // The byte is passed as it is, so control characters and bytes above 127 reach the handler
      // too.
      window.KeyPress(static_cast<char>(script_.Next()));
      break;
    case kListPress: {
      // A press lands on a row or below the rows (-1).
      const int row = script_.Choose(window.List().RowCount() + 1) - 1;
      window.MousePress(row, script_.Choose(2) == 0);
      break;
    }
    case kListScrolled:
      window.Scrolled(ScriptedRow(script_, window.List().RowCount()));
      break;
    case kTypingPause:
      window.TypingPaused();
      break;
    case kOwnEvent:
      OwnEvent(script_, window);
      break;
    default:
      // A zero takes the focus away, any other value presses the close box.
      if (script_.Next() == 0) {
        window.FocusLost();
      } else {
        window.CloseBox();
      }
  }
}

void FuzzDesk::ShowError(const std::string& text) {
  if (text.empty()) Finding("an error was shown without a text");
  // Kept in the order shown; an error is an expected outcome here as long as it has a text.
  errors.push_back(text);
}

std::optional<std::string> FuzzDesk::AskText(const std::string&, const std::string&) {
  // No value stands for a cancelled dialog, which differs from the empty answer that a length of 0
  // gives below.
  if (script_.Choose(2) == 0) return std::nullopt;
  std::string answer;
  // Up to 11 characters of any byte value, so the session must cope with text that no keyboard
  // would give.
  for (int n = script_.Choose(12); n > 0; --n) answer.push_back(static_cast<char>(script_.Next()));
  return answer;
}

bool FuzzDesk::AskYesNo(const std::string&, const std::string&) { return script_.Choose(2) == 0; }

bool FuzzDesk::AskCloseWithoutSaving(const std::string& question) {
  if (question.empty()) Finding("a close question was asked without a text");
  return script_.Choose(2) == 0;
}

std::optional<std::string> FuzzDesk::AskChoice(const std::string& caption,
                                               const std::string& prompt,
                                               const std::vector<std::string>& choices) {
  // The emptiness test comes first, so that no choice is drawn from an empty list. The other path
  // answers with free text, which may match none of the choices, or cancels.
  if (!choices.empty() && script_.Choose(2) == 0)
    return choices[static_cast<std::size_t>(script_.Choose(static_cast<int>(choices.size())))];
  return AskText(caption, prompt);
}

// Save List writes only where the browser proposes, inside the run's folder.
std::optional<std::string> FuzzDesk::AskSavePath(const std::string&,
                                                 const std::string& default_folder,
                                                 const std::string& default_name) {
  if (script_.Choose(2) == 0) return std::nullopt;
  return default_folder + "/" + default_name;
}

// Every printer takes the page; the script says which there are.
Printing::Printers FuzzDesk::AvailablePrinters() {
  // A chosen file is written as the person's own: in the scratch folder,
  // never where the run was started.
  return {script_.Choose(2) == 0,
          script_.Choose(2) == 0 ? "" : ScratchFolder("session") + "chosen.pdf",
          script_.Choose(2) == 0};
}

std::string FuzzDesk::Print(const std::vector<std::string>& rows) {
  // The session hands over whole pages, so any count but 60 is a finding.
  if (rows.size() != 60) Finding("a printed page of " + std::to_string(rows.size()) + " rows");
  // The returned text is the error and an empty one means success; one choice in four fails, which
  // exercises the error path.
  return script_.Choose(4) == 0 ? "the printer failed" : "";
}

// Nothing is created on the real desktop. When shortcuts_fail_ is set the call throws as on a
// read-only file system, and otherwise it succeeds without effect.
void FuzzDesk::CreateDesktopShortcut(const std::string& name) {
  if (shortcuts_fail_) throw IoError::FromErrno(EROFS, "Desktop/" + name + ".desktop");
}

void FuzzDesk::DeleteDesktopShortcut(const std::string& name) {
  // Deleting fails with a denied permission instead, so the two calls report different errors.
  if (shortcuts_fail_) throw IoError::FromErrno(EACCES, "Desktop/" + name + ".desktop");
}

}  // namespace quorrel::fuzz
