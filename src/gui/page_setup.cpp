/*
 * Settles the paper and the margins of a page before it is drawn, using the locale where the
 * printer offers no valid paper size.
 */
#include "gui/page_setup.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace quorrel::gui {

QPageSize LocalePaper(const QLocale& locale) {
  const QLocale::Territory territory = locale.territory();
  const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
  return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

void ChoosePaper(QPrinter& printer, const QLocale& locale) {
  // A default QPageSize is invalid, so output that is not native, such as PDF, takes the locale's
  // paper.
  QPageSize paper;
  if (printer.outputFormat() == QPrinter::NativeFormat)
    paper = QPrinterInfo(printer).defaultPageSize();
  printer.setPageSize(paper.isValid() ? paper : LocalePaper(locale));
}

void WidenMargins(QPagedPaintDevice& page) {
  const QMarginsF now = page.pageLayout().margins(QPageLayout::Millimeter);
  // Each side is raised separately and wider margins stay, so a repeated call changes nothing
  // more.
  const auto wide = [](double margin) { return std::max(margin, kLeastMarginMillimetres); };
  page.setPageMargins(
      QMarginsF(wide(now.left()), wide(now.top()), wide(now.right()), wide(now.bottom())),
      QPageLayout::Millimeter);
}

}  // namespace quorrel::gui
