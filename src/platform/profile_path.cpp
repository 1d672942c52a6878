#include "platform/profile_path.h"

#include <cstdlib>

namespace quorrel {
namespace {

std::string CutText(std::string text) {
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  return text;
}

}  // namespace

std::string UserProfilePathFrom(const char* userprofile, const char* home) {
  if (userprofile != nullptr && *userprofile != '\0') return CutText(userprofile);
  if (home != nullptr) return CutText(home);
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

// Not cut to a text's length: a cut folder would name another folder, or lose
// the separator the file names are appended to.
std::string DataFolder(std::string_view profile) {
  return std::string(profile) + "/Brindlewick/Quorrel/Data/";
}

}  // namespace quorrel
