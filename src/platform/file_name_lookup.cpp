/*
 * Joins the folder, unchanged, with the entry name a temporary HeldFolder finds.
 */
#include "platform/file_name_lookup.h"

#include "platform/held_folder.h"

namespace quorrel {

std::string FindDataFile(const std::string& folder, const std::string& name) {
  return folder + HeldFolder(folder).FindEntry(name);
}

}  // namespace quorrel
