#pragma once

#include <string>

namespace quorrel {

// Creates the resources folder, with any missing parent folders, when it does
// not exist. A folder that cannot be created is left to the writer of its
// files to find out about (see MakeFolder).
void EnsureResourcesFolder(const std::string& resources_folder);

// Creates `folder`, with any missing parent folders, when it does not exist,
// for a file about to be written there. Raises IoError naming the folder and
// why it could not be made, so the person is told that, not that the file in
// it does not exist.
void MakeFolder(const std::string& folder);

}  // namespace quorrel
