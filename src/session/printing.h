#pragma once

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
  // sheet of the printer chosen in the setup, a printer that prints to a
  // file into `into_file` when it is given, else into its own; the error
  // (naming the file of a printer that prints to one), or empty when done.
  // Nothing is printed and an error is given when no printer was chosen.
  virtual std::string PrintOnChosenPrinter(const std::string& title,
                                           const std::vector<std::string>& rows,
                                           const std::string& into_file) = 0;
  // The same on the system's default printer, else on the first printer
  // there is.
  virtual std::string PrintOnSystemPrinter(const std::string& title,
                                           const std::vector<std::string>& rows) = 0;
  // The same into the PDF file `path`.
  virtual std::string PrintToFile(const std::string& path, const std::string& title,
                                  const std::vector<std::string>& rows) = 0;

  // The printers there are to choose from.
  struct Printers {
    bool chosen = false;          // one was chosen in the printer setup
    std::string chosen_file;      // the file that printer prints to; empty for paper
    bool system_printer = false;  // a default printer, or any printer at all
  };
  virtual Printers AvailablePrinters() = 0;
};

}  // namespace quorrel
