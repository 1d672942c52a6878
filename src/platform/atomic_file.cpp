#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io_error.h"
#include "platform/temporary_file.h"

namespace quorrel {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // What earlier saves of this file left when they were killed goes first.
  RemoveStrayTemporaryFiles(path);
  // A new file of a name of its own in the same folder, so that nothing
  // planted under a fixed temporary name is followed or overwritten.
  const TemporaryFile temporary = MakeTemporaryFile(path);
  const int fd = temporary.fd;
  int error = FillTemporaryFile(temporary, bytes);
  if (error == 0 && std::rename(temporary.path.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.path.c_str());
  // Closing lets go of the lock that kept clean-ups off the temporary file,
  // which by now has the file's name or none. The data was synced, so a
  // failing close loses nothing.
  ::close(fd);
  if (error != 0) throw IoError::FromErrno(error, path);
  // And the rename itself, so that the new name survives a crash too.
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace quorrel
