#pragma once

#include <string>
#include <vector>

namespace quorrel {

// Named history lists: copies of the history's 30 rows kept in the Lists
// folder of the resources folder, one file NAME.Lst each, in History.Lst's
// own format.

// 1 to 31 letters, digits, blanks, "-", "_" and ".", not beginning with ".":
// no name reaches outside the Lists folder or hides its file.
bool IsValidListName(const std::string& name);
// What a refused name is told.
inline constexpr const char* kListNameRule =
    "A list name is 1 to 31 letters, digits, blanks, \"-\", \"_\" and \".\", "
    "and does not begin with \".\".";

std::string ListsFolder(const std::string& resources_folder);
// The file of a valid name.
std::string NamedListPath(const std::string& resources_folder, const std::string& name);

// The names of the lists saved there, in the order a list box sorts them
// (letter case aside); a missing or unreadable folder holds none.
std::vector<std::string> SavedListNames(const std::string& resources_folder);

}  // namespace quorrel
