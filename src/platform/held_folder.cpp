/*
 * Takes hold of a folder once, by descriptor, and resolves later lookups and openings against that
 * descriptor instead of the path. When the folder could not be opened, a lookup gives the name
 * back unchanged and opening falls back to the path joined with the name.
 */
#include "platform/held_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/ascii_case.h"

namespace quorrel {

HeldFolder::HeldFolder(std::string path) : path_(std::move(path)) {
  // A path descriptor needs no read permission on the folder, only what
  // opening its files by path needs.
  fd_ = ::open(path_.empty() ? "." : path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string HeldFolder::FindEntry(const std::string& name) const {
  if (fd_ < 0) return name;
  struct stat info {};
  if (::fstatat(fd_, name.c_str(), &info, 0) == 0) return name;
  // A path descriptor cannot be listed, so the folder is opened again through it for reading.
  const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return name;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return name;
  }
  std::string best;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string candidate = entry->d_name;
    // readdir promises no order, so the smallest match is kept: for "data.db", "DATA.DB" wins over
    // "Data.db", since capitals sort before small letters.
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
