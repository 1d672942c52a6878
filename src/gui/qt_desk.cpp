#include "gui/qt_desk.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTimer>

#include "gui/chart_browser_dialog.h"
#include "gui/combination_dialog.h"
#include "gui/history_dialog.h"
#include "gui/list_dialog.h"
#include "gui/page_printer.h"
#include "gui/qt_text.h"
#include "gui/small_windows.h"
#include "platform/desktop_entry.h"
#include "platform/product_names.h"
#include "session/book_list.h"
#include "session/chart_browser.h"
#include "session/combination_browser.h"
#include "session/horse_history.h"
#include "session/horse_pick_list.h"
#include "session/list_window_visitor.h"
#include "session/person_pick_list.h"
#include "session/web_links.h"

namespace quorrel::gui {
namespace {}  // namespace

// Shows each kind of list window in its own dialog.
class QtDesk::DialogPicker : public ListWindowVisitor {
 public:
  explicit DialogPicker(const ListWindows& windows) : windows_(windows) {}
  ListResult Result() const { return result_; }

  void Visit(HorsePickList& window) override { result_ = windows_.horse_pick_list->Run(window); }
  // The trainer and the jockey lists are told apart by their captions.
  void Visit(PersonPickList& window) override {
    ListDialog& dialog = window.Caption() == kJockeyPickDesign.caption
                             ? *windows_.jockey_pick_list
                             : *windows_.trainer_pick_list;
    result_ = dialog.Run(window);
  }
  void Visit(CombinationBrowser& window) override { result_ = windows_.combination->Show(window); }
  void Visit(HorseHistory& window) override { result_ = windows_.history->Show(window); }
  void Visit(ChartBrowser& window) override { result_ = windows_.chart_browser->Show(window); }
  void Visit(BookList& window) override { result_ = windows_.books->Run(window); }
  void Visit(WebLinks& window) override { result_ = windows_.web_links->Run(window); }

 private:
  const ListWindows& windows_;
  ListResult result_ = ListResult::kCancel;
};

QtDesk::QtDesk(std::string printouts_folder)
    : printouts_folder_(std::move(printouts_folder)),
      opener_([this](const std::string& target) { Start(QStringLiteral("xdg-open"), target); }) {}

QtDesk::~QtDesk() = default;

void QtDesk::Attach(QWidget* main_window, MainWindowHooks hooks, DesktopEntries entries) {
  main_window_ = main_window;
  hooks_ = std::move(hooks);
  entries_ = std::move(entries);
}

void QtDesk::CreateWindows() {
  auto windows = std::make_unique<ListWindows>();
  windows->combination = new CombinationDialog(main_window_, *this);
  windows->horse_pick_list = new ListDialog(kHorsePickDesign, main_window_);
  windows->trainer_pick_list = new ListDialog(kTrainerPickDesign, main_window_);
  windows->jockey_pick_list = new ListDialog(kJockeyPickDesign, main_window_);
  windows->history = new HistoryDialog(main_window_, *this);
  windows->books = new ListDialog(kBookListDesign, main_window_);
  help_ = std::make_unique<HelpWindow>(main_window_);
  windows->web_links = new ListDialog(kWebLinkDesign, main_window_);
  windows->chart_browser = new ChartBrowserDialog(main_window_);
  windows_ = std::move(windows);
}

ListResult QtDesk::ShowModal(ListWindow& window) {
  if (!windows_ || !windows_->chart_browser) return ListResult::kCancel;  // no main window
  DialogPicker picker(*windows_);
  window.Accept(picker);
  return picker.Result();
}

void QtDesk::ShowMessage(const std::string& text) {
  QMessageBox::information(main_window_, kAnalysisProgramName, QtText(text));
}

void QtDesk::ShowError(const std::string& text) {
  QMessageBox::critical(main_window_, kAnalysisProgramName, QtText(text));
}

std::optional<std::string> QtDesk::AskText(const std::string& caption, const std::string& prompt) {
  bool ok = false;
  const QString answer = QInputDialog::getText(main_window_, QtText(caption), QtText(prompt),
                                               QLineEdit::Normal, {}, &ok);
  if (!ok) return std::nullopt;
  return CoreText(answer);
}

std::optional<std::string> QtDesk::AskSavePath(const std::string& caption,
                                               const std::string& default_folder,
                                               const std::string& default_name) {
  const QString path = QFileDialog::getSaveFileName(
      main_window_, QtText(caption), QDir(QtText(default_folder)).filePath(QtText(default_name)),
      QStringLiteral("CSV files (*.csv);;All files (*)"));
  if (path.isEmpty()) return std::nullopt;
  return CoreText(path);
}

bool QtDesk::AskYesNo(const std::string& caption, const std::string& question) {
  return QMessageBox::question(main_window_, QtText(caption), QtText(question),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtDesk::AskChoice(const std::string& caption, const std::string& prompt,
                                             const std::vector<std::string>& choices) {
  QStringList items;
  for (const std::string& choice : choices) items.append(QtText(choice));
  bool ok = false;
  const QString answer =
      QInputDialog::getItem(main_window_, QtText(caption), QtText(prompt), items, 0,
                            /*editable=*/true, &ok);
  if (!ok) return std::nullopt;
  return CoreText(answer);
}

// The timer belongs to the main window, so none fires once it is gone.
void QtDesk::RunPendingAfter(int milliseconds) {
  if (main_window_ != nullptr && hooks_.run_pending)
    QTimer::singleShot(milliseconds, main_window_, hooks_.run_pending);
}

void QtDesk::CloseMainWindow() {
  if (hooks_.close_window) hooks_.close_window();
}

void QtDesk::CreateDesktopShortcut(const std::string& name) {
  CreateDesktopShortcutIn(entries_.desktop_folder, entries_.program_path, name);
}

void QtDesk::DeleteDesktopShortcut(const std::string& name) {
  DeleteDesktopEntryIn(entries_.desktop_folder, name);
}

void QtDesk::RunPrinterSetup() {
  // A printer chosen before stays chosen when the dialog is cancelled.
  std::unique_ptr<QPrinter> printer = std::move(chosen_printer_);
  const bool chosen_before = printer != nullptr;
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), main_window_);
  dialog.setWindowTitle(QStringLiteral("PrinterSetupDialog1"));
  if (dialog.exec() == QDialog::Accepted || chosen_before) chosen_printer_ = std::move(printer);
}

void QtDesk::PrintPage(const std::string& title, const std::vector<std::string>& rows) {
  QString error;
  if (chosen_printer_) {
    error = PrintPageOn(*chosen_printer_, title, rows);
    // A printer that prints to a file (chosen in the printer setup) says
    // where each page went, so no file is replaced unawares.
    if (error.isEmpty() && chosen_printer_->outputFormat() == QPrinter::PdfFormat) {
      QMessageBox::information(main_window_, kAnalysisProgramName,
                               QStringLiteral("The page was printed to the file\n%1")
                                   .arg(chosen_printer_->outputFileName()));
      return;
    }
  } else {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
      info = QPrinterInfo::availablePrinters().first();
    if (!info.isNull()) {
      QPrinter printer(info, QPrinter::HighResolution);
      error = PrintPageOn(printer, title, rows);
    } else {
      // No printer at all: the page goes to a PDF file.
      const QString folder = QtText(printouts_folder_);
      if (!QDir().mkpath(folder)) {
        ShowError(
            QStringLiteral(
                "There is no printer, and the folder %1 for printing to a file could not be made.")
                .arg(folder)
                .toStdString());
        return;
      }
      const QString path = PrintoutFilePath(folder, title, QDateTime::currentDateTime());
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      error = PrintPageOn(printer, title, rows);
      if (error.isEmpty()) {
        QMessageBox::information(
            main_window_, kAnalysisProgramName,
            QStringLiteral("There is no printer: the page was printed to the file\n%1").arg(path));
        return;
      }
      error += QStringLiteral(" (the file %1)").arg(path);
    }
  }
  if (!error.isEmpty()) ShowError(error.toStdString());
}

void QtDesk::Start(const QString& program, const std::string& argument) {
  // One argument, never through a shell.
  if (!QProcess::startDetached(program, {QtText(argument)}))
    ShowError(QStringLiteral("%1 could not be started to open %2")
                  .arg(program, QtText(argument))
                  .toStdString());
}

void QtDesk::OpenDocument(const std::string& path) { opener_(path); }

void QtDesk::OpenAddress(const std::string& address) { opener_(address); }

void QtDesk::ShowHelpWindow(const std::string& caption, bool shown) {
  if (!help_) return;
  if (shown) {
    help_->ShowOver(QtText(caption));
  } else {
    help_->setWindowTitle(QtText(caption));
    help_->hide();
  }
}

}  // namespace quorrel::gui
