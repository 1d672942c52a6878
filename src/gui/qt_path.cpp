/*
 * Carries paths between the core's bytes and Qt's Unicode text, so that a file below a folder
 * whose name is not UTF-8 can still be reached. QtOpenablePath builds the name to offer, and
 * CorePathOf reverses it, falling back on CorePathFrom, which compares the choice with the offered
 * path as shown.
 */
#include "gui/qt_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/utf8_text.h"

namespace quorrel::gui {

QString QtPathText(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string CorePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string CorePathFrom(const QString& chosen, const std::string& offered) {
  // The offered path, then each folder of it, longest first.
  std::size_t end = offered.size();
  // With "/a/b.csv" offered and "/a/c.csv" chosen, the whole path does not match, then "/a" does,
  // giving "/a" + "/c.csv".
  for (;;) {
    const std::string folder = offered.substr(0, end);
    const QString shown = QtPathText(folder);
    // A longer chosen is certain once equality has failed, so at() stays in range; its slash test
    // keeps "/a" from matching "/ab".
    if (chosen == shown || (chosen.startsWith(shown) &&
                            (shown.endsWith(QLatin1Char('/')) || chosen.at(shown.size()) == '/')))
      return folder + CorePath(chosen.mid(shown.size()));
    // At end 0, end - 1 would wrap round and rfind would search the whole path again, without end.
    const std::size_t slash = end == 0 ? std::string::npos : offered.rfind('/', end - 1);
    if (slash == std::string::npos) return CorePath(chosen);
    end = slash;
  }
}

QtOpenablePath::QtOpenablePath(const std::string& path) : path_(path) {
  if (IsUtf8Text(path)) {
    name_ = QtPathText(path);
    return;
  }
  // The end of the last name that is not UTF-8 ("/" is never part of a
  // character of more bytes, so the names can be tested one by one).
  std::size_t end = 0;
  // In "/d/BAD/f.csv", with BAD three bytes that are not UTF-8, end becomes 6: the folder is
  // "/d/BAD" and "/f.csv" follows the descriptor's name.
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (!IsUtf8Text(std::string_view(path).substr(start, slash - start))) end = slash;
    start = slash + 1;
  }
  if (end == path.size()) {
    problem_ = path + ": its file name is not UTF-8 text, and only such a name can be given to Qt";
    return;
  }
  folder_path_ = path.substr(0, end);
  // O_PATH needs no read permission on the folder itself, and O_CLOEXEC keeps the descriptor out
  // of programs started later.
  folder_ = ::open(folder_path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    const int error = errno;
    problem_ =
        folder_path_ + ": " + std::strerror(error) + " (error " + std::to_string(error) + ")";
    return;
  }
  name_ = FolderName() + QtPathText(path.substr(end));
}

QString QtOpenablePath::FolderName() const {
  return QStringLiteral("/proc/self/fd/%1").arg(folder_);
}

std::string QtOpenablePath::CorePathOf(const QString& chosen) const {
  if (folder_ >= 0) {
    const QString folder = FolderName();
    // The added slash keeps descriptor 7 from matching a path under descriptor 70.
    if (chosen.startsWith(folder + '/')) return folder_path_ + CorePath(chosen.mid(folder.size()));
  }
  return CorePathFrom(chosen, path_);
}

QtOpenablePath::~QtOpenablePath() {
  if (folder_ >= 0) ::close(folder_);
}

}  // namespace quorrel::gui
