#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorrel {

// The printers: the printer setup, and one page printed. Which printer a
// page goes to, and what the person is told of it, is the session's choice.
class Printing {
 public:
  virtual ~Printing() = default;

  // The printer setup (F1); a printer chosen there is kept for later prints.
  // Its printer that prints to a file offers `file`.
  virtual void RunPrinterSetup(const std::string& file) = 0;
  // Prints `rows` (already in printable characters) under `title` on one
  // sheet of the printer chosen in the setup; the error, or empty when done.
  // Nothing is printed and an error is given when no printer was chosen.
  // A chosen printer that prints to a file is given the page as a PDF
  // document instead (PageAsPdf), for the session to write.
  virtual std::string PrintOnChosenPrinter(const std::string& title,
                                           const std::vector<std::string>& rows) = 0;
  // The same on the system's default printer, else on the first printer
  // there is.
  virtual std::string PrintOnSystemPrinter(const std::string& title,
                                           const std::vector<std::string>& rows) = 0;
  // The same as the bytes of a PDF document, made in memory: on the paper
  // and margins of the chosen printer that prints to a file when
  // `as_chosen_printer`, else on the paper of a page printed without a
  // printer. Writing it into a file is the session's.
  struct PdfPage {
    std::vector<uint8_t> bytes;
    std::string error;  // empty when made
  };
  virtual PdfPage PageAsPdf(const std::string& title, const std::vector<std::string>& rows,
                            bool as_chosen_printer) = 0;

  // The printers there are to choose from.
  struct Printers {
    bool chosen = false;          // one was chosen in the printer setup
    std::string chosen_file;      // the file that printer prints to; empty for paper
    bool system_printer = false;  // a default printer, or any printer at all
  };
  virtual Printers AvailablePrinters() = 0;
};

}  // namespace quorrel
