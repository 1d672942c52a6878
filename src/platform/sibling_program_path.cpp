/*
 * Derives the path by text work alone, without looking at the disk.
 */
#include "platform/sibling_program_path.h"

#include <string_view>

#include "platform/product_names.h"

namespace quorrel {

std::string SiblingProgramPath(const std::string& own_path) {
  const std::size_t slash = own_path.find_last_of('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t found = own_path.rfind(std::string_view(kLauncherProgramName));
  // A match starting before name_start lies in a folder's name, so it counts as no match and the
  // folder is kept.
  if (found == std::string::npos || found < name_start)
    return own_path.substr(0, name_start) + kAnalysisProgramName;
  std::string sibling = own_path;
  sibling.replace(found + 7, 2, "32");  // the "16" after "Quorrel"
  return sibling;
}

}  // namespace quorrel
