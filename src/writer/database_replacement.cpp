/*
 * Replaces a whole database folder, but only when what it holds is recognised as a database. One
 * list of file names serves both ends: ReplaceRefusal finds foreign entries with it, and
 * FolderSwap is given the same test. ReplaceDatabaseFolder asks for the refusal first, then writes
 * into the swap's new folder and swaps that in last.
 */
#include "writer/database_replacement.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/ascii_case.h"
#include "platform/folder_swap.h"
#include "platform/temporary_file.h"

namespace quorrel {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 12> kDatabaseFiles = {
    "CHART.MAP", "CHART.IDX", "HORSE.IDX",  "HORSE.MAP",  "trainer.IDX", "trainer.MAP",
    "Barn.MAP",  "Barn.IDX",  "jockey.IDX", "jockey.MAP", "Jock.MAP",    "Jock.IDX"};

}  // namespace

bool IsDatabaseFileName(std::string_view name) {
  return std::any_of(kDatabaseFiles.begin(), kDatabaseFiles.end(),
                     [&](std::string_view file) { return EqualsIgnoringAsciiCase(file, name); });
}

std::string ReplaceRefusal(const std::string& folder) {
  const fs::path target = FolderBehindLinks(folder);
  std::error_code error;
  if (!fs::exists(target, error)) return {};
  if (!fs::is_directory(target, error)) return target.string() + " is not a folder";
  for (const fs::directory_entry& entry : fs::directory_iterator(target, error)) {
    const std::string name = entry.path().filename().string();
    const std::optional<std::string_view> temporary_of = TemporaryFileTarget(name);
    const bool own =
        IsDatabaseFileName(name) || (temporary_of && IsDatabaseFileName(*temporary_of));
    // A temporary file counts by the name it stands for. A subfolder or a link is refused even
    // under a database name; links need their own test because is_regular_file follows them.
    if (!own || !entry.is_regular_file(error) || entry.is_symlink(error))
      return target.string() + " holds " + name +
             ", which is no file of a racing database; the database is written into an empty "
             "folder or one that holds a database";
  }
  return {};
}

WrittenCounts ReplaceDatabaseFolder(const std::string& folder, const DatabaseWriter& writer,
                                    const DatabaseWriter::Progress& progress) {
  // A file of the user's would otherwise go with the old folder.
  if (const std::string refusal = ReplaceRefusal(folder); !refusal.empty())
    throw std::invalid_argument(refusal);
  FolderSwap swap(folder, IsDatabaseFileName);
  const WrittenCounts counts = writer.Write(swap.NewFolder(), progress);
  // Reached only once Write has returned, so a rejected database never takes the old one's place.
  swap.SwapIn();
  return counts;
}

}  // namespace quorrel
