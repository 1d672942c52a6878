#include "platform/writable_folder.h"

#include <unistd.h>

#include <cstring>

#include "platform/io_error.h"
#include "platform/temporary_file.h"

namespace quorrel {

std::string FolderWriteError(const std::string& folder) {
  // The probe is a temporary file like any other, so one left by a kill is
  // removed by the next probe of the folder.
  const std::string probe = folder + "/probe";
  RemoveStrayTemporaryFiles(probe);
  try {
    const TemporaryFile made = MakeTemporaryFile(probe);
    ::unlink(made.path.c_str());
    ::close(made.fd);
  } catch (const IoError& error) {
    return std::strerror(error.ErrorNumber());
  }
  return {};
}

}  // namespace quorrel
