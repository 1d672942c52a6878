#pragma once

#include <string>

namespace quorrel {

// The folder of this user's files that live while a program runs (the
// instance locks and the sockets beside them): XDG_RUNTIME_DIR when it names
// a folder, else a folder of this user's own under the temporary folder,
// made when missing and refused (IoError) when it is a link, someone else's
// or open to others.
std::string RuntimeFolder();

// The file of `name` in that folder, ending in `extension`: characters of
// the name other than letters, digits and "!@._-" are written as %XX, so no
// name reaches outside the folder.
std::string RuntimeFilePath(const std::string& name, const std::string& extension);

}  // namespace quorrel
