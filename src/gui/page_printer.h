#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

class QPrinter;

namespace quorrel::gui {

// Prints `rows` (already in printable characters) under `title` on one page
// of `printer`: the title at (525, 75) and the rows from y 325 on, in device
// units of a 600 dots per inch printer scaled to this one, from the top left
// corner inside margins of at least 10 mm, 64 lines a page, in a font of 12
// points or the size below that fits the widest row between the margins.
// Empty when done, else the error, naming the file of a PDF printer.
QString PrintPageOn(QPrinter& printer, const std::string& title,
                    const std::vector<std::string>& rows);

// The same page as the bytes of a PDF document made in memory, on the paper
// and margins and at the resolution of `like`; the error, or empty when made.
// A PDF printer's own writing of its file hides a failed write (a full disk
// leaves an empty file that it calls printed), so the bytes are written by
// whoever asked for them, checking every write.
struct PdfDocument {
  QByteArray bytes;
  QString error;
};
PdfDocument PageAsPdf(const QPrinter& like, const std::string& title,
                      const std::vector<std::string>& rows);

}  // namespace quorrel::gui
