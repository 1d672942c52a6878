#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

// A named single-instance marker between processes: an advisory flock on a
// lock file per name in the runtime folder (XDG_RUNTIME_DIR, else a private
// folder of the user under the temporary folder), or on a lock file of its
// own path. The kernel releases it when the process ends, however it ends,
// so an abandoned lock is acquired normally. Lock files are opened without
// following links, mode 0600, closed on exec.
class InstanceLock {
 public:
  // Acquires the lock of `name`, polling until `timeout_ms` has passed (0:
  // one attempt). Nothing when another process holds it; raises IoError when
  // the lock file cannot be opened. Once held, the mark beside it is taken
  // too, so that `IsHeld` can tell without trying for the lock itself.
  static std::optional<InstanceLock> TryAcquire(const std::string& name, int timeout_ms = 0);
  // The same on the lock file `path`, whose folder must exist; no mark.
  static std::optional<InstanceLock> TryAcquireFile(const std::string& path, int timeout_ms = 0);

  // Whether a process holds the lock of `name`. It asks the mark, never the
  // lock, so a start trying for the lock at that moment is not turned away.
  static bool IsHeld(const std::string& name);

  // Writes `text` into the held lock file in place of what it held, for a
  // later start that finds the lock held (`ReadNote`); raises IoError.
  void WriteNote(std::string_view text) const;
  // What the holder of the lock file `path` wrote there (empty when none,
  // or when it cannot be read).
  static std::string ReadNote(const std::string& path);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // The lock file of `name` (its folder is created when missing).
  static std::string LockFilePath(const std::string& name);
  // The mark of `name`, beside its lock file.
  static std::string MarkFilePath(const std::string& name);

 private:
  InstanceLock(int fd, int mark_fd) : fd_(fd), mark_fd_(mark_fd) {}
  void Close() noexcept;
  int fd_ = -1;
  int mark_fd_ = -1;  // -1: no mark held
};

}  // namespace quorrel
