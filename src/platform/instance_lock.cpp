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
// The mark is only ever asked for a moment, by one waiting launcher at a time.
constexpr int kMarkWaitMs = 1000;
// More than a socket path and a line of text; a longer note is not ours.
constexpr std::size_t kMaxNoteLength = 4096;

// Opens (or makes) the lock file `path`. Close-on-exec, so that programs
// started from here (a PDF viewer) do not keep the lock after this process
// ends; never through a link.
int OpenLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw IoError::FromErrno(errno, path);
  return fd;
}

// Takes the flock of `fd` in `mode`, polling until `timeout_ms` has passed:
// false when another holds it, IoError on any other failure. Closes `fd`
// unless it was taken.
bool LockOrClose(int fd, int mode, int timeout_ms, const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (::flock(fd, mode | LOCK_NB) == 0) return true;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      if (error == EWOULDBLOCK) return false;
      throw IoError::FromErrno(error, path);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The mark of a held lock; -1 when it cannot be taken, and the lock goes on
// without it (a launcher then cannot tell that this copy runs).
int TakeMark(const std::string& name) {
  try {
    const std::string path = InstanceLock::MarkFilePath(name);
    const int fd = OpenLockFile(path);
    return LockOrClose(fd, LOCK_EX, kMarkWaitMs, path) ? fd : -1;
  } catch (const IoError&) {
    return -1;
  }
}

// The note in the file open as `fd`, from its start; empty when it cannot be
// read or is longer than a note.
std::string ReadNoteOf(int fd) {
  std::string note(kMaxNoteLength + 1, '\0');
  std::size_t got = 0;
  while (got < note.size()) {
    const ssize_t n = ::pread(fd, note.data() + got, note.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > kMaxNoteLength) return {};
  note.resize(got);
  return note;
}

}  // namespace

std::string InstanceLock::LockFilePath(const std::string& name) {
  return RuntimeFilePath(name, ".lock");
}

std::string InstanceLock::MarkFilePath(const std::string& name) {
  return RuntimeFilePath(name, ".held");
}

std::optional<InstanceLock> InstanceLock::TryAcquire(const std::string& name, int timeout_ms) {
  std::optional<InstanceLock> lock = TryAcquireFile(LockFilePath(name), timeout_ms);
  if (lock) lock->mark_fd_ = TakeMark(name);
  return lock;
}

std::optional<InstanceLock> InstanceLock::TryAcquireFile(const std::string& path, int timeout_ms) {
  const int fd = OpenLockFile(path);
  if (!LockOrClose(fd, LOCK_EX, timeout_ms, path)) return std::nullopt;
  return InstanceLock(fd, -1);
}

bool InstanceLock::IsHeld(const std::string& name) {
  std::string path;
  try {
    path = MarkFilePath(name);
  } catch (const IoError&) {
    return false;  // no runtime folder, so no copy holds a lock there
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // A shared hold of the mark for a moment: refused only while a holder of
  // the lock keeps the mark.
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  ::close(fd);
  return !free;
}

void InstanceLock::WriteNote(std::string_view text) const {
  // The note of the start before is mostly the same one: kept as it is, the
  // start writes nothing. Otherwise it is written over the old one and the
  // rest cut off; a cut of the whole file first waits for the file system's
  // journal (nearly a millisecond on ext4) before the window shows.
  if (ReadNoteOf(fd_) == text) return;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n =
        ::pwrite(fd_, text.data() + written, text.size() - written, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw IoError::FromErrno(n < 0 ? errno : EIO, "the instance lock file");
    written += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd_, static_cast<off_t>(text.size())) != 0)
    throw IoError::FromErrno(errno, "the instance lock file");
}

std::string InstanceLock::ReadNote(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  std::string note = ReadNoteOf(fd);
  ::close(fd);
  return note;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(other.fd_), mark_fd_(other.mark_fd_) {
  other.fd_ = -1;
  other.mark_fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    mark_fd_ = other.mark_fd_;
    other.fd_ = -1;
    other.mark_fd_ = -1;
  }
  return *this;
}

InstanceLock::~InstanceLock() { Close(); }

// The mark goes first: from then on no launcher takes this copy for running.
void InstanceLock::Close() noexcept {
  if (mark_fd_ >= 0) ::close(mark_fd_);
  if (fd_ >= 0) ::close(fd_);
  mark_fd_ = -1;
  fd_ = -1;
}

}  // namespace quorrel
