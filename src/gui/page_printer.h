#pragma once

#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

class QPrinter;

namespace quorrel::gui {

// Prints `rows` (already in printable characters) under `title` on one page
// of `printer`: the title at (525, 75) and the rows from y 325 on, in device
// units of a 600 dots per inch printer scaled to this one, 64 lines a page.
// Empty when done, else the error.
QString PrintPageOn(QPrinter& printer, const std::string& title,
                    const std::vector<std::string>& rows);

// The file a page is printed to where there is no printer: the title (or
// "Quorrel") and the time, in `folder`.
QString PrintoutFilePath(const QString& folder, const std::string& title, const QDateTime& when);

}  // namespace quorrel::gui
