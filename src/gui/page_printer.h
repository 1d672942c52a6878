#pragma once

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

}  // namespace quorrel::gui
