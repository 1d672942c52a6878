#include "session/main_session.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/text_helpers.h"
#include "platform/ascii_case.h"
#include "platform/io_error.h"
#include "platform/new_file.h"
#include "platform/product_names.h"
#include "platform/system_date.h"
#include "platform/text_file.h"
#include "platform/writable_folder.h"
#include "reports/file_names.h"
#include "reports/name_entry_alphabet.h"
#include "reports/person_combinations.h"
#include "reports/print_layout.h"
#include "reports/race_chart.h"
#include "reports/startup_notice.h"
#include "session/error_text.h"
#include "session/keys.h"
#include "session/named_lists.h"
#include "session/open_failure_text.h"
#include "session/resources_folder.h"

namespace quorrel {
namespace {

// The report screen keeps what was added to it, the view at the end; older
// lines beyond these are dropped.
constexpr std::size_t kScreenLineLimit = 24 * 200;

}  // namespace

// The horse report's pick list and history, through this session's windows.
class MainSession::Hooks : public HorseReportHooks {
 public:
  explicit Hooks(MainSession& session) : s_(session) {}
  std::optional<std::string> ShowHorsePickList(int32_t centre) override {
    s_.horse_pick_list_.ShowHorsePickList(s_.db_.horses, centre);
    if (s_.Modal(s_.horse_pick_list_) != ListResult::kOk) return std::nullopt;
    return s_.horse_pick_list_.ChosenText();
  }
  std::string HistoryRow0() const override { return s_.history_.Row(0); }
  void RecordViewedHorse(const std::string& name) override { s_.history_.RecordViewedHorse(name); }

 private:
  MainSession& s_;
};

// Counts the handlers running, nested ones included. When the outermost one
// ends, what it posted is asked to run.
class MainSession::BusyScope {
 public:
  explicit BusyScope(MainSession& session) : session_(session) { ++session_.busy_depth_; }
  ~BusyScope() {
    if (--session_.busy_depth_ == 0) session_.AskForPendingRun();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  MainSession& session_;
};

template <typename Handler>
void MainSession::Guarded(Handler handler) {
  BusyScope busy(*this);
  try {
    handler();
  } catch (...) {
    desk_.ShowError(CurrentErrorText());
  }
}

void MainSession::AlternateViewClick() {
  Guarded([this] { nav_.FigureViewMode = (nav_.FigureViewMode + 1) % 4; });
}
void MainSession::ORIENTClick() {
  Guarded([this] { large_layout_ = !large_layout_; });
}
void MainSession::HardCopyLabelClick() {
  Guarded([this] { PrintReportPage(); });
}
void MainSession::TrainerLabelClick() {
  Guarded([this] { PersonCommand(PersonKind::kTrainer); });
}
void MainSession::JockeyLabelClick() {
  Guarded([this] { PersonCommand(PersonKind::kJockey); });
}
void MainSession::ChartLabelClick() {
  Guarded([this] { OpenBook(); });
}
void MainSession::WebLinkLabelClick() {
  Guarded([this] { OpenWebLink(); });
}

ListResult MainSession::Modal(ListWindow& window) {
  window.Reopen();
  return desk_.ShowModal(window);
}

MainSession::MainSession(const SessionSetup& setup, Desk& desk)
    : desk_(desk),
      setup_(setup),
      loaded_(LoadAllData(db_, setup.data_folder, setup.today, nav_, /*race_days=*/false)) {
  history_.KeepListsIn(setup_.resources_folder);
  combination_browser_.SetAngles(
      &angles_, [this](const std::string& title, const std::vector<std::string>& rows) {
        PrintPage(title, rows);
      });
}

void MainSession::FormCreate() {
  Guarded([this] { CreateWindowState(); });
}

// A desktop entry that cannot be made or deleted shows its error; the notice,
// the state and the Shift press follow all the same.
void MainSession::CreateWindowState() {
  Guarded([this] { desk_.CreateDesktopShortcut(kAnalysisEntryName); });
  if (setup_.running_on_64bit) Guarded([this] { desk_.DeleteDesktopShortcut(kLauncherEntryName); });
  const std::array<std::string, 24> notice = StartupNotice(loaded_.LastChartDateText);
  ClearScreen();
  AppendToScreen({notice.begin(), notice.end()});
  CopyNoticeToPage(notice, page_);
  page_race_.reset();
  colours_ = kHorseReportColours;
  ++screen_revision_;
  nav_.BrowseHistory = true;
  nav_.HistoryIndex = 0;
  nav_.HistoryFrozen = false;
  SetEntryText({});
  Post(PendingAction::kShiftPress);
}

void MainSession::FormShow() {
  BusyScope busy(*this);
  try {
    EnsureResourcesFolder(setup_.resources_folder);
    HorseHistory::RemoveStraySaves(setup_.resources_folder);
    history_.LoadHorseHistory(setup_.resources_folder);
  } catch (...) {
    desk_.ShowError("The history list could not be read; the file is kept as it is and not " +
                    std::string("replaced when the program ends: ") + CurrentErrorText());
  }
}

bool MainSession::FormClose() {
  BusyScope busy(*this);
  try {
    history_.SaveHorseHistory(setup_.resources_folder);
  } catch (...) {
    desk_.ShowError("The history list was not saved: " + CurrentErrorText());
    // Only a kill would end a window that cannot save its history, losing it
    // anyway: the person decides.
    if (!desk_.AskCloseWithoutSaving(kCloseWithoutHistoryQuestion)) return false;
  }
  pending_.Clear();  // nothing more arrives in a closed window
  open_failures_.clear();
  closed_ = true;
  Guarded([this] {
    desk_.ShowHelpWindow(kHelpHiddenCaption, false);
    db_.CloseAll();
  });
  return true;
}

SessionClock::time_point MainSession::Now() const {
  return setup_.clock ? setup_.clock() : SessionClock::now();
}

void MainSession::Post(PendingAction action, std::chrono::milliseconds delay) {
  pending_.Post(action, delay, Now());
  if (!Busy()) AskForPendingRun();
}

void MainSession::AskForPendingRun() {
  const std::optional<SessionClock::time_point> due = pending_.NextDue();
  if (!due || (run_asked_for_ && *run_asked_for_ <= *due)) return;
  run_asked_for_ = *due;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Now()).count();
  desk_.RunPendingAfter(static_cast<int>(std::max<decltype(wait)>(wait, 0)));
}

bool MainSession::RunPending() {
  const SessionClock::time_point now = Now();
  if (run_asked_for_ && *run_asked_for_ <= now) run_asked_for_.reset();
  if (Busy()) return false;  // the running handler asks again when it ends
  BusyScope busy(*this);     // and so does this run, for the actions left
  const std::optional<PendingAction> action = pending_.TakeDue(now);
  if (action) RunAction(*action);
  return action.has_value();
}

void MainSession::RunAction(PendingAction action) {
  switch (action) {
    case PendingAction::kSimulatedEnter:
      DeliverSimulatedEnter();
      break;
    case PendingAction::kShiftPress:
      NameEditKeyDown(Key::kShift);
      break;
    case PendingAction::kCloseMainWindow:
      Guarded([this] { desk_.CloseMainWindow(); });
      break;
    case PendingAction::kReportOpenFailure: {
      if (open_failures_.empty()) break;
      const std::string text = std::move(open_failures_.front());
      open_failures_.pop_front();
      Guarded([this, &text] { desk_.ShowMessage(text); });
      break;
    }
  }
}

char MainSession::NameEditKeyPress(char c) {
  char kept = 0;
  Guarded([this, c, &kept] { kept = FilterNameCharacter(c); });
  return kept;
}

char MainSession::FilterNameCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code > 128) return 0;
  if (c == chars::kEnter) {
    EnterPressed();
    return 0;
  }
  if (c == chars::kEscape) {
    Post(PendingAction::kCloseMainWindow);
    return c;
  }
  if (c == chars::kTab) desk_.ShowMessage("TAB");
  c = AsciiUpper(c);
  if (static_cast<unsigned char>(c) >= 32 && !IsNameEntryCharacter(c)) return 0;
  return c;
}

void MainSession::NameEditKeyDown(Key key) {
  Guarded([this, key] { KeyMap(key); });
}

void MainSession::KeyMap(Key key) {
  switch (key) {
    case Key::kEnter:
      if (EnterOffersHistory()) OpenHistoryList();
      break;
    case Key::kHome:
      desk_.ShowMessage("[HOME]");
      break;
    case Key::kLeft:
      StepAside(-1);
      break;
    case Key::kRight:
      StepAside(+1);
      break;
    case Key::kUp:
      ShowNewerRace();
      break;
    case Key::kDown:
      ShowOlderRace();
      break;
    case Key::kF1:
      RunPrinterSetup();
      break;
    case Key::kF2:
      PrintReportPage();
      break;
    case Key::kF5:
      BrowseCharts();
      break;
    case Key::kF9:
      OpenWebLink();
      break;
    case Key::kF10:
      OpenBook();
      break;
    case Key::kF11:
      PersonCommand(PersonKind::kTrainer);
      break;
    case Key::kF12:
      PersonCommand(PersonKind::kJockey);
      break;
    default:
      break;
  }
}

// Enter in an empty entry, with no name handed over, offers the history
// when it holds a horse, or when a named list is there to load into it (so
// a cleared history can be loaded again).
bool MainSession::EnterOffersHistory() const {
  if (nav_.PendingNameFlag || !name_text_.empty()) return false;
  return !HorseHistory::IsEmptyRow(history_.Row(0)) ||
         !SavedListNames(setup_.resources_folder).empty();
}

// Left and Right walk the history on a horse report and the races of the
// card on a race chart.
void MainSession::StepAside(int direction) {
  if (nav_.BrowseHistory) {
    StepThroughHistory(direction);
    return;
  }
  ReportContext context = Context();
  ShowChart(direction < 0 ? ShowPreviousRaceOfCard(context) : ShowNextRaceOfCard(context));
}

// Up on a race chart: the horse's next newer race, and from its newest race
// back to the report of the horse whose races these are (not history row 0,
// which is another horse after a step through the history). That report
// keeps the history's order and place, as a step through the history does.
// On a horse report Up does nothing.
void MainSession::ShowNewerRace() {
  if (nav_.ChartRaceIndex == 0) return;
  if (nav_.ChartRaceIndex == 1) {
    nav_.BrowseHistory = true;
    nav_.HistoryFrozen = true;
    SetEntryText(TrimTrailingBlanks(nav_.LastHorseName));
    Post(PendingAction::kSimulatedEnter);
    return;
  }
  nav_.ChartRaceIndex -= 1;
  ReportContext context = Context();
  ShowChart(ShowRaceChart(context));
}

// Down: the horse's next older race, the oldest again at the end; nothing
// for a horse without races.
void MainSession::ShowOlderRace() {
  if (nav_.HorseRaceCount == 0) return;
  if (nav_.ChartRaceIndex < nav_.HorseRaceCount) nav_.ChartRaceIndex += 1;
  ReportContext context = Context();
  ShowChart(ShowRaceChart(context));
}

// Whatever the window's outcome, the horse at the top of the history is
// reported; a history emptied there (CLEAR) names no horse, so nothing is
// looked up.
void MainSession::OpenHistoryList() {
  history_.Open();
  Modal(history_);
  enter_consumed_ = true;
  if (HorseHistory::IsEmptyRow(history_.Row(0))) return;
  SetEntryText(history_.Row(0));
  Post(PendingAction::kSimulatedEnter);
}

// Left and Right on a horse report walk the history, passing over empty rows.
void MainSession::StepThroughHistory(int direction) {
  int index = nav_.HistoryIndex;
  for (int step = 0; step < HorseHistory::kRows; ++step) {
    index = (index + direction + HorseHistory::kRows) % HorseHistory::kRows;
    if (HorseHistory::IsEmptyRow(history_.Row(index))) continue;
    nav_.HistoryFrozen = true;
    nav_.HistoryIndex = static_cast<uint16_t>(index);
    SetEntryText(history_.Row(index));
    Post(PendingAction::kSimulatedEnter);
    return;
  }
}

void MainSession::NameEditEnter() {
  Guarded([this] { EntryGainsFocus(); });
}

void MainSession::EntryGainsFocus() {
  SetEntryFocus(true);
  SetEntryText({});
}

void MainSession::NameEditExit() {
  Guarded([this] { EntryLosesFocus(); });
}

void MainSession::EntryLosesFocus() {
  SetEntryFocus(false);
  SetEntryText(UpperCaseText(name_text_));
  bool drawn = true;
  try {
    Hooks hooks(*this);
    ReportContext context = Context();
    page_race_.reset();
    RunHorseReport(context, name_text_, hooks);
  } catch (...) {
    desk_.ShowError(CurrentErrorText());  // a half-drawn page is not shown
    drawn = false;
  }
  nav_.PendingNameFlag = false;
  // A step through the history keeps the list and its place for the report it
  // starts only; a name typed afterwards goes to the top again.
  nav_.HistoryFrozen = false;
  if (drawn) {  // an abandoned report leaves the screen and its colours as they were
    AddPageToScreen(kHorseReportColours, false);
  }
  EntryGainsFocus();
}

// Enter moves the focus to the report screen, which runs the report, unless
// the history list that this Enter opened took it.
void MainSession::EnterPressed() {
  if (enter_consumed_) {
    enter_consumed_ = false;
  } else {
    EntryLosesFocus();
  }
}

// As a typed Enter: the key-down handler, then the key-press handler.
void MainSession::DeliverSimulatedEnter() {
  NameEditKeyDown(Key::kEnter);
  Guarded([this] { EnterPressed(); });
}

// The press only shows the help: the page and the entry stay as they are
// (taking the focus from the entry would run the report on its text, a
// blank page for an empty entry).
void MainSession::GlassMouseDown() {
  Guarded([this] { desk_.ShowHelpWindow(kHelpShownCaption, true); });
}

void MainSession::GlassMouseUp() {
  Guarded([this] { desk_.ShowHelpWindow(kHelpHiddenCaption, false); });
}

void MainSession::ShowChart(bool drawn) {
  if (!drawn) return;
  page_race_ = nav_.HorseRaceKeys[0];  // the race just drawn
  AddPageToScreen(kRaceChartColours, true);
}

void MainSession::SetEntryText(std::string text) {
  if (text == name_text_) return;
  name_text_ = std::move(text);
  ++entry_revision_;
}

void MainSession::SetEntryFocus(bool focused) {
  if (focused == entry_focused_) return;
  entry_focused_ = focused;
  ++entry_revision_;
}

void MainSession::AddPageToScreen(ScreenColours colours, bool clear_first) {
  colours_ = colours;
  ++screen_revision_;
  if (clear_first) ClearScreen();
  AppendToScreen(page_.ScreenRows());
}

void MainSession::ClearScreen() {
  screen_lines_gone_ += screen_lines_.size();
  screen_lines_.clear();
}

void MainSession::AppendToScreen(const std::vector<std::string>& lines) {
  screen_lines_.insert(screen_lines_.end(), lines.begin(), lines.end());
  if (screen_lines_.size() <= kScreenLineLimit) return;
  const std::size_t over = screen_lines_.size() - kScreenLineLimit;
  screen_lines_.erase(screen_lines_.begin(),
                      screen_lines_.begin() + static_cast<std::ptrdiff_t>(over));
  screen_lines_gone_ += over;
}

std::string MainSession::AlternateViewCaption() const {
  return std::to_string(nav_.FigureViewMode);
}

std::string MainSession::PageTitle() const {
  return page_race_ ? ChartPrintoutTitle(*page_race_) : nav_.LastHorseName;
}

SystemTime MainSession::PrintoutTime() const {
  return setup_.local_time ? setup_.local_time() : LocalTimeNow();
}

std::string MainSession::NewPrintoutPath(const std::string& title) const {
  const SystemTime when = PrintoutTime();
  return FirstFreeFileName(setup_.printouts_folder,
                           [&](int number) { return PrintoutFileName(title, when, number); });
}

// A printer that prints to a file is offered a new file of the printouts
// folder, named after the page on the screen as a page printed without a
// printer is, unless the person chose a file of their own before.
void MainSession::RunPrinterSetup() {
  std::error_code ignored;  // a folder that cannot be made is named when printing into it
  std::filesystem::create_directories(setup_.printouts_folder, ignored);
  const std::string chosen = desk_.AvailablePrinters().chosen_file;
  if (!chosen.empty() && chosen != offered_file_) {
    desk_.RunPrinterSetup(chosen);
    return;
  }
  offered_file_ = NewPrintoutPath(PageTitle());
  desk_.RunPrinterSetup(offered_file_);
}

// The page goes to the printer chosen in the printer setup, else to the
// system's printer, else, with no printer at all, to a PDF file in the
// printouts folder. A chosen printer that prints to the file the setup
// offered puts each page into a new file of the printouts folder named
// after it, so no page goes into a file named after another. A page printed
// to a file says where it went, so no file is replaced unawares.
void MainSession::PrintReportPage() {
  std::vector<std::string> rows;
  for (int r = 1; r <= 60; ++r) rows.push_back(PrintedRowText(page_.Row(r)));
  PrintPage(PageTitle(), rows);
}

void MainSession::PrintPage(const std::string& title, const std::vector<std::string>& rows) {
  const Printing::Printers printers = desk_.AvailablePrinters();
  std::string error;
  if (printers.chosen && !printers.chosen_file.empty() && printers.chosen_file == offered_file_) {
    PrintIntoFile(setup_.printouts_folder, FilePrinter::kChosenIntoFile, title, rows);
  } else if (printers.chosen && !printers.chosen_file.empty()) {
    const std::string& path = printers.chosen_file;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    PrintIntoFile(folder.empty() ? "." : folder, FilePrinter::kChosenOwnFile, title, rows, path);
  } else if (printers.chosen) {
    error = desk_.PrintOnChosenPrinter(title, rows);
  } else if (printers.system_printer) {
    error = desk_.PrintOnSystemPrinter(title, rows);
  } else {
    PrintIntoFile(setup_.printouts_folder, FilePrinter::kNoPrinter, title, rows);
  }
  if (!error.empty()) desk_.ShowError(error);
}

// A folder no file can be made in is named before anything is printed, not
// left to the printer's word of a page it could not begin. The page is made
// in memory and written here, every write checked, so a full disk is told as
// what failed and leaves no file.
void MainSession::PrintIntoFile(const std::string& folder, FilePrinter printer,
                                const std::string& title, const std::vector<std::string>& rows,
                                const std::string& own_file) {
  const bool no_printer = printer == FilePrinter::kNoPrinter;
  const std::string the_folder =
      (no_printer ? "There is no printer, and the folder " : "The folder ") + folder;
  namespace fs = std::filesystem;
  if (fs::path(folder).lexically_normal() == fs::path(setup_.printouts_folder).lexically_normal()) {
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
      desk_.ShowError(the_folder + " for printing to a file could not be made.");
      return;
    }
  }
  if (const std::string why = FolderWriteError(folder); !why.empty()) {
    desk_.ShowError(the_folder + " for printing to a file cannot be written: " + why + ".");
    return;
  }
  const Printing::PdfPage pdf = desk_.PageAsPdf(title, rows, !no_printer);
  if (!pdf.error.empty()) {
    desk_.ShowError(pdf.error);
    return;
  }
  std::string written;
  try {
    if (printer == FilePrinter::kChosenOwnFile) {
      ReplaceWritableFile(own_file, pdf.bytes);
      written = own_file;
    } else {
      const SystemTime when = PrintoutTime();
      written = WriteNewFile(
          folder, [&](int number) { return PrintoutFileName(title, when, number); }, pdf.bytes);
    }
  } catch (const IoError& error) {
    desk_.ShowError((no_printer ? "There is no printer, and the page" : "The page") +
                    std::string(" could not be written to a file in the folder ") + folder + ": " +
                    error.ErrorText() + ".");
    return;
  }
  desk_.ShowMessage((no_printer ? "There is no printer: the" : "The") +
                    std::string(" page was printed to the file\n") + written);
}

void MainSession::PersonCommand(PersonKind kind) {
  const bool trainer = kind == PersonKind::kTrainer;
  nav_.PendingNameFlag = false;
  const PersonFile& persons = db_.Persons(kind);
  const uint16_t mask = persons.Parameters().number_mask;
  uint16_t& current = trainer ? nav_.CurrentTrainerNumber : nav_.CurrentJockeyNumber;
  PersonPickList& pick_list = trainer ? trainer_pick_list_ : jockey_pick_list_;
  pick_list.Show(persons, persons.ReadMap(current & mask));
  if (Modal(pick_list) != ListResult::kOk) return;
  const std::string person_text = pick_list.ChosenText();
  current = pick_list.ChosenNumber();

  PersonCombos combos = PersonCombinations(db_, loaded_, kind, current);
  combination_browser_.SetListsFolder(setup_.resources_folder + "/Lists");
  combination_browser_.Show(kind, person_text, std::move(combos.rows), std::move(combos.chains),
                            nav_.CurrentHorseId);
  angles_.SetPerson(kind, current & mask, persons.NameByNumber(current));
  const ListResult result = Modal(combination_browser_);
  angles_.Close();
  if (result != ListResult::kOk) return;
  const std::string horse = combination_browser_.ChosenHorseName();
  if (horse.empty()) return;
  nav_.PendingHorseName = horse;
  nav_.PendingNameFlag = true;
  Post(PendingAction::kSimulatedEnter);
}

// F5: the chart browser; a race chosen there is drawn as a step along its
// card would draw it, so Left and Right walk that card and Up and Down still
// go through the current horse's races.
void MainSession::BrowseCharts() {
  FillChartBrowser();
  if (Modal(chart_browser_) != ListResult::kOk) return;
  const std::optional<RaceListRow> race = chart_browser_.ChosenRace();
  if (!race) return;
  ReportContext context = Context();
  ShowChart(ShowChartOfRace(context, race->first_line));
}

void MainSession::FillChartBrowser() {
  if (chart_browser_filled_) return;
  loaded_.RaceDays = BuildRaceDayTable(db_.charts);
  chart_browser_.Fill(loaded_.RaceDays);
  chart_browser_.ReadRacesFrom(db_);
  chart_browser_filled_ = true;
}

void MainSession::OpenBook() {
  book_list_.Fill(setup_.resources_folder);
  if (Modal(book_list_) != ListResult::kOk) return;
  if (const std::optional<std::string> path = book_list_.ChosenPath())
    desk_.OpenDocument(*path, ReportOpenFailure(*path));
}

void MainSession::OpenWebLink() {
  if (Modal(web_links_) != ListResult::kOk) return;
  const std::optional<std::string> address = web_links_.ChosenAddress();
  if (!address) return;
  desk_.OpenAddress(*address, ReportOpenFailure(*address));
  if (web_links_.ClosesProgram())
    Post(PendingAction::kCloseMainWindow,
         std::chrono::milliseconds(WebLinks::kCloseDelayMilliseconds));
}

DocumentOpener::OpenFailed MainSession::ReportOpenFailure(std::string target) {
  return [this, target = std::move(target)](OpenFailure why) {
    if (closed_) return;
    open_failures_.push_back(CannotOpenText(target, why));
    Post(PendingAction::kReportOpenFailure);
  };
}

}  // namespace quorrel
