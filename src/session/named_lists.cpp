/*
 * Turns the name of a saved history list into its file path and finds the names again by scanning
 * the folder. The scan applies the same name rule as IsValidListName, so a name it returns can go
 * straight back into NamedListPath.
 */
#include "session/named_lists.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "session/book_list.h"

namespace quorrel {
namespace {

constexpr std::size_t kMaxNameLength = 31;
constexpr std::string_view kExtension = ".Lst";

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_' || c == '.';
}

}  // namespace

bool IsValidListName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
         std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::string ListsFolder(const std::string& resources_folder) { return resources_folder + "/Lists"; }

// The name is joined unchecked, so it must have passed IsValidListName first.
std::string NamedListPath(const std::string& resources_folder, const std::string& name) {
  return ListsFolder(resources_folder) + "/" + name + std::string(kExtension);
}

std::vector<std::string> SavedListNames(const std::string& resources_folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives the end iterator at once; an error midway ends the walk
  // and keeps the names found so far.
  for (std::filesystem::directory_iterator it(ListsFolder(resources_folder), error), end;
       !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    // A file called just ".Lst" has no name left and is skipped.
    if (file.size() <= kExtension.size() || !file.ends_with(kExtension)) continue;
    std::string name = file.substr(0, file.size() - kExtension.size());
    std::error_code type_error;
    if (IsValidListName(name) && it->is_regular_file(type_error)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), BookNameBefore);
  return names;
}

}  // namespace quorrel
