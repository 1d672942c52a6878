#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/io_error.h"

namespace quorrel {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// The folder of the lock files: XDG_RUNTIME_DIR when it names a folder, else
// a folder of this user's own under the temporary folder, refused when it is
// a link, someone else's or open to others.
std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime != nullptr && runtime[0] == '/' && ::stat(runtime, &info) == 0 &&
      S_ISDIR(info.st_mode))
    return std::string(runtime).erase(std::string(runtime).find_last_not_of('/') + 1);
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = (temporary != nullptr && temporary[0] == '/') ? temporary : "/tmp";
  folder += "/quorrel-" + std::to_string(::getuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw IoError::FromErrno(errno, folder);
  if (::lstat(folder.c_str(), &info) != 0) throw IoError::FromErrno(errno, folder);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
    throw IoError(EPERM, "not a private folder of this user", folder);
  return folder;
}

// The name as a file name: characters other than letters, digits and
// "!@._-" are written as %XX, so no name reaches outside the folder.
std::string FileNameOf(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string file;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '!' || c == '@' || c == '_' || c == '-' || (c == '.' && !file.empty());
    if (plain) {
      file += c;
    } else {
      file += '%';
      file += kHex[byte >> 4];
      file += kHex[byte & 15];
    }
  }
  return file + ".lock";
}

}  // namespace

std::string InstanceLock::LockFilePath(const std::string& name) {
  return LockFolder() + "/" + FileNameOf(name);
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
