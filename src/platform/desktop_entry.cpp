#include "platform/desktop_entry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/io_error.h"
#include "platform/utf8_text.h"

namespace quorrel {
namespace {

// A value of user-dirs.dirs: a quoted text in which "$HOME" may begin the
// path and a backslash escapes the next character.
std::string UserDirValue(const std::string& quoted, const std::string& home) {
  std::string value;
  std::size_t i = 0;
  if (quoted.compare(0, 5, "$HOME") == 0) {
    value = home;
    i = 5;
  }
  for (; i < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
    value += quoted[i];
  }
  return value;
}

// A value of the desktop entry's string type: backslash and the control
// characters the format names are escaped.
std::string EscapedString(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\') {
      escaped += "\\\\";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// One argument of the Exec key: always quoted, with the characters the
// quoting reserves ('"', '`', '$', '\') escaped by a backslash, and '%'
// doubled so it is not read as a field code; the string escaping of the
// value follows.
std::string ExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return EscapedString(quoted);
}

void RefuseControlCharacters(const std::string& text, const std::string& what) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127)
      throw IoError(
          EINVAL, "the " + what + " holds a control character, which a desktop entry cannot carry",
          text);
}

// The format is UTF-8 throughout: a path of other bytes would be read as
// another path (or replaced by U+FFFD), naming a program that is not there.
void RefuseNonUtf8(const std::string& text, const std::string& what) {
  if (!IsUtf8Text(text))
    throw IoError(EILSEQ,
                  "the " + what + " is not UTF-8 text, and a desktop entry holds only UTF-8 text",
                  text);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string DesktopFolderFrom(const char* config_home, const char* home) {
  const std::string home_folder = home != nullptr ? home : "";
  const std::string config = (config_home != nullptr && config_home[0] == '/')
                                 ? std::string(config_home)
                                 : home_folder + "/.config";
  std::ifstream dirs(config + "/user-dirs.dirs");
  std::string line;
  std::string folder;
  while (std::getline(dirs, line)) {
    const std::string key = "XDG_DESKTOP_DIR=\"";
    if (line.compare(0, key.size(), key) != 0) continue;
    const std::size_t end = line.find_last_of('"');
    if (end <= key.size() - 1) continue;
    folder = UserDirValue(line.substr(key.size(), end - key.size()), home_folder);
  }
  if (!folder.empty() && folder[0] == '/') return folder;
  return home_folder + "/Desktop";
}

std::string DesktopFolder() {
  return DesktopFolderFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string DesktopEntryText(const std::string& target, const std::string& name) {
  RefuseControlCharacters(target, "program's path");
  RefuseControlCharacters(name, "entry's name");
  RefuseNonUtf8(target, "program's path");
  RefuseNonUtf8(name, "entry's name");
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=" +
         EscapedString(name) +
         "\n"
         "Exec=" +
         ExecArgument(target) +
         "\n"
         "Path=" +
         EscapedString(FolderOf(target)) +
         "\n"
         "Terminal=false\n";
}

void CreateDesktopShortcutIn(const std::string& folder, const std::string& target,
                             const std::string& name) {
  const std::string text = DesktopEntryText(target, name);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return;  // no desktop to place it on
  const std::string path = folder + "/" + name + ".desktop";
  WriteWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
  // Launchers start only entries marked executable.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::chmod(path.c_str(), (0755 & ~mask) | 0700) != 0) throw IoError::FromErrno(errno, path);
}

void CreateDesktopShortcut(const std::string& target, const std::string& name) {
  CreateDesktopShortcutIn(DesktopFolder(), target, name);
}

void DeleteDesktopEntryIn(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name + ".desktop";
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw IoError::FromErrno(errno, path);
}

}  // namespace quorrel
