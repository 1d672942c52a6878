#include "session/book_list.h"

#include <algorithm>
#include <compare>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ascii_case.h"
#include "session/resources_folder.h"

namespace quorrel {

bool IsPdfName(const std::string& name) { return EndsWithIgnoringAsciiCase(name, ".pdf"); }

// Letters fold to lower case here, not to upper case as in
// CompareIgnoringAsciiCase: a list box puts "_" and the other characters
// between "Z" and "a" before the letters.
bool BookNameBefore(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return static_cast<unsigned char>(AsciiLower(c)); };
  const auto folded =
      std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                             [&](char x, char y) { return lower(x) <=> lower(y); });
  if (folded != 0) return folded < 0;
  return a < b;  // strings compare their characters as unsigned bytes
}

void BookList::Fill(const std::string& resources_folder) {
  folder_ = resources_folder;
  EnsureResourcesFolder(folder_);
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be read lists nothing.
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    if (IsPdfName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), BookNameBefore);
  list_.SetRows(std::move(names));
  list_.SetTopRow(0);
  list_.Select(0);
  Reopen();
}

std::string BookList::EmptyListText() const {
  if (list_.RowCount() > 0) return {};
  return "No PDF documents in " + folder_;
}

std::optional<std::string> BookList::ChosenPath() const {
  if (list_.Selected() < 0) return std::nullopt;
  std::string path = folder_;
  if (path.empty() || path.back() != '/') path += '/';
  return path + list_.SelectedText();
}

}  // namespace quorrel
