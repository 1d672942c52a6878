#pragma once

#include <string>

namespace quorrel {

// The desktop entries of the running program and its launcher.
class DesktopShortcuts {
 public:
  virtual ~DesktopShortcuts() = default;

  // The desktop entry `name` that starts the running program (the desk knows
  // the program's path), replacing one of that name. Raises on failure.
  virtual void CreateDesktopShortcut(const std::string& name) = 0;
  // Deletes the desktop entry `name` when there is one. Raises when it is
  // there and cannot be deleted.
  virtual void DeleteDesktopShortcut(const std::string& name) = 0;
};

}  // namespace quorrel
