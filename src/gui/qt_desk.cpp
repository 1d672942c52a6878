/*
 * Shows the session's list and help windows over one main window, and passes timers, documents,
 * addresses and desktop entries on to the platform. Attach supplies the main window, the hooks and
 * the folders that the rest reads, so it comes before CreateWindows. Dialogs are kept in windows_
 * and help_ and used again, whether CreateWindows or a first showing made them.
 */
#include "gui/qt_desk.h"

#include <QPrinter>
#include <QTimer>

#include "gui/chart_browser_dialog.h"
#include "gui/combination_dialog.h"
#include "gui/history_dialog.h"
#include "gui/list_dialog.h"
#include "gui/opener_watch.h"
#include "gui/qt_path.h"
#include "gui/qt_text.h"
#include "gui/small_windows.h"
#include "platform/desktop_entry.h"
#include "session/chart_browser.h"
#include "session/combination_browser.h"
#include "session/horse_history.h"

namespace quorrel::gui {

QtDesk::QtDesk()
    : windows_(std::make_unique<ListWindows>()),
      opener_([this](const std::string& target, OpenFailed failed) {
        // main_window_ is read when something is opened, not when the desk is built, so this
        // opener, stored before Attach, still gets the window attached later.
        OpenerWatch::Start(QStringLiteral("xdg-open"), target, main_window_, std::move(failed));
      }) {}

// Defined here, where HelpWindow and QPrinter are complete types, as their unique_ptr members
// need; the header only declares them.
QtDesk::~QtDesk() = default;

void QtDesk::Attach(QWidget* main_window, MainWindowHooks hooks, DesktopEntries entries) {
  main_window_ = main_window;
  hooks_ = std::move(hooks);
  entries_ = std::move(entries);
}

template <typename Dialog, typename... Design>
Dialog& QtDesk::Made(QPointer<Dialog>& dialog, const Design&... design) {
  // A QPointer turns null when its dialog is destroyed, so one that went with its parent is made
  // anew. The design counts only at the making.
  if (!dialog) dialog = new Dialog(design..., main_window_);
  return *dialog;
}

HelpWindow& QtDesk::MadeHelp() {
  if (!help_) help_ = std::make_unique<HelpWindow>(main_window_);
  return *help_;
}

void QtDesk::CreateWindows() {
  ListWindows& w = *windows_;
  Made(w.combination);
  Made(w.horse_pick_list, kHorsePickDesign);
  Made(w.trainer_pick_list, kTrainerPickDesign);
  Made(w.jockey_pick_list, kJockeyPickDesign);
  Made(w.history);
  Made(w.books, kBookListDesign);
  MadeHelp();
  Made(w.web_links, kWebLinkDesign);
  Made(w.chart_browser);
}

void QtDesk::FollowScale() {
  ListWindows& w = *windows_;
  for (ListDialog* dialog : std::initializer_list<ListDialog*>{
           w.combination, w.horse_pick_list, w.trainer_pick_list, w.jockey_pick_list, w.history,
           w.books, w.web_links, w.chart_browser})
    if (dialog != nullptr) dialog->FollowScale();
}

// Each kind of list window in its own dialog, made at its first showing.
ListResult QtDesk::ShowModal(ListWindow& window) {
  if (main_window_ == nullptr) return ListResult::kCancel;
  WaitForFonts();
  ListWindows& w = *windows_;
  switch (window.Kind()) {
    case WindowKind::kHorsePickList:
      return Made(w.horse_pick_list, kHorsePickDesign).Run(window);
    case WindowKind::kTrainerPickList:
      return Made(w.trainer_pick_list, kTrainerPickDesign).Run(window);
    case WindowKind::kJockeyPickList:
      return Made(w.jockey_pick_list, kJockeyPickDesign).Run(window);
    case WindowKind::kCombinationBrowser:
      // The cast is unchecked: a window whose Kind() is kCombinationBrowser must be a
      // CombinationBrowser, and likewise for the two kinds below.
      return Made(w.combination).Show(static_cast<CombinationBrowser&>(window));
    case WindowKind::kHorseHistory:
      return Made(w.history).Show(static_cast<HorseHistory&>(window));
    case WindowKind::kChartBrowser:
      return Made(w.chart_browser).Show(static_cast<ChartBrowser&>(window));
    case WindowKind::kBookList:
      return Made(w.books, kBookListDesign).Run(window);
    case WindowKind::kWebLinks:
      return Made(w.web_links, kWebLinkDesign).Run(window);
  }
  return ListResult::kCancel;
}

void QtDesk::ShowHelpWindow(const std::string& caption, bool shown) {
  if (main_window_ == nullptr) return;
  if (shown) {
    WaitForFonts();
    MadeHelp().ShowOver(QtText(caption));
  } else if (help_) {
    // Hiding makes no window; one already made takes the new caption even as it goes.
    help_->setWindowTitle(QtText(caption));
    help_->hide();
  }
}

// The timer belongs to the main window, so none fires once it is gone.
void QtDesk::RunPendingAfter(int milliseconds) {
  if (main_window_ != nullptr && hooks_.run_pending)
    QTimer::singleShot(milliseconds, main_window_, hooks_.run_pending);
}

void QtDesk::WaitForFonts() {
  if (!wait_for_fonts_) return;
  wait_for_fonts_();
  // Emptied after the call, so later calls return at once, while a wait that throws is kept for
  // the next try.
  wait_for_fonts_ = nullptr;
}

void QtDesk::CloseMainWindow() {
  if (hooks_.close_window) hooks_.close_window();
}

void QtDesk::OpenDocument(const std::string& path, OpenFailed failed) {
  // opener_ is called without a test, so SetOpener must be given a callable function.
  opener_(path, std::move(failed));
}

void QtDesk::OpenAddress(const std::string& address, OpenFailed failed) {
  opener_(address, std::move(failed));
}

void QtDesk::CreateDesktopShortcut(const std::string& name) {
  CreateDesktopShortcutIn(entries_.desktop_folder, entries_.program_path, name);
}

void QtDesk::DeleteDesktopShortcut(const std::string& name) {
  DeleteDesktopEntryIn(entries_.desktop_folder, name);
}

}  // namespace quorrel::gui
