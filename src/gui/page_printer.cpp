/*
 * Lays out titled rows of text on a paged device, for a printer or for a PDF held in memory. Both
 * entry points go through DrawPage, which reports where drawing stopped as a PageFault;
 * PrintPageOn turns that into an error text, and PageAsPdf discards the partial bytes.
 */
#include "gui/page_printer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "gui/fonts.h"
#include "gui/layout.h"
#include "gui/page_setup.h"
#include "reports/print_layout.h"

namespace quorrel::gui {
namespace {

// Positions are in units of 600 per inch and are multiplied by resolution / 600: at 1200 the
// title's x of 525 becomes 1050.
constexpr double kDesignResolution = 600.0;
constexpr int kTitleX = 525, kTitleY = 75, kRowsY = 325;
constexpr int kPageColumns = 80;
constexpr double kRowPoints = 12.0, kSmallestRowPoints = 6.0;

QFont PrinterFont(double points) {
  QFont font;
  font.setFamilies({kCourierNew.design, kCourierNew.here});
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

// The rows' font: 12 points, or as much smaller as keeps the widest row (80
// columns at the least) whole between the margins.
QFont RowFont(const QPaintDevice& page, const std::vector<std::string>& rows) {
  std::size_t columns = kPageColumns;
  for (const std::string& row : rows) columns = std::max(columns, row.size());
  const QString widest(static_cast<qsizetype>(columns), QChar('M'));
  double points = kRowPoints;
  // Widths are measured with the metrics of the target device, going down from 12 in half points.
  // The search ends at 6 points even if the widest row is still too wide.
  while (points > kSmallestRowPoints &&
         QFontMetricsF(PrinterFont(points), &page).horizontalAdvance(widest) > page.width())
    points -= 0.5;
  return PrinterFont(points);
}

// The error of a printer that failed: the file a PDF printer writes, else
// the printer, and what it could not do.
QString Failed(const QPrinter& printer, const char* what) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return QStringLiteral("The file \"%1\" could not be written.").arg(printer.outputFileName());
  return QStringLiteral("The printer \"%1\" %2.")
      .arg(printer.printerName(), QString::fromLatin1(what));
}

// Text whose top edge is at y, as the printer service writes it.
void WriteAt(QPainter& painter, int x, int y, const std::string& text) {
  // drawText takes the baseline, so the ascent is added to the top edge. It comes from the
  // painter's current font, which must therefore be set before this call.
  painter.drawText(x, y + painter.fontMetrics().ascent(),
                   QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

// Where drawing a page stopped, if it did.
enum class PageFault { kNone, kBegin, kNewPage, kEnd };

PageFault DrawPage(QPagedPaintDevice& device, int resolution, const std::string& title,
                   const std::vector<std::string>& rows) {
  const uint16_t lines_per_page = FitLinesPerPage(64, 64, static_cast<uint16_t>(rows.size()));
  // The margins are settled before the painter begins, because the font fit and the line height
  // below are taken from the area they leave.
  WidenMargins(device);
  QPainter painter;
  if (!painter.begin(&device)) return PageFault::kBegin;
  const QFont row_font = RowFont(*painter.device(), rows);
  const double scale = resolution / kDesignResolution;
  const int page_height = painter.device()->height();
  // With a height of 6600 and 64 lines, 6187.5 / 68 is cut to 90. The quarter is then 22, and at
  // scale 1 the first row starts at 11 + 325 = 336.
  const int line_height = static_cast<int>(page_height * 0.9375 / (lines_per_page * 1.0625));
  const int quarter = line_height / 4;
  int printed = 0;
  int y = 0;
  for (const std::string& row : rows) {
    // A new page starts only when another row is waiting, so an exactly full page leaves no blank
    // one after it. Resetting the count makes the block below repeat the title and restore the row
    // font.
    if (printed == lines_per_page) {
      printed = 0;
      if (!device.newPage()) return PageFault::kNewPage;
    }
    if (printed == 0) {
      painter.setFont(PrinterFont(24));
      WriteAt(painter, static_cast<int>(kTitleX * scale), static_cast<int>(kTitleY * scale), title);
      painter.setFont(row_font);
      y = quarter / 2 + static_cast<int>(kRowsY * scale);
    }
    ++printed;
    WriteAt(painter, 0, y, row);
    y += line_height;
  }
  return painter.end() ? PageFault::kNone : PageFault::kEnd;
}

}  // namespace

QString PrintPageOn(QPrinter& printer, const std::string& title,
                    const std::vector<std::string>& rows) {
  switch (DrawPage(printer, printer.resolution(), title, rows)) {
    case PageFault::kBegin:
      return Failed(printer, "could not begin the page");
    case PageFault::kNewPage:
      return Failed(printer, "could not start a new page");
    case PageFault::kEnd:
      return Failed(printer, "failed while printing the page");
    case PageFault::kNone:
      break;
  }
  // The printer's own state is checked as well, since a fault may show there although every
  // painter call succeeded.
  if (printer.printerState() == QPrinter::Error)
    return Failed(printer, "failed while printing the page");
  return {};
}

PdfDocument PageAsPdf(const QPrinter& like, const std::string& title,
                      const std::vector<std::string>& rows) {
  PdfDocument document;
  // The buffer writes straight into document.bytes and is declared before the writer, so it
  // outlives it.
  QBuffer buffer(&document.bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(like.resolution());
  writer.setPageLayout(like.pageLayout());
  writer.setPdfVersion(like.pdfVersion());
  writer.setCreator(like.creator());
  writer.setTitle(like.docName());
  // DrawPage has ended its painter by the time it returns, so the bytes are final here. After a
  // fault they are cleared, and an error never comes with a partial document.
  if (DrawPage(writer, like.resolution(), title, rows) != PageFault::kNone) {
    document.bytes.clear();
    document.error = QStringLiteral("The page could not be made into a PDF document.");
  }
  return document;
}

}  // namespace quorrel::gui
