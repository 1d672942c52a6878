#include "platform/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "platform/io_error.h"
#include "platform/temporary_file.h"

namespace quorrel {
namespace {

// A new temporary file for `first_path` holding `bytes`, synced and still
// open (so that no clean-up takes it for a stray until it has its name).
// Raises IoError naming `first_path`.
TemporaryFile WriteTemporary(const std::string& first_path, const std::vector<uint8_t>& bytes) {
  TemporaryFile temporary = MakeTemporaryFile(first_path);
  const int error = FillTemporaryFile(temporary, bytes);
  if (error != 0) {
    ::unlink(temporary.path.c_str());
    ::close(temporary.fd);
    throw IoError::FromErrno(error, first_path);
  }
  return temporary;
}

// Whether `name` ends as `first` does after its last dot: the same kind of
// file, whose strays the folder may hold.
bool SameKind(std::string_view name, std::string_view first) {
  const std::size_t dot = first.rfind('.');
  if (dot == std::string_view::npos) return false;
  return name.ends_with(first.substr(dot));
}

// Gives the file `from` the name `to` unless something has that name already
// (EEXIST then); the error number, or 0. Neither call follows a link at `to`.
// A file system without renameat2's RENAME_NOREPLACE takes a second link and
// the removal of the first.
int PlaceWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string WriteNewFile(const std::string& folder, const std::function<std::string(int)>& name,
                         const std::vector<uint8_t>& bytes) {
  const std::string first = name(1);
  const std::string first_path = folder + "/" + first;
  // Each new file has a name of its own, so strays are cleared by kind.
  RemoveStrayTemporaryFilesIn(folder,
                              [&first](std::string_view entry) { return SameKind(entry, first); });
  const TemporaryFile temporary = WriteTemporary(first_path, bytes);
  int error = EEXIST;
  for (int n = 1; n <= kMostNewFileNames && error == EEXIST; ++n) {
    const std::string path = n == 1 ? first_path : folder + "/" + name(n);
    error = PlaceWithoutReplacing(temporary.path, path);
    if (error == 0) {
      if (::close(temporary.fd) != 0) {
        error = errno;
        ::unlink(path.c_str());
        throw IoError::FromErrno(error, path);
      }
      // And the new name itself, so that it survives a crash too.
      SyncFolder(folder);
      return path;
    }
  }
  ::unlink(temporary.path.c_str());
  ::close(temporary.fd);
  throw IoError::FromErrno(error, first_path);
}

std::string FirstFreeFileName(const std::string& folder,
                              const std::function<std::string(int)>& name) {
  struct stat info {};
  for (int n = 1; n <= kMostNewFileNames; ++n) {
    const std::string path = folder + "/" + name(n);
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return path;
  }
  return folder + "/" + name(1);
}

}  // namespace quorrel
