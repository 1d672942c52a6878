/*
 * Makes folders with their missing parents; the two functions differ only in whether a failure is
 * ignored or raised as IoError.
 */
#include "session/resources_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/io_error.h"

namespace quorrel {

void EnsureResourcesFolder(const std::string& resources_folder) {
  std::error_code ignored;
  std::filesystem::create_directories(resources_folder, ignored);
}

void MakeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists sets no error.
  if (error)
    throw IoError(error.value(), "the folder could not be made: " + error.message(), folder);
}

}  // namespace quorrel
