#include "platform/held_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/ascii_case.h"

namespace quorrel {

HeldFolder::HeldFolder(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.empty() ? "." : path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string HeldFolder::FindEntry(const std::string& name) const {
  if (fd_ < 0) return name;
  struct stat info {};
  if (::fstatat(fd_, name.c_str(), &info, 0) == 0) return name;
  // A second descriptor for the listing, which closes it; it shares the held
  // one's place in the listing, so the listing starts from its beginning.
  const int listing = ::dup(fd_);
  if (listing < 0) return name;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return name;
  }
  ::rewinddir(entries);
  std::string best;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string candidate = entry->d_name;
    if (EqualsIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best))
      best = candidate;
  }
  ::closedir(entries);
  return best.empty() ? name : best;
}

int HeldFolder::OpenEntry(const std::string& name) const {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  if (fd_ < 0) return ::open((path_ + name).c_str(), kFlags);
  return ::openat(fd_, name.c_str(), kFlags);
}

}  // namespace quorrel
