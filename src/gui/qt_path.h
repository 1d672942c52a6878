#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quorrel::gui {

// Paths at the Qt boundary. The core keeps a path as the bytes the file
// system knows it by. Qt holds a file name as Unicode text and converts it to
// and from UTF-8 whatever the locale (QFile::encodeName, decodeName): a byte
// that belongs to no UTF-8 character comes back as U+FFFD, whose UTF-8 names
// another file. So a path goes to Qt as text to be shown (QtPathText), or
// through a name that reaches the same file (QtOpenablePath), to be opened
// by Qt itself or offered in a dialog and taken back from it.

// The path as a person reads it.
QString QtPathText(std::string_view path);
// The bytes of a path Qt gives.
std::string CorePath(const QString& path);
// The path a dialog that was offered `offered` hands back: where `chosen`
// lies in a folder of `offered` as the dialog showed it, that folder's own
// bytes, then the rest as Qt gives it.
std::string CorePathFrom(const QString& chosen, const std::string& offered);

// A name under which Qt opens the file at `path`, for files Qt reads or
// writes itself (a PDF printer's output, the settings file) and for dialogs,
// which accept only a folder that is there. A UTF-8 path is
// its own name. Another is reached through the folder of its last name that
// is not UTF-8, held open for this object's life and named by /proc/self/fd;
// the names after it need not exist yet. A path whose own file name is not
// UTF-8, or whose folder cannot be opened, has no such name: then Name() is
// empty and Problem() says why, naming the path.
class QtOpenablePath {
 public:
  explicit QtOpenablePath(const std::string& path);
  ~QtOpenablePath();
  QtOpenablePath(const QtOpenablePath&) = delete;
  QtOpenablePath& operator=(const QtOpenablePath&) = delete;

  const QString& Name() const { return name_; }
  const std::string& Problem() const { return problem_; }
  // The path that a dialog offered Name() hands back, as bytes: a path in
  // the folder reached through /proc/self/fd is in that folder's own path.
  std::string CorePathOf(const QString& chosen) const;

 private:
  QString FolderName() const;

  std::string path_;
  std::string folder_path_;  // the folder reached through /proc/self/fd
  int folder_ = -1;
  QString name_;
  std::string problem_;
};

}  // namespace quorrel::gui
