// The desk's printers: the printer setup and a page printed on a printer or
// made into a PDF document. Which of them a page goes to, and the file a PDF
// document is written into, is the session's choice.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <algorithm>

#include "gui/layout.h"
#include "gui/page_printer.h"
#include "gui/page_setup.h"
#include "gui/qt_desk.h"
#include "gui/qt_path.h"
#include "gui/qt_text.h"

namespace quorrel::gui {
namespace {

constexpr int kWidestFileLine = 720;  // pixels

// The dialog only chooses the printer: its button says so, and a printer
// that prints to a file offers `file`. The file's line is the dialog's own,
// found by its name; without it the dialog's default stands.
void ShapeSetupDialog(QPrintDialog& dialog, const QString& file) {
  dialog.setObjectName(kPrinterSetupName);
  dialog.setWindowTitle(kPrinterSetupCaption);
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  auto* line = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (line == nullptr) return;
  line->setText(file);
  // Wide enough to show the whole path, as far as a screen allows.
  const int shown = line->fontMetrics().horizontalAdvance(file) + 16;
  line->setMinimumWidth(std::min(shown, kWidestFileLine));
}

}  // namespace

std::string QtDesk::ChosenFile(const QString& file) const {
  return offered_file_ ? offered_file_->CorePathOf(file) : CorePath(file);
}

void QtDesk::RunPrinterSetup(const std::string& file) {
  // A printer chosen before stays chosen when the dialog is cancelled.
  std::unique_ptr<QPrinter> printer = std::move(chosen_printer_);
  const bool chosen_before = printer != nullptr;
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ChoosePaper(*printer);
  }
  QPrintDialog dialog(printer.get(), main_window_);
  offered_file_ = std::make_unique<QtOpenablePath>(file);
  ShapeSetupDialog(dialog,
                   offered_file_->Name().isEmpty() ? QtPathText(file) : offered_file_->Name());
  if (dialog.exec() == QDialog::Accepted || chosen_before) chosen_printer_ = std::move(printer);
}

Printing::Printers QtDesk::AvailablePrinters() {
  Printers printers;
  printers.chosen = chosen_printer_ != nullptr;
  if (printers.chosen && chosen_printer_->outputFormat() == QPrinter::PdfFormat)
    printers.chosen_file = ChosenFile(chosen_printer_->outputFileName());
  printers.system_printer =
      !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinters().isEmpty();
  return printers;
}

std::string QtDesk::PrintOnChosenPrinter(const std::string& title,
                                         const std::vector<std::string>& rows) {
  if (!chosen_printer_) return "No printer was chosen.";
  return CoreText(PrintPageOn(*chosen_printer_, title, rows));
}

std::string QtDesk::PrintOnSystemPrinter(const std::string& title,
                                         const std::vector<std::string>& rows) {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
    info = QPrinterInfo::availablePrinters().first();
  if (info.isNull()) return "There is no printer.";
  QPrinter printer(info, QPrinter::HighResolution);
  ChoosePaper(printer);
  return CoreText(PrintPageOn(printer, title, rows));
}

Printing::PdfPage QtDesk::PageAsPdf(const std::string& title, const std::vector<std::string>& rows,
                                    bool as_chosen_printer) {
  PdfDocument document;
  if (as_chosen_printer && chosen_printer_ &&
      chosen_printer_->outputFormat() == QPrinter::PdfFormat) {
    document = gui::PageAsPdf(*chosen_printer_, title, rows);
  } else {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    ChoosePaper(printer);
    document = gui::PageAsPdf(printer, title, rows);
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(document.bytes.constData());
  return {{bytes, bytes + document.bytes.size()}, CoreText(document.error)};
}

}  // namespace quorrel::gui
