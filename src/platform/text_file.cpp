#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/io_error.h"

namespace quorrel {
namespace {

// Closes the file on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { ::close(fd_); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// The error number that forbids this user to write the existing file `path`,
// or 0. access() answers for an ordinary user; root passes it for every file,
// so for root the owner's write bit decides.
int WriteRefusal(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;  // nothing there to replace
  if (::geteuid() == 0) return (info.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
  return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& path,
                                                          std::size_t max_lines,
                                                          std::size_t max_line_length,
                                                          std::size_t max_bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw IoError::FromErrno(errno, path);
  }
  const FileDescriptor file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw IoError::FromErrno(errno, path);
  if (!S_ISREG(info.st_mode)) throw IoError(EINVAL, "not a regular file", path);
  std::vector<std::string> lines;
  std::string line;           // the line's first characters, one beyond the cut
  std::size_t line_size = 0;  // every character of the line so far
  bool ends_with_cr = false;
  auto end_line = [&] {
    if (ends_with_cr && line.size() == line_size) line.pop_back();  // CR LF
    if (line.size() > max_line_length) line.resize(max_line_length);
    lines.push_back(std::move(line));
    line.clear();
    line_size = 0;
    ends_with_cr = false;
  };
  char buffer[4096];
  std::size_t unread = max_bytes;
  while (lines.size() < max_lines && unread > 0) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, unread));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw IoError::FromErrno(errno, path);
    if (n == 0) break;
    unread -= static_cast<std::size_t>(n);
    for (ssize_t i = 0; i < n && lines.size() < max_lines; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        end_line();
        continue;
      }
      ++line_size;
      ends_with_cr = c == '\r';
      if (line.size() <= max_line_length) line.push_back(c);
    }
  }
  if (line_size > 0 && lines.size() < max_lines)
    end_line();  // no line feed at the end, or cut by the bound
  return lines;
}

void ReplaceSmallTextFile(const std::string& path, std::string_view text) {
  ReplaceWritableFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void ReplaceWritableFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (const int refusal = WriteRefusal(path); refusal != 0) throw IoError::FromErrno(refusal, path);
  WriteWholeFile(path, bytes);
}

}  // namespace quorrel
