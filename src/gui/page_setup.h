#pragma once

#include <QLocale>
#include <QPageSize>

class QPagedPaintDevice;
class QPrinter;

namespace quorrel::gui {

// The paper of the person's part of the world: Letter in the United States
// and Canada, A4 everywhere else.
QPageSize LocalePaper(const QLocale& locale);

// The paper of a printer not set up yet: the printer's own default paper when
// it reports one (a PDF file has none), else the paper of `locale`.
void ChoosePaper(QPrinter& printer, const QLocale& locale = QLocale());

// The narrowest margin printed on every side; a printer that cannot print as
// near the edge keeps its own.
inline constexpr double kLeastMarginMillimetres = 10.0;
// Widens each of the page's margins (a printer's, a PDF document's) to at
// least kLeastMarginMillimetres.
void WidenMargins(QPagedPaintDevice& page);

}  // namespace quorrel::gui
