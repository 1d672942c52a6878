/*
 * Joins fixed names onto a profile folder as plain text, without checking that anything exists.
 * UserProfilePath passes the two environment values to UserProfilePathFrom, which does the
 * choosing.
 */
#include "platform/profile_path.h"

#include <cstdlib>

namespace quorrel {

// Taken whole: a path cut short would name another folder.
std::string UserProfilePathFrom(const char* userprofile, const char* home) {
  if (userprofile != nullptr && *userprofile != '\0') return userprofile;
  // An empty HOME comes back as an empty path, just as when neither variable is set.
  if (home != nullptr) return home;
  return {};
}

std::string UserProfilePath() {
  return UserProfilePathFrom(std::getenv("USERPROFILE"), std::getenv("HOME"));
}

std::string HomeFolder(std::string_view profile) {
  return std::string(profile) + "/Brindlewick/Quorrel";
}

std::string ResourcesFolder(std::string_view profile) {
  return std::string(profile) + "/Brindlewick/Quorrel/Resources";
}

std::string AnalysisSettingsFile(std::string_view profile) {
  return HomeFolder(profile) + "/Quorrel32.ini";
}

std::string AnalysisProfileLockFile(std::string_view profile) {
  return HomeFolder(profile) + "/Quorrel32.lock";
}

// Ends in a slash, unlike HomeFolder and ResourcesFolder.
std::string DataFolder(std::string_view profile) {
  return std::string(profile) + "/Brindlewick/Quorrel/Data/";
}

}  // namespace quorrel
