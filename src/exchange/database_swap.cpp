/*
 * Replaces a database folder by building the new one beside it and exchanging the two by rename.
 * ReplaceDatabaseFolder resolves the path, clears what dead processes left, writes and syncs the
 * sibling folder, swaps, syncs the parent and only then removes the old folder. The process id in
 * a sibling's name ties it to its owner, which is how CleanLeftovers tells a running replacement
 * from a dead one. ReplaceRefusal is a separate check that the replacement does not call itself,
 * so callers have to ask it first.
 */
#include "exchange/database_swap.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "platform/ascii_case.h"
#include "platform/io_error.h"

namespace quorrel {
namespace {

namespace fs = std::filesystem;

SwapHook swap_hook = nullptr;

void Reached(SwapPoint point) {
  if (swap_hook != nullptr) swap_hook(point);
}

constexpr std::array<std::string_view, 12> kDatabaseFiles = {
    "CHART.MAP", "CHART.IDX", "HORSE.IDX",  "HORSE.MAP",  "trainer.IDX", "trainer.MAP",
    "Barn.MAP",  "Barn.IDX",  "jockey.IDX", "jockey.MAP", "Jock.MAP",    "Jock.IDX"};

bool IsDatabaseFile(std::string_view name) {
  return std::any_of(kDatabaseFiles.begin(), kDatabaseFiles.end(),
                     [&](std::string_view file) { return EqualsIgnoringAsciiCase(file, name); });
}

// Drops a trailing slash, so "a/b/" becomes "a/b" and filename() gives "b" for the sibling names.
// A symbolic link is resolved because rename would otherwise replace the link and not the folder
// behind it.
fs::path FolderPath(const std::string& folder) {
  fs::path path(folder);
  if (!path.has_filename()) path = path.parent_path();
  std::error_code error;
  if (fs::is_symlink(path, error)) {
    const fs::path real = fs::canonical(path, error);
    if (!error) return real;
  }
  return path;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw IoError::FromErrno(errno, folder.string());
  const int result = ::fsync(fd);
  // close may change errno, so the result of fsync is kept first.
  const int error = errno;
  ::close(fd);
  if (result != 0) throw IoError::FromErrno(error, folder.string());
}

void Rename(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw IoError::FromErrno(errno, to.string());
}

// The process id at the end of a leftover's name, or 0.
pid_t LeftoverOwner(const std::string& entry, const std::string& prefix) {
  if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = entry.substr(prefix.size());
  // For the prefix ".db.new-", the entry ".db.new-123" gives 123, while ".db.new-12x" gives 0 and
  // is left alone by the caller.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it exists
// but belongs to another user.
bool Running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes what killed replacements left beside `target`; an old database
// moved away by a kill between two renames goes back in place first.
void CleanLeftovers(const fs::path& target) {
  const std::string name = target.filename().string();
  const std::string fresh = "." + name + ".new-", old = "." + name + ".old-";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), error)) {
    const std::string entry_name = entry.path().filename().string();
    const pid_t fresh_owner = LeftoverOwner(entry_name, fresh);
    const pid_t old_owner = LeftoverOwner(entry_name, old);
    if (fresh_owner > 0 && !Running(fresh_owner)) fs::remove_all(entry.path(), error);
    if (old_owner > 0 && !Running(old_owner)) {
      // A missing target means the process died between its two renames, so this folder is the
      // database itself and must not be deleted.
      if (!fs::exists(target, error))
        Rename(entry.path(), target);
      else
        fs::remove_all(entry.path(), error);
    }
  }
}

}  // namespace

void SetSwapHookForTesting(SwapHook hook) { swap_hook = hook; }

std::string ReplaceRefusal(const std::string& folder) {
  const fs::path target = FolderPath(folder);
  std::error_code error;
  // A folder that does not exist yet is no obstacle, and neither is an empty one, for which the
  // loop below finds nothing.
  if (!fs::exists(target, error)) return {};
  if (!fs::is_directory(target, error)) return target.string() + " is not a folder";
  for (const fs::directory_entry& entry : fs::directory_iterator(target, error)) {
    const std::string name = entry.path().filename().string();
    if (!IsDatabaseFile(name) || !entry.is_regular_file(error))
      return target.string() + " holds " + name +
             ", which is no file of a racing database; the database is written into an empty "
             "folder or one that holds a database";
  }
  return {};
}

WrittenCounts ReplaceDatabaseFolder(const std::string& folder, const DatabaseWriter& writer,
                                    const DatabaseWriter::Progress& progress) {
  const fs::path target = FolderPath(folder);
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) throw IoError::FromErrno(error.value(), target.parent_path().string());
  CleanLeftovers(target);
  const std::string pid = std::to_string(::getpid());
  // A sibling shares the target's parent folder, which lets rename move it without copying.
  const fs::path fresh = target.parent_path() / ("." + target.filename().string() + ".new-" + pid);
  // CleanLeftovers counts this process as running and skips its folder, so one left by an earlier
  // call or a reused process id is removed here.
  fs::remove_all(fresh, error);
  const WrittenCounts counts = writer.Write(fresh.string() + "/", progress);
  // The folder's entries must be on disk before the rename, or a crash could leave the target name
  // on an incomplete folder.
  SyncFolder(fresh);
  Reached(SwapPoint::kWritten);

  fs::path old;
  // RENAME_EXCHANGE needs both paths to exist, so a first database takes a plain rename.
  if (!fs::exists(target, error)) {
    Rename(fresh, target);
  } else if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    // After the exchange the old database sits under the fresh name.
    old = fresh;
  } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    old = target.parent_path() / ("." + target.filename().string() + ".old-" + pid);
    Rename(target, old);
    Rename(fresh, target);
  } else {
    throw IoError::FromErrno(errno, target.string());
  }
  // The renames are made durable before the old database is deleted, so a crash cannot lose both.
  SyncFolder(target.parent_path());
  Reached(SwapPoint::kSwapped);
  if (!old.empty()) fs::remove_all(old, error);
  return counts;
}

}  // namespace quorrel
