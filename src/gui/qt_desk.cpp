#include "gui/qt_desk.h"

#include <QDateTime>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTimer>

#include "gui/list_dialog.h"
#include "gui/page_printer.h"
#include "gui/small_windows.h"
#include "platform/desktop_entry.h"

namespace quorrel::gui {
namespace {

constexpr int kBusyRetryMilliseconds = 20;
const char* const kCaption = "Quorrel32";

QString Text(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtDesk::QtDesk(QString printouts_folder) : printouts_folder_(std::move(printouts_folder)) {}

QtDesk::~QtDesk() = default;

void QtDesk::Attach(QWidget* main_window, MainWindowHooks hooks, DesktopEntries entries) {
  main_window_ = main_window;
  hooks_ = std::move(hooks);
  entries_ = std::move(entries);
  help_ = std::make_unique<HelpWindow>(main_window);
}

ListResult QtDesk::ShowModal(ListWindow& window) {
  CommandScope modal(modal_depth_);
  ListDialog dialog(window, main_window_,
                    [this](const QString& text) { ShowError(text.toStdString()); });
  return dialog.Run();
}

void QtDesk::ShowMessage(const std::string& text) {
  CommandScope modal(modal_depth_);
  QMessageBox::information(main_window_, kCaption, Text(text));
}

void QtDesk::ShowError(const std::string& text) {
  CommandScope modal(modal_depth_);
  QMessageBox::critical(main_window_, kCaption, Text(text));
}

std::optional<std::string> QtDesk::AskText(const std::string& caption, const std::string& prompt) {
  CommandScope modal(modal_depth_);
  bool ok = false;
  const QString answer =
      QInputDialog::getText(main_window_, Text(caption), Text(prompt), QLineEdit::Normal, {}, &ok);
  if (!ok) return std::nullopt;
  return answer.toStdString();
}

void QtDesk::WhenIdle(int delay_ms, std::function<void()> action) {
  if (main_window_ == nullptr) return;
  QTimer::singleShot(delay_ms, main_window_, [this, action = std::move(action)]() mutable {
    if (Busy()) {
      WhenIdle(kBusyRetryMilliseconds, std::move(action));
    } else {
      action();
    }
  });
}

void QtDesk::PostSimulatedEnter() { WhenIdle(0, hooks_.deliver_enter); }

void QtDesk::PostShiftPress() { WhenIdle(0, hooks_.deliver_shift); }

void QtDesk::CloseMainWindowAfter(int milliseconds) { WhenIdle(milliseconds, hooks_.close_window); }

void QtDesk::CreateDesktopShortcut(const std::string& name) {
  CreateDesktopShortcutIn(entries_.desktop_folder.toStdString(),
                          entries_.program_path.toStdString(), name);
}

void QtDesk::DeleteDesktopShortcut(const std::string& name) {
  DeleteDesktopEntryIn(entries_.desktop_folder.toStdString(), name);
}

void QtDesk::RunPrinterSetup() {
  CommandScope modal(modal_depth_);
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
  } else {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
      info = QPrinterInfo::availablePrinters().first();
    if (!info.isNull()) {
      QPrinter printer(info, QPrinter::HighResolution);
      error = PrintPageOn(printer, title, rows);
    } else {
      // No printer at all: the page goes to a PDF file.
      if (!QDir().mkpath(printouts_folder_)) {
        ShowError(
            QStringLiteral(
                "There is no printer, and the folder %1 for printing to a file could not be made.")
                .arg(printouts_folder_)
                .toStdString());
        return;
      }
      const QString path = PrintoutFilePath(printouts_folder_, title, QDateTime::currentDateTime());
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      error = PrintPageOn(printer, title, rows);
      if (error.isEmpty()) {
        CommandScope modal(modal_depth_);
        QMessageBox::information(
            main_window_, kCaption,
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
  if (!QProcess::startDetached(program, {Text(argument)}))
    ShowError(QStringLiteral("%1 could not be started to open %2")
                  .arg(program, Text(argument))
                  .toStdString());
}

void QtDesk::OpenDocument(const std::string& path) { Start(QStringLiteral("xdg-open"), path); }

void QtDesk::OpenAddress(const std::string& address) { Start(QStringLiteral("xdg-open"), address); }

void QtDesk::ShowHelpWindow(const std::string& caption, bool shown) {
  if (!help_) return;
  if (shown) {
    help_->ShowOver(Text(caption));
  } else {
    help_->setWindowTitle(Text(caption));
    help_->hide();
  }
}

}  // namespace quorrel::gui
