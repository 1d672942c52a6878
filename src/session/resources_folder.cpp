#include "session/resources_folder.h"

#include <filesystem>
#include <system_error>

namespace quorrel {

void EnsureResourcesFolder(const std::string& resources_folder) {
  std::error_code ignored;
  std::filesystem::create_directories(resources_folder, ignored);
}

}  // namespace quorrel
