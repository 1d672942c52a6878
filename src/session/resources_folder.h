#pragma once

#include <string>

namespace quorrel {

// Creates the resources folder, with any missing parent folders, when it does
// not exist. A folder that cannot be created is left to the reader or writer
// of its files to find out about.
void EnsureResourcesFolder(const std::string& resources_folder);

}  // namespace quorrel
