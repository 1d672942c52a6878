#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/io_error.h"
#include "platform/runtime_folder.h"

namespace quorrel {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

}  // namespace

std::string InstanceLock::LockFilePath(const std::string& name) {
  return RuntimeFilePath(name, ".lock");
}

std::optional<InstanceLock> InstanceLock::TryAcquire(const std::string& name, int timeout_ms) {
  const std::string path = LockFilePath(name);
  // Close-on-exec, so that programs started from here (a PDF viewer) do not
  // keep the lock after this process ends.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw IoError::FromErrno(errno, path);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(fd);
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      if (error == EWOULDBLOCK) return std::nullopt;
      throw IoError::FromErrno(error, path);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace quorrel
