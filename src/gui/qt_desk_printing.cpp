// The desk's printers: the printer setup and a page printed on a printer or
// into a PDF file. Which of them a page goes to is the session's choice.
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "gui/layout.h"
#include "gui/page_printer.h"
#include "gui/qt_desk.h"
#include "gui/qt_text.h"

namespace quorrel::gui {

void QtDesk::RunPrinterSetup() {
  // A printer chosen before stays chosen when the dialog is cancelled.
  std::unique_ptr<QPrinter> printer = std::move(chosen_printer_);
  const bool chosen_before = printer != nullptr;
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), main_window_);
  dialog.setObjectName(kPrinterSetupName);
  dialog.setWindowTitle(kPrinterSetupCaption);
  if (dialog.exec() == QDialog::Accepted || chosen_before) chosen_printer_ = std::move(printer);
}

Printing::Printers QtDesk::AvailablePrinters() {
  Printers printers;
  printers.chosen = chosen_printer_ != nullptr;
  if (printers.chosen && chosen_printer_->outputFormat() == QPrinter::PdfFormat)
    printers.chosen_file = CoreText(chosen_printer_->outputFileName());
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
  return CoreText(PrintPageOn(printer, title, rows));
}

std::string QtDesk::PrintToFile(const std::string& path, const std::string& title,
                                const std::vector<std::string>& rows) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QtText(path));
  return CoreText(PrintPageOn(printer, title, rows));
}

}  // namespace quorrel::gui
