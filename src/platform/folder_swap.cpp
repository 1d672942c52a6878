/*
 * Replaces a whole folder by preparing the new one beside it and exchanging the two by rename. A
 * FolderSwap follows links to the real target, mends what killed runs left, and makes an empty
 * ".new-" folder named after the process id. What that folder holds when SwapIn is called becomes
 * the target's content, and the old folder is then removed. If SwapIn does not get as far as the
 * swap, the destructor discards the new folder. Leftovers are siblings of the target because a
 * rename cannot cross file systems.
 */
#include "platform/folder_swap.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/io_error.h"
#include "platform/temporary_file.h"

namespace quorrel {
namespace {

namespace fs = std::filesystem;

constexpr int kLongestLinkChain = 40;  // as the kernel follows them

SwapHook swap_hook = nullptr;

void Reached(SwapPoint point) {
  if (swap_hook != nullptr) swap_hook(point);
}

// Strips trailing slashes, so that "/data/db/" becomes "/data/db" and has a file name from which
// leftovers can be named. The root check ends the loop at "/", which is its own parent.
fs::path WithoutSlash(fs::path path) {
  while (!path.has_filename() && path.has_parent_path() && path != path.root_path())
    path = path.parent_path();
  return path;
}

fs::path ParentOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw IoError::FromErrno(errno, folder);
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0) throw IoError::FromErrno(error, folder);
}

void Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw IoError::FromErrno(errno, to);
}

// Looks at a link itself, so a dangling one counts as there; so does a path whose check fails with
// anything but ENOENT.
bool Exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// A folder of this user, not a link.
bool IsOwnFolder(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid();
}

std::string LeftoverPrefix(const fs::path& target, const char* kind) {
  return "." + target.filename().string() + kind;
}

// The process id at the end of a leftover's name, or 0.
pid_t LeftoverOwner(const std::string& entry, const std::string& prefix) {
  if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = entry.substr(prefix.size());
  // Nine digits at most fit a 32-bit pid_t: for the prefix ".db.new-", the entry ".db.new-1234"
  // gives 1234 and ".db.new-12x" gives 0.
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// Signal 0 only tests for the process, and EPERM means it exists under another user. This process
// counts as running, so CleanLeftovers skips its own folders.
bool Running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// Puts back or removes what killed replacements of `target` left beside it.
void CleanLeftovers(const fs::path& target, const OwnEntry& own_entry) {
  const fs::path parent = ParentOf(target);
  const std::string fresh = LeftoverPrefix(target, ".new-");
  const std::string old = LeftoverPrefix(target, ".old-");
  // Names are gathered first, since renaming or removing entries during the listing could disturb
  // it.
  std::vector<std::string> olds, freshes;
  std::error_code error;
  for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (const pid_t owner = LeftoverOwner(name, fresh); owner > 0 && !Running(owner))
      freshes.push_back(it->path().string());
    if (const pid_t owner = LeftoverOwner(name, old); owner > 0 && !Running(owner))
      olds.push_back(it->path().string());
  }
  for (const std::string& folder : olds) {
    if (!IsOwnFolder(folder)) continue;
    // Killed between its two renames: the old database goes back in place.
    if (!Exists(target.string()))
      Rename(folder, target.string());
    else
      RemoveOwnFolder(folder, own_entry);
  }
  // A ".new-" folder may also hold the old content, after a kill that followed the exchange, so it
  // is removed and not put in place.
  for (const std::string& folder : freshes) RemoveOwnFolder(folder, own_entry);
}

}  // namespace

void SetSwapHookForTesting(SwapHook hook) { swap_hook = hook; }

std::string FolderBehindLinks(const std::string& folder) {
  fs::path path = WithoutSlash(fs::path(folder));
  std::error_code error;
  if (fs::exists(path, error)) {
    const fs::path real = fs::canonical(path, error);
    return error ? path.string() : real.string();
  }
  // A link to a folder not made yet: the folder it would name.
  for (int hop = 0; hop < kLongestLinkChain && fs::is_symlink(path, error); ++hop) {
    const fs::path link = fs::read_symlink(path, error);
    if (error) break;
    // A relative link counts from the folder holding it: "/a/db" linking to "../b/db" gives
    // "/b/db".
    path = WithoutSlash((link.is_absolute() ? link : ParentOf(path) / link).lexically_normal());
  }
  return path.string();
}

void RemoveOwnFolder(const std::string& folder, const OwnEntry& own_entry) {
  if (!IsOwnFolder(folder)) return;
  RemoveStrayTemporaryFilesIn(folder, own_entry);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  // From here the listing owns the descriptor, and closedir closes it; only a failed fdopendir
  // leaves that to this function.
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    ::close(fd);
    return;
  }
  std::vector<std::string> own;
  while (const dirent* entry = ::readdir(listing))
    if (own_entry(entry->d_name)) own.emplace_back(entry->d_name);
  for (const std::string& name : own) {
    struct stat status {};
    if (::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
      ::unlinkat(fd, name.c_str(), 0);
  }
  ::closedir(listing);
  ::rmdir(folder.c_str());  // only an emptied folder goes; anything else keeps it
}

FolderSwap::FolderSwap(const std::string& folder, OwnEntry own_entry)
    : target_(FolderBehindLinks(folder)), own_entry_(std::move(own_entry)) {
  const fs::path target(target_);
  const fs::path parent = ParentOf(target);
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) throw IoError::FromErrno(error.value(), parent.string());
  // Must come before the target is examined, as it may put an old folder back whose permissions
  // the new one then takes.
  CleanLeftovers(target, own_entry_);
  struct stat old {};
  const bool exists = ::lstat(target_.c_str(), &old) == 0;
  if (exists && !S_ISDIR(old.st_mode)) throw IoError::FromErrno(ENOTDIR, target_);
  fresh_ = (parent / (LeftoverPrefix(target, ".new-") + std::to_string(::getpid()))).string();
  // An earlier process may have had the same id; if its folder cannot be removed, mkdir fails and
  // nothing is mixed into it.
  RemoveOwnFolder(fresh_, own_entry_);
  if (::mkdir(fresh_.c_str(), 0777) != 0) throw IoError::FromErrno(errno, parent.string());
  // The new folder keeps the permissions the user gave the old one.
  if (exists) ::chmod(fresh_.c_str(), old.st_mode & 07777);
}

FolderSwap::~FolderSwap() {
  if (!swapped_) RemoveOwnFolder(fresh_, own_entry_);
}

void FolderSwap::SwapIn() {
  // Syncs the folder's list of names before the rename, not the contents of the files in it.
  SyncFolder(fresh_);
  Reached(SwapPoint::kWritten);
  const fs::path target(target_);
  std::string old;  // where the old folder is once the new one stands in its place
  if (!Exists(target_)) {
    Rename(fresh_, target_);
  } else if (::renameat2(AT_FDCWD, fresh_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) ==
             0) {
    // After the exchange the old folder bears the ".new-" name.
    old = fresh_;
  } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    // A kill between these two renames is mended by the next replacement,
    // which puts the old folder back.
    old = (ParentOf(target) / (LeftoverPrefix(target, ".old-") + std::to_string(::getpid())))
              .string();
    Rename(target_, old);
    Reached(SwapPoint::kMovedAway);
    if (::rename(fresh_.c_str(), target_.c_str()) != 0) {
      // Kept because the rename back may overwrite errno.
      const int error = errno;
      ::rename(old.c_str(), target_.c_str());
      throw IoError::FromErrno(error, target_);
    }
  } else {
    throw IoError::FromErrno(errno, target_);
  }
  // Set before the sync, which may throw: the new folder is already in place, and the destructor
  // must no longer act on the ".new-" name.
  swapped_ = true;
  SyncFolder(ParentOf(target).string());
  Reached(SwapPoint::kSwapped);
  // The old content goes only once the parent folder is synced, so a crash cannot cost both.
  if (!old.empty()) RemoveOwnFolder(old, own_entry_);
}

}  // namespace quorrel
