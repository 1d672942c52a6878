#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "session/desk.h"

class QPrinter;

namespace quorrel::gui {

class ChartBrowserDialog;
class CombinationDialog;
class HelpWindow;
class HistoryDialog;
class QtOpenablePath;
class ListDialog;

// The desk of the real program in its roles: the list windows, the help
// window and the pending actions' timer (qt_desk.cpp), message and input
// boxes (qt_desk_dialogs.cpp), the printers (qt_desk_printing.cpp), the
// opener of documents and addresses and the desktop entries.
class QtDesk : public Desk {
 public:
  QtDesk();
  ~QtDesk() override;

  // What the desk does through the main window once it exists.
  struct MainWindowHooks {
    std::function<void()> run_pending;  // MainSession::RunPending, then a redraw
    std::function<void()> close_window;
  };
  // Where the desktop entries go and the program they start.
  struct DesktopEntries {
    std::string program_path;
    std::string desktop_folder;
  };
  void Attach(QWidget* main_window, MainWindowHooks hooks, DesktopEntries entries);
  // Each window beside the main window is made at its first showing and
  // shown again for every later one. This makes those not made yet, in the
  // program's order: the combination browser, the horse, trainer and jockey
  // pick lists, the history, the books, the help window, the web links, the
  // chart browser.
  void CreateWindows();
  // The scale changed (ScalePercent): the list window shown is laid out
  // again at once, the others at their next showing.
  void FollowScale();

  // Until `wait` has been called, the font configuration may still be being
  // read on another thread: the desk calls it before a window of it, the
  // main window's text controls included (WaitForFonts), makes a font.
  void FontsReadBy(std::function<void()> wait) { wait_for_fonts_ = std::move(wait); }
  void WaitForFonts();

  // Hands a document or an address to the platform; by default `xdg-open`
  // with it as its one argument, watched until it ends (OpenerWatch), which
  // tells the failure. Tests put a recorder in its place.
  using Opener = std::function<void(const std::string& document_or_address,
                                    DocumentOpener::OpenFailed failed)>;
  void SetOpener(Opener opener) { opener_ = std::move(opener); }

  // The windows.
  ListResult ShowModal(ListWindow& window) override;
  void ShowHelpWindow(const std::string& caption, bool shown) override;
  void RunPendingAfter(int milliseconds) override;
  void CloseMainWindow() override;
  // The dialogs.
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> AskText(const std::string& caption,
                                     const std::string& prompt) override;
  bool AskYesNo(const std::string& caption, const std::string& question) override;
  bool AskCloseWithoutSaving(const std::string& question) override;
  std::optional<std::string> AskSavePath(const std::string& caption,
                                         const std::string& default_folder,
                                         const std::string& default_name) override;
  std::optional<std::string> AskChoice(const std::string& caption, const std::string& prompt,
                                       const std::vector<std::string>& choices) override;
  // The printers.
  void RunPrinterSetup(const std::string& file) override;
  Printers AvailablePrinters() override;
  std::string PrintOnChosenPrinter(const std::string& title,
                                   const std::vector<std::string>& rows) override;
  std::string PrintOnSystemPrinter(const std::string& title,
                                   const std::vector<std::string>& rows) override;
  PdfPage PageAsPdf(const std::string& title, const std::vector<std::string>& rows,
                    bool as_chosen_printer) override;
  // Documents and addresses, desktop entries.
  void OpenDocument(const std::string& path, OpenFailed failed) override;
  void OpenAddress(const std::string& address, OpenFailed failed) override;
  void CreateDesktopShortcut(const std::string& name) override;
  void DeleteDesktopShortcut(const std::string& name) override;

  HelpWindow* Help() const { return help_.get(); }  // null until first shown

 private:
  // The list windows, each made once, when first asked for.
  struct ListWindows;
  template <typename Dialog, typename... Design>
  Dialog& Made(QPointer<Dialog>& dialog, const Design&... design);
  HelpWindow& MadeHelp();

  QPointer<QWidget> main_window_;
  MainWindowHooks hooks_;
  DesktopEntries entries_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<ListWindows> windows_;
  Opener opener_;
  std::unique_ptr<QPrinter> chosen_printer_;  // kept from the printer setup for the next prints
  // The file the last printer setup offered, by a name its dialog can hold
  // (a path need not be UTF-8), and the path of a file the printer chose.
  std::unique_ptr<QtOpenablePath> offered_file_;
  std::string ChosenFile(const QString& file) const;
  std::function<void()> wait_for_fonts_;  // empty once waited for
};

// Children of the main window, which ends them.
struct QtDesk::ListWindows {
  QPointer<CombinationDialog> combination;
  QPointer<ListDialog> horse_pick_list;
  QPointer<ListDialog> trainer_pick_list;
  QPointer<ListDialog> jockey_pick_list;
  QPointer<HistoryDialog> history;
  QPointer<ListDialog> books;
  QPointer<ListDialog> web_links;
  QPointer<ChartBrowserDialog> chart_browser;
};

}  // namespace quorrel::gui
