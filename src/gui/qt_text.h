#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quorrel::gui {

// The one conversion between the core's text and Qt's. The core's texts are
// UTF-8, which is also how Qt takes local text on Linux. Paths are bytes that
// need not be UTF-8: they cross with the helpers of qt_path.h, and the paths
// the program works with stay std::string from end to end, so a name that is
// not valid UTF-8 still names its file.
inline QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string CoreText(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace quorrel::gui
