/*
 * Measures a path in bytes, first whole and then name by name, and reports the first limit it
 * breaks as text or as an IoError.
 */
#include "platform/path_limits.h"

#include <cerrno>
#include <climits>

#include "platform/io_error.h"

namespace quorrel {

std::string PathLimitProblem(std::string_view path) {
  if (path.size() >= PATH_MAX)
    return "the path is " + std::to_string(path.size()) + " bytes long; a path may have at most " +
           std::to_string(PATH_MAX - 1);
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // A leading or doubled "/" gives an empty name, which passes: "/ab" is measured as 0 bytes,
    // then 2.
    if (end - start > NAME_MAX)
      return "its name \"" + std::string(path.substr(start, end - start)) + "\" is " +
             std::to_string(end - start) + " bytes long; a name may have at most " +
             std::to_string(NAME_MAX);
    // After the last name this is one past the size, which ends the loop.
    start = end + 1;
  }
  return {};
}

void RefuseOverlongPath(const std::string& path) {
  if (std::string problem = PathLimitProblem(path); !problem.empty())
    throw IoError(ENAMETOOLONG, std::move(problem), path);
}

}  // namespace quorrel
