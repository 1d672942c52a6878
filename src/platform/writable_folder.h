#pragma once

#include <string>

namespace quorrel {

// Why no new file can be made in `folder` (the system's text, "Permission
// denied"), or empty when one can. A file is made there and removed again to
// find out, so the folder's permissions, its access list and a read-only
// mount all answer as they would for the real file. The probe is one of
// the program's temporary files, so one a kill left goes at the next probe.
std::string FolderWriteError(const std::string& folder);

}  // namespace quorrel
