#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// Why the system would refuse to open a file at `path` by its name: a name
// in it longer than NAME_MAX bytes, or the whole longer than the PATH_MAX
// bytes (its terminating zero included) a path may have. Empty when it fits.
std::string PathLimitProblem(std::string_view path);

// Raises IoError (ENAMETOOLONG) naming `path` and saying what does not fit,
// when it does not.
void RefuseOverlongPath(const std::string& path);

}  // namespace quorrel
