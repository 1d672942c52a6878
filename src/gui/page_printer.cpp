#include "gui/page_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "gui/fonts.h"
#include "gui/layout.h"
#include "reports/print_layout.h"

namespace quorrel::gui {
namespace {

constexpr double kDesignResolution = 600.0;
constexpr int kTitleX = 525, kTitleY = 75, kRowsY = 325;

QFont PrinterFont(int points) {
  QFont font;
  font.setFamilies({kCourierNew.design, kCourierNew.here});
  font.setPointSize(points);
  font.setBold(true);
  return font;
}

// Text whose top edge is at y, as the printer service writes it.
void WriteAt(QPainter& painter, int x, int y, const std::string& text) {
  painter.drawText(x, y + painter.fontMetrics().ascent(),
                   QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

QString PrintPageOn(QPrinter& printer, const std::string& title,
                    const std::vector<std::string>& rows) {
  const uint16_t lines_per_page = FitLinesPerPage(64, 64, static_cast<uint16_t>(rows.size()));
  QPainter painter;
  if (!painter.begin(&printer))
    return QStringLiteral("The printer \"%1\" could not begin the page.")
        .arg(printer.printerName());
  const double scale = printer.resolution() / kDesignResolution;
  const int page_height = painter.device()->height();
  const int line_height = static_cast<int>(page_height * 0.9375 / (lines_per_page * 1.0625));
  const int quarter = line_height / 4;
  int printed = 0;
  int y = 0;
  for (const std::string& row : rows) {
    if (printed == lines_per_page) {
      printed = 0;
      if (!printer.newPage())
        return QStringLiteral("The printer \"%1\" could not start a new page.")
            .arg(printer.printerName());
    }
    if (printed == 0) {
      painter.setFont(PrinterFont(24));
      WriteAt(painter, static_cast<int>(kTitleX * scale), static_cast<int>(kTitleY * scale), title);
      painter.setFont(PrinterFont(12));
      y = quarter / 2 + static_cast<int>(kRowsY * scale);
    }
    ++printed;
    WriteAt(painter, 0, y, row);
    y += line_height;
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return QStringLiteral("The printer \"%1\" failed while printing the page.")
        .arg(printer.printerName());
  return {};
}

}  // namespace quorrel::gui
