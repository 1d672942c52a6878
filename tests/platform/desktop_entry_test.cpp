/*
 * Checks the desktop entry a launcher icon is made from by reading it back the way a desktop
 * would. ReadEntry undoes the string escapes of the whole text, and ExecArguments then unquotes
 * the Exec value it yields; the order matters, since the two layers of escaping lie one inside the
 * other. The tests that write use a temporary folder in place of the desktop, so its content
 * afterwards shows what was created, replaced, deleted or left behind. The last test covers how
 * the desktop folder itself is found.
 */
#include "platform/desktop_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/io_error.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys of an entry, their string escapes undone as a launcher reads them.
std::map<std::string, std::string> ReadEntry(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The first '=' ends the key, so a value may hold further ones. Lines without '=', such as a
    // group header, are skipped.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string value;
    for (std::size_t i = equals + 1; i < line.size(); ++i) {
      // Taking the character after the backslash at once keeps an escaped backslash from starting
      // another escape. A lone backslash at the end of the line stays as it is.
      if (line[i] == '\\' && i + 1 < line.size()) {
        const char next = line[++i];
        value += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
      } else {
        value += line[i];
      }
    }
    keys[line.substr(0, equals)] = value;
  }
  return keys;
}

// The arguments of an Exec value, unquoted as the desktop entry format says.
std::vector<std::string> ExecArguments(const std::string& exec) {
  std::vector<std::string> arguments;
  std::string current;
  // `any` remembers that quotes were seen, so that "" counts as an argument although `current` is
  // empty.
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    // This is the second layer: a backslash in a path stands as four in the file, ReadEntry makes
    // two of them, and this branch leaves one.
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      current += exec[++i];
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
      current += exec[++i];
    } else if (c == ' ' && !quoted) {
      // Several spaces in a row add no empty arguments.
      if (any || !current.empty()) arguments.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
    }
  }
  // The last argument has no space after it to end it.
  if (any || !current.empty()) arguments.push_back(current);
  return arguments;
}

TEST(DesktopEntry, ExecAndPathParseBackToTheTarget) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/Quorrel/Exec/Quorrel32", "/opt/Quorrel/Exec"},
      {"/home/ann/My Programs/Quorrel 32", "/home/ann/My Programs"},
      {"/home/ann/a \"quoted\" 'name'/Quorrel32", "/home/ann/a \"quoted\" 'name'"},
      {"/home/ann/$HOME `x` back\\slash 100%/Quorrel32", "/home/ann/$HOME `x` back\\slash 100%"},
      {"/home/zoë/Zürich/Quorrel32", "/home/zoë/Zürich"},
      {"/Quorrel32", "/"},
  };
  for (const auto& [target, folder] : cases) {
    const std::map<std::string, std::string> keys =
        ReadEntry(DesktopEntryText(target, "Verrimoor QUORREL-32"));
    // Comparing with a list of one also proves that spaces in the path did not split it into
    // several arguments.
    EXPECT_EQ(ExecArguments(keys.at("Exec")), std::vector<std::string>{target}) << target;
    // Path is a plain string, not a command line: it goes through ReadEntry alone, so quotes and a
    // single % must already read as themselves here.
    EXPECT_EQ(keys.at("Path"), folder) << target;
    EXPECT_EQ(keys.at("Name"), "Verrimoor QUORREL-32");
    EXPECT_EQ(keys.at("Type"), "Application");
  }
}

// What no desktop entry can carry is refused, and the error says why: the
// format has no way to write a control character, and it is UTF-8 text, so a
// path of other bytes would name a folder that is not there.
TEST(DesktopEntry, APathItCannotCarryIsRefusedSayingWhy) {
  struct Case {
    std::string target;
    std::string name;
    const char* why;
  };
  // The bytes \xe9 and \xc3 each begin a longer UTF-8 sequence, but a '/' or the end of the text
  // follows instead of the rest.
  const Case cases[] = {
      {"/home/ann/new\nline/Quorrel32", "Verrimoor QUORREL-32", "control character"},
      {"/home/ann/tab\there/Quorrel32", "Verrimoor QUORREL-32", "control character"},
      {"/home/ann/latin1-\xe9/Quorrel32", "Verrimoor QUORREL-32", "is not UTF-8 text"},
      {"/home/ann/cut-\xc3/Quorrel32", "Verrimoor QUORREL-32", "is not UTF-8 text"},
      {"/home/ann/Quorrel32", "Verrimoor \xe9", "entry's name is not UTF-8"},
  };
  TempFolder desktop;
  for (const Case& c : cases) {
    try {
      CreateDesktopShortcutIn(desktop.Path(), c.target, c.name);
      FAIL() << "accepted " << c.target;
    } catch (const IoError& error) {
      EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
      // The error names the text at fault: the target in the first four cases, the entry's name in
      // the last, where the target is fine.
      EXPECT_EQ(error.FileName(), c.name == "Verrimoor QUORREL-32" ? c.target : c.name);
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(desktop.Path()));
}

TEST(DesktopEntry, IsWrittenExecutableAndReplacedByTheNextTarget) {
  TempFolder desktop;
  CreateDesktopShortcutIn(desktop.Path(), "/first/Quorrel32", "Verrimoor QUORREL-32");
  CreateDesktopShortcutIn(desktop.Path(), "/second place/Quorrel32", "Verrimoor QUORREL-32");
  const std::string path = desktop.Path() + "Verrimoor QUORREL-32.desktop";
  EXPECT_EQ(ExecArguments(ReadEntry(ReadText(path)).at("Exec")),
            std::vector<std::string>{"/second place/Quorrel32"});
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IXUSR, 0u);
  // Only the entry is left: no temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(desktop.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(DesktopEntry, AnEntryThatCannotBeWrittenNamesItsFile) {
  TempFolder desktop;
  // A folder with something in it holds the entry's name, so no file can take its place. Unlike a
  // write-protected folder, this also stops a test run as root.
  std::filesystem::create_directories(desktop.Path() + "Verrimoor QUORREL-32.desktop/inside");
  try {
    CreateDesktopShortcutIn(desktop.Path(), "/a/Quorrel32", "Verrimoor QUORREL-32");
    FAIL() << "no error";
  } catch (const IoError& error) {
    // The doubled slash is expected: Path() already ends in one and the folder is joined to the
    // name with another.
    EXPECT_EQ(error.FileName(), desktop.Path() + "/Verrimoor QUORREL-32.desktop");
  }
}

TEST(DesktopEntry, NoDesktopFolderMeansNoEntry) {
  TempFolder home;
  EXPECT_NO_THROW(
      CreateDesktopShortcutIn(home.Path() + "Desktop", "/a/Quorrel32", "Verrimoor QUORREL-32"));
  // The missing folder must not be created either.
  EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST(DesktopEntry, TheLaunchersEntryIsDeletedWhenThere) {
  TempFolder desktop;
  CreateDesktopShortcutIn(desktop.Path(), "/a/Quorrel16", "Verrimoor QUORREL-16");
  DeleteDesktopEntryIn(desktop.Path(), "Verrimoor QUORREL-16");
  EXPECT_TRUE(std::filesystem::is_empty(desktop.Path()));
  EXPECT_NO_THROW(DeleteDesktopEntryIn(desktop.Path(), "Verrimoor QUORREL-16"));  // nothing there
}

TEST(DesktopFolder, ComesFromUserDirsElseHomeDesktop) {
  TempFolder config;
  const auto write_dirs = [&](const std::string& text) {
    // The stream is a temporary: it replaces the old content and is closed at the end of the
    // statement, so the next call reads the full text.
    std::ofstream(config.Path() + "user-dirs.dirs") << text;
  };
  EXPECT_EQ(DesktopFolderFrom(config.Path().c_str(), "/home/ann"), "/home/ann/Desktop");
  write_dirs("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(DesktopFolderFrom(config.Path().c_str(), "/home/ann"), "/home/ann/Schreibtisch");
  // In the file the value reads "/srv/desk \"top\"", so the inner quotes must not end it, and the
  // line for another folder before it must be passed over.
  write_dirs("XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"/srv/desk \\\"top\\\"\"\n");
  EXPECT_EQ(DesktopFolderFrom(config.Path().c_str(), "/home/ann"), "/srv/desk \"top\"");
  write_dirs("XDG_DESKTOP_DIR=\"relative\"\n");  // not a folder path: the default stands
  EXPECT_EQ(DesktopFolderFrom(config.Path().c_str(), "/home/ann"), "/home/ann/Desktop");
  // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
  TempFolder home;
  std::filesystem::create_directory(home.Path() + ".config");
  std::ofstream(home.Path() + ".config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
  EXPECT_EQ(DesktopFolderFrom(nullptr, home.Path().c_str()), home.Path() + "/Bureau");
}

}  // namespace
}  // namespace quorrel
