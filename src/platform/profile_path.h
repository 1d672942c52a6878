#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// The user's profile folder: USERPROFILE when it is set and not empty, else
// HOME, whole, as the bytes the environment holds. Read once at start by the
// programs.
std::string UserProfilePath();
std::string UserProfilePathFrom(const char* userprofile, const char* home);

// The folders every program builds on the profile folder.
std::string HomeFolder(std::string_view profile);       // .../Brindlewick/Quorrel
std::string ResourcesFolder(std::string_view profile);  // .../Brindlewick/Quorrel/Resources
std::string DataFolder(std::string_view profile);       // .../Brindlewick/Quorrel/Data/
// The analysis program's settings (the window size chosen), an INI file.
std::string AnalysisSettingsFile(std::string_view profile);  // .../Quorrel32.ini
// The analysis program's lock on the profile, held while a copy runs on it
// whichever runtime folder that copy has (another login, another machine).
std::string AnalysisProfileLockFile(std::string_view profile);  // .../Quorrel32.lock

}  // namespace quorrel
