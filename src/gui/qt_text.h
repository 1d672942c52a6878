#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quorrel::gui {

// The one conversion between the core's text and Qt's. The core's strings,
// paths among them, are UTF-8 (a file name as the file system gives it),
// which is also how Qt takes local text on Linux. A path goes to Qt only to
// be shown, or to a Qt dialog that hands one back; the paths the program
// works with stay std::string from end to end, so a name that is not valid
// UTF-8 still names its file.
inline QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string CoreText(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace quorrel::gui
