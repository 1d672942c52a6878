#pragma once

#include <string>

#include "platform/product_names.h"

namespace quorrel::launcher {

// What the launcher takes from its surroundings at start; the program reads
// them from the platform, tests give their own.
struct LauncherSettings {
  std::string own_path;        // LauncherOwnPath: the launcher's own program file
  std::string profile;         // UserProfilePath
  bool on_64_bit = true;       // RunningOn64BitWindows
  std::string desktop_folder;  // where the desktop entries are placed
};

inline constexpr int kInstanceWaitMs = 2000;
inline constexpr const char* kOneInstanceMessage =
    "Whoa!  Only one instance of Quorrel16 at a time.";
// The exit status of a launcher that could not make its home folder current.
inline constexpr int kHomeFolderFailedStatus = 1;

}  // namespace quorrel::launcher
