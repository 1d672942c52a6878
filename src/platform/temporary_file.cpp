#include "platform/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/io_error.h"

namespace quorrel {
namespace {

constexpr std::string_view kRandomPart = "XXXXXX";
// "-" and the random letters after the target's name.
constexpr std::size_t kSuffixLength = 1 + kRandomPart.size();
// A long target name is cut so that the temporary name still fits the file
// system's limit of a name.
constexpr std::size_t kLongestTargetPart = NAME_MAX - kTemporaryFilePrefix.size() - kSuffixLength;

std::string_view TargetPart(std::string_view name) { return name.substr(0, kLongestTargetPart); }

struct FolderAndName {
  std::string folder;  // ending with "/", or empty for the working folder
  std::string name;
};

FolderAndName Split(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool IsRandomLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Removes `name` of the folder `dir` when it is a regular file of this user
// that no save holds; true when it did.
bool RemoveIfStray(int dir, const char* name) {
  const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {};
  struct stat named {};
  bool stray = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
               opened.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  // The name still names the file examined, not one a save renamed away
  // meanwhile, and not another file made under it since.
  stray = stray && ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
          named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
  stray = stray && ::unlinkat(dir, name, 0) == 0;
  ::close(fd);
  return stray;
}

int RemoveStrays(const std::string& folder,
                 const std::function<bool(std::string_view)>& is_target) {
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return 0;
  // The names first, so that no removal changes the listing being read.
  std::vector<std::string> candidates;
  while (const dirent* entry = ::readdir(listing)) {
    const std::optional<std::string_view> target = TemporaryFileTarget(entry->d_name);
    if (target && is_target(*target)) candidates.emplace_back(entry->d_name);
  }
  int removed = 0;
  for (const std::string& name : candidates)
    if (RemoveIfStray(::dirfd(listing), name.c_str())) ++removed;
  ::closedir(listing);
  return removed;
}

}  // namespace

std::optional<std::string_view> TemporaryFileTarget(std::string_view entry) {
  if (!entry.starts_with(kTemporaryFilePrefix)) return std::nullopt;
  if (entry.size() < kTemporaryFilePrefix.size() + 1 + kSuffixLength) return std::nullopt;
  const std::string_view random = entry.substr(entry.size() - kRandomPart.size());
  if (entry[entry.size() - kSuffixLength] != '-' ||
      !std::all_of(random.begin(), random.end(), IsRandomLetter))
    return std::nullopt;
  return entry.substr(kTemporaryFilePrefix.size(),
                      entry.size() - kTemporaryFilePrefix.size() - kSuffixLength);
}

TemporaryFile MakeTemporaryFile(const std::string& path) {
  const FolderAndName parts = Split(path);
  // A clean-up that opened the new file before the lock below was taken may
  // have removed it; a file left without a name is given up for a new one.
  for (int attempt = 0; attempt < 3; ++attempt) {
    TemporaryFile temporary;
    temporary.path = parts.folder + std::string(kTemporaryFilePrefix) +
                     std::string(TargetPart(parts.name)) + "-" + std::string(kRandomPart);
    temporary.fd = ::mkostemp(temporary.path.data(), O_CLOEXEC);
    if (temporary.fd < 0) throw IoError::FromErrno(errno, path);
    int locked = 0;
    do {
      locked = ::flock(temporary.fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    // A file system without locks saves unlocked: a clean-up there cannot
    // lock a file either, and so never takes one for a stray.
    if (locked != 0) return temporary;
    struct stat status {};
    if (::fstat(temporary.fd, &status) != 0 || status.st_nlink > 0) return temporary;
    ::close(temporary.fd);
  }
  throw IoError::FromErrno(EAGAIN, path);
}

int RemoveStrayTemporaryFiles(const std::string& path) {
  const FolderAndName parts = Split(path);
  const std::string_view own = TargetPart(parts.name);
  if (own.empty()) return 0;
  return RemoveStrays(parts.folder, [own](std::string_view target) { return target == own; });
}

int RemoveStrayTemporaryFilesIn(const std::string& folder,
                                const std::function<bool(std::string_view name)>& is_target) {
  std::string listed = folder;
  if (!listed.empty() && listed.back() != '/') listed += '/';
  return RemoveStrays(listed, is_target);
}

int FillTemporaryFile(const TemporaryFile& file, const std::vector<uint8_t>& bytes) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(file.fd, 0666 & ~mask) != 0) return errno;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    written += static_cast<std::size_t>(n);
  }
  return ::fsync(file.fd) == 0 ? 0 : errno;
}

}  // namespace quorrel
