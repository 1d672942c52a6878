/*
 * Hands out one folder per purpose from a function-local static map, whose destructor deletes them
 * all at normal exit; an abort leaves them behind.
 */
#include "scratch_folder.h"

#include <unistd.h>

#include <filesystem>
#include <map>

namespace quorrel::fuzz {
namespace {

struct ScratchFolders {
  ~ScratchFolders() {
    std::error_code ignored;
    for (const auto& [purpose, folder] : folders) std::filesystem::remove_all(folder, ignored);
  }
  std::map<std::string, std::string> folders;
};

}  // namespace

const std::string& ScratchFolder(const std::string& purpose) {
  static ScratchFolders scratch;
  // A new purpose gets an empty string here, the mark of a folder not made yet.
  std::string& folder = scratch.folders[purpose];
  if (folder.empty()) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("quorrel-fuzz-" + purpose + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    folder = path.string() + "/";
  }
  return folder;
}

}  // namespace quorrel::fuzz
