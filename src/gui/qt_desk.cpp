#include "gui/qt_desk.h"

#include <QPrinter>
#include <QProcess>
#include <QTimer>

#include "gui/chart_browser_dialog.h"
#include "gui/combination_dialog.h"
#include "gui/history_dialog.h"
#include "gui/list_dialog.h"
#include "gui/qt_text.h"
#include "gui/small_windows.h"
#include "platform/desktop_entry.h"
#include "session/chart_browser.h"
#include "session/combination_browser.h"
#include "session/horse_history.h"

namespace quorrel::gui {

QtDesk::QtDesk()
    : opener_([this](const std::string& target) { Start(QStringLiteral("xdg-open"), target); }) {}

QtDesk::~QtDesk() = default;

void QtDesk::Attach(QWidget* main_window, MainWindowHooks hooks, DesktopEntries entries) {
  main_window_ = main_window;
  hooks_ = std::move(hooks);
  entries_ = std::move(entries);
}

void QtDesk::CreateWindows() {
  auto windows = std::make_unique<ListWindows>();
  windows->combination = new CombinationDialog(main_window_);
  windows->horse_pick_list = new ListDialog(kHorsePickDesign, main_window_);
  windows->trainer_pick_list = new ListDialog(kTrainerPickDesign, main_window_);
  windows->jockey_pick_list = new ListDialog(kJockeyPickDesign, main_window_);
  windows->history = new HistoryDialog(main_window_);
  windows->books = new ListDialog(kBookListDesign, main_window_);
  help_ = std::make_unique<HelpWindow>(main_window_);
  windows->web_links = new ListDialog(kWebLinkDesign, main_window_);
  windows->chart_browser = new ChartBrowserDialog(main_window_);
  windows_ = std::move(windows);
}

// Each kind of list window in its own dialog.
ListResult QtDesk::ShowModal(ListWindow& window) {
  if (!windows_ || !windows_->chart_browser) return ListResult::kCancel;  // no main window
  switch (window.Kind()) {
    case WindowKind::kHorsePickList:
      return windows_->horse_pick_list->Run(window);
    case WindowKind::kTrainerPickList:
      return windows_->trainer_pick_list->Run(window);
    case WindowKind::kJockeyPickList:
      return windows_->jockey_pick_list->Run(window);
    case WindowKind::kCombinationBrowser:
      return windows_->combination->Show(static_cast<CombinationBrowser&>(window));
    case WindowKind::kHorseHistory:
      return windows_->history->Show(static_cast<HorseHistory&>(window));
    case WindowKind::kChartBrowser:
      return windows_->chart_browser->Show(static_cast<ChartBrowser&>(window));
    case WindowKind::kBookList:
      return windows_->books->Run(window);
    case WindowKind::kWebLinks:
      return windows_->web_links->Run(window);
  }
  return ListResult::kCancel;
}

void QtDesk::ShowHelpWindow(const std::string& caption, bool shown) {
  if (!help_) return;
  if (shown) {
    help_->ShowOver(QtText(caption));
  } else {
    help_->setWindowTitle(QtText(caption));
    help_->hide();
  }
}

// The timer belongs to the main window, so none fires once it is gone.
void QtDesk::RunPendingAfter(int milliseconds) {
  if (main_window_ != nullptr && hooks_.run_pending)
    QTimer::singleShot(milliseconds, main_window_, hooks_.run_pending);
}

void QtDesk::CloseMainWindow() {
  if (hooks_.close_window) hooks_.close_window();
}

void QtDesk::Start(const QString& program, const std::string& argument) {
  // One argument, never through a shell.
  if (!QProcess::startDetached(program, {QtText(argument)}))
    ShowError(CoreText(
        QStringLiteral("%1 could not be started to open %2").arg(program, QtText(argument))));
}

void QtDesk::OpenDocument(const std::string& path) { opener_(path); }

void QtDesk::OpenAddress(const std::string& address) { opener_(address); }

void QtDesk::CreateDesktopShortcut(const std::string& name) {
  CreateDesktopShortcutIn(entries_.desktop_folder, entries_.program_path, name);
}

void QtDesk::DeleteDesktopShortcut(const std::string& name) {
  DeleteDesktopEntryIn(entries_.desktop_folder, name);
}

}  // namespace quorrel::gui
