#pragma once

#include <string>

namespace quorrel {

// The user's desktop folder: XDG_DESKTOP_DIR from user-dirs.dirs in
// $XDG_CONFIG_HOME (else ~/.config), else $HOME/Desktop.
std::string DesktopFolder();
// The same from given values (nullptr for an unset variable).
std::string DesktopFolderFrom(const char* config_home, const char* home);

// The text of an XDG desktop entry that starts `target` in its own folder.
// Raises IoError (EINVAL) for a target holding a control character, which no
// desktop entry can carry, and IoError (EILSEQ) for a target or name that is
// not UTF-8, the only text the format holds.
std::string DesktopEntryText(const std::string& target, const std::string& name);

// Writes `name`.desktop into the desktop folder (replacing one of that name)
// through a temporary file, and makes it executable so that file managers
// launch it. Raises IoError naming what failed.
void CreateDesktopShortcut(const std::string& target, const std::string& name);
void CreateDesktopShortcutIn(const std::string& folder, const std::string& target,
                             const std::string& name);

// Deletes `name`.desktop from the folder when it is there; raises IoError
// when it is there but cannot be deleted.
void DeleteDesktopEntryIn(const std::string& folder, const std::string& name);

}  // namespace quorrel
