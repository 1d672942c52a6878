#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/person_format.h"
#include "platform/system_date.h"
#include "reports/combination_rows.h"
#include "reports/horse_report.h"
#include "session/book_list.h"
#include "session/chart_browser.h"
#include "session/combination_browser.h"
#include "session/desk.h"
#include "session/horse_history.h"
#include "session/horse_pick_list.h"
#include "session/keys.h"
#include "session/page_scale.h"
#include "session/pending_actions.h"
#include "session/person_pick_list.h"
#include "session/screen_change.h"
#include "session/web_links.h"

namespace quorrel {

// Where the session finds its files and which day is today.
struct SessionSetup {
  std::string data_folder;       // ends with "/"
  std::string resources_folder;  // holds History.Lst and the PDF books
  std::string printouts_folder;  // receives the pages printed without a printer
  DayNumber today = 0;
  // Whether the system is 64-bit, where the analysis program is the working
  // program and the launcher's desktop entry is deleted at start.
  bool running_on_64bit = false;
  // The time the pending actions' delays are measured by; empty for the
  // steady clock (tests put a clock of their own here).
  std::function<SessionClock::time_point()> clock;
  // The local time printouts are named by; empty for the system's (tests
  // print several pages within one second with a time of their own).
  std::function<SystemTime()> local_time;
};

// The main window's behaviour without its widgets: the name entry and its
// key map, the report screen's lines and colours, the commands behind the
// labels and function keys, and every list window. It owns the opened
// database, the navigation state and the report page. The GUI draws this
// state and forwards events; tests drive it through a scripted desk. Every
// event handler shows whatever it raises through the desk's error display
// (an IoError with its file and record), so nothing is thrown into the GUI's
// event loop; only the constructor raises.
class MainSession {
 public:
  // Opens the database (LoadAllData); an IoError ends the start-up.
  MainSession(const SessionSetup& setup, Desk& desk);

  // The window's life: created, first shown, closing (false when the window
  // stays open). A History.Lst that cannot be written shows its error, then
  // asks whether to close without saving it (kCloseWithoutHistoryQuestion,
  // Close or Keep open); Keep open leaves the window and the data files open
  // and its history kept for the next close. Creation makes the
  // program's desktop entry, deletes the launcher's on a 64-bit system, puts
  // the notice on the screen and posts a Shift press; a desktop entry that
  // cannot be made or deleted shows its error and the rest still runs.
  static constexpr const char* kCloseWithoutHistoryQuestion =
      "Close without saving the history list? The horses looked up since the start are then "
      "not remembered.";
  void FormCreate();
  void FormShow();
  [[nodiscard]] bool FormClose();

  // The name entry. NameEditKeyPress returns the character the entry goes on
  // to handle (a letter in upper case), or 0 when the character is dropped.
  [[nodiscard]] char NameEditKeyPress(char c);
  void NameEditKeyDown(Key key);
  // The entry gains the focus: its text is emptied.
  void NameEditEnter();
  // The entry loses the focus: the horse report runs on its text.
  void NameEditExit();
  // Runs the first pending action that is due (the posted Enter, the Shift
  // press, the delayed close), unless a handler runs; true when one ran. The
  // desk calls it from its event loop when Desk::RunPendingAfter asked it to.
  bool RunPending();
  const PendingActions& Pending() const { return pending_; }
  // The entry's text and focus are the session's: the line edit is a view of
  // the text. It inserts the character NameEditKeyPress hands back (and makes
  // its own edits: Backspace, paste), pushes each resulting text with
  // SetNameText, and after every call into the session shows NameText()
  // again when NameEntryRevision() differs from the one it shows. The focus
  // is the session's model of it (Enter and a press on the report screen
  // take it from the entry); the entry keeps Qt's focus. The length limit
  // (kNameEntryLength) applies to typing only: a text the session sets (a history row holds
  // up to 31 characters) is shown whole.
  const std::string& NameText() const { return name_text_; }
  void SetNameText(const std::string& text) { SetEntryText(text); }
  bool NameEntryFocused() const { return entry_focused_; }
  unsigned NameEntryRevision() const { return entry_revision_; }

  // The report screen: a press there shows the help window (the main
  // window's keys, kMainWindowKeys) while the button is held, captioned
  // "HELP", and changes nothing else; the release hides it, captioned "OKAY"
  // for its next showing, as the close of the window does.
  static constexpr const char* kHelpShownCaption = "HELP";
  static constexpr const char* kHelpHiddenCaption = "OKAY";
  void GlassMouseDown();
  void GlassMouseUp();
  const std::vector<std::string>& ScreenLines() const { return screen_lines_; }
  ScreenColours Colours() const { return colours_; }
  // Changes whenever the lines or the colours change.
  unsigned ScreenRevision() const { return screen_revision_; }
  // The lines only ever leave the top (all of them when the screen is
  // cleared) or are appended at the end; a view that keeps the mark it drew
  // at is told what changed since.
  ScreenMark CurrentScreenMark() const { return {screen_lines_gone_, screen_lines_.size()}; }
  ScreenChange ScreenChangeSince(ScreenMark drawn) const {
    return ScreenChangeBetween(drawn, CurrentScreenMark());
  }

  // The labels and their keys.
  void AlternateViewClick();
  std::string AlternateViewCaption() const;
  void ORIENTClick();
  void HardCopyLabelClick();
  void TrainerLabelClick();
  void JockeyLabelClick();
  void ChartLabelClick();
  void WebLinkLabelClick();

  // Whether a handler is running, a modal list window shown from one
  // included. The pending actions wait while it is true.
  bool Busy() const { return busy_depth_ > 0; }

  // Which of the window's two layouts it shows: the large one (the report
  // screen 972 pixels wide, the window's top at half its centred place) or
  // the compact one; ORIENT switches, the window lays it out when shown.
  bool LargeLayout() const { return large_layout_; }

  // How large the windows are drawn (Ctrl+Plus, Ctrl+Minus, Ctrl+0 in the
  // main window and in every list window); the GUI keeps the choice between
  // runs, sets the screen's limit and lays the windows out when
  // Scale().Revision() changes.
  void ScaleKeyDown(ScaleKey key) { scale_.Press(key); }
  PageScale& Scale() { return scale_; }
  const PageScale& Scale() const { return scale_; }

  const NavigationState& Navigation() const { return nav_; }
  const ReportPage& Page() const { return page_; }
  const HorseHistory& History() const { return history_; }
  const LoadedData& Loaded() const { return loaded_; }

 private:
  class Hooks;
  class BusyScope;
  // Runs a handler; whatever it raises goes to the desk's error display.
  template <typename Handler>
  void Guarded(Handler handler);
  void CreateWindowState();
  char FilterNameCharacter(char c);
  // Queues `action` to run after the handler, `delay` from now at the earliest.
  void Post(PendingAction action, std::chrono::milliseconds delay = {});
  // Asks the desk for a run of the pending actions when the next falls due,
  // unless a run at that time or earlier is asked for already.
  void AskForPendingRun();
  void RunAction(PendingAction action);
  // What a posted simulated Enter does when it arrives: the key-down and the
  // key-press of Enter in the name entry.
  void DeliverSimulatedEnter();
  SessionClock::time_point Now() const;
  void EntryGainsFocus();
  void EntryLosesFocus();

  // Shows a list window modally, open again however it closed last time.
  ListResult Modal(ListWindow& window);
  void EnterPressed();
  void KeyMap(Key key);
  bool EnterOffersHistory() const;
  void OpenHistoryList();
  void StepAside(int direction);
  void ShowNewerRace();
  void ShowOlderRace();
  void StepThroughHistory(int direction);
  void ShowChart(bool drawn);
  void PrintReportPage();
  // The title the page prints under: the race of a chart on the page, else
  // the last horse looked up.
  std::string PageTitle() const;
  // Which printer puts a page into a file: the one chosen in the setup, into
  // its own file or into another, or, with no printer at all, a PDF file of
  // the desk's own.
  enum class FilePrinter { kChosenOwnFile, kChosenIntoFile, kNoPrinter };
  // Prints `rows` under `title` on the chosen printer, else the system's,
  // else into a PDF file of the printouts folder, and says where.
  void PrintPage(const std::string& title, const std::vector<std::string>& rows);
  // Prints the rows as a PDF document into `folder` once a file can be made
  // there (the printouts folder is made first): into `own_file`, replaced,
  // for kChosenOwnFile, else into a new file named after `title` and the
  // time that replaces nothing. Says which file, or what failed.
  void PrintIntoFile(const std::string& folder, FilePrinter printer, const std::string& title,
                     const std::vector<std::string>& rows, const std::string& own_file = {});
  // The time printouts are named by.
  SystemTime PrintoutTime() const;
  // A new PDF file of the printouts folder named after `title` and the time,
  // numbered past the names taken.
  std::string NewPrintoutPath(const std::string& title) const;
  void RunPrinterSetup();
  void PersonCommand(PersonKind kind);
  void BrowseCharts();
  void FillChartBrowser();
  void OpenBook();
  void OpenWebLink();
  // What the desk tells when it could not open `target`: the message goes
  // into the queue, so it waits for the running handler (a list window
  // shown meanwhile included); nothing once the window has closed.
  DocumentOpener::OpenFailed ReportOpenFailure(std::string target);
  // Puts page rows 1 to 24 on the screen in `colours`, after the lines there
  // or in their place.
  void AddPageToScreen(ScreenColours colours, bool clear_first);
  // Every change of the screen's lines goes through these two.
  void ClearScreen();
  void AppendToScreen(const std::vector<std::string>& lines);
  void SetEntryText(std::string text);
  void SetEntryFocus(bool focused);
  ReportContext Context() { return {db_, loaded_, nav_, page_}; }

  Desk& desk_;
  SessionSetup setup_;
  Database db_;
  NavigationState nav_;
  LoadedData loaded_;
  ReportPage page_;
  // The race whose chart the page holds; none for a horse report or the
  // notice.
  std::optional<RaceKey> page_race_;
  // The file the printer setup offered last: kept there, it stands for the
  // printouts folder, each page a file of its own named after it.
  std::string offered_file_;
  // The list windows show their errors and ask their questions on the desk.
  HorseHistory history_{desk_};
  HorsePickList horse_pick_list_{desk_};
  PersonPickList trainer_pick_list_{PersonKind::kTrainer, desk_};
  PersonPickList jockey_pick_list_{PersonKind::kJockey, desk_};
  CombinationBrowser combination_browser_{desk_};
  BrowserAngles angles_{db_, loaded_.TodayDay};
  ChartBrowser chart_browser_{desk_};
  // The race-day table and the chart browser's days are made at the first F5:
  // the walk over the whole chart map took a few milliseconds of the start.
  bool chart_browser_filled_ = false;
  BookList book_list_{desk_};
  WebLinks web_links_{desk_};
  bool large_layout_ = true;
  PageScale scale_;
  std::string name_text_;
  bool entry_focused_ = true;
  unsigned entry_revision_ = 0;
  bool enter_consumed_ = false;  // the Enter that opened the history list
  std::vector<std::string> screen_lines_;
  ScreenColours colours_ = kHorseReportColours;
  unsigned screen_revision_ = 0;
  std::uint64_t screen_lines_gone_ = 0;  // lines that left the top since the start
  int busy_depth_ = 0;
  PendingActions pending_;
  std::deque<std::string> open_failures_;  // the messages of kReportOpenFailure, in order
  bool closed_ = false;                    // FormClose has closed the window
  // When the desk will call RunPending next, as far as the session asked it.
  std::optional<SessionClock::time_point> run_asked_for_;
};

}  // namespace quorrel
