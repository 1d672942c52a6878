#pragma once

#include <optional>
#include <string>

namespace quorrel {

// A named single-instance marker between processes: an advisory flock on a
// lock file per name in the runtime folder (XDG_RUNTIME_DIR, else a private
// folder of the user under the temporary folder). The kernel releases it when the process ends,
// however it ends, so an abandoned lock is acquired normally.
class InstanceLock {
 public:
  // Acquires the lock of `name`, polling until `timeout_ms` has passed (0:
  // one attempt). Nothing when another process holds it; raises IoError when
  // the lock file cannot be opened.
  static std::optional<InstanceLock> TryAcquire(const std::string& name, int timeout_ms = 0);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // The lock file of `name` (its folder is created when missing).
  static std::string LockFilePath(const std::string& name);

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace quorrel
