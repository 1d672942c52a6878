#include "platform/own_program_path.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/io_error.h"

namespace quorrel {

std::string OwnProgramPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) throw IoError::FromErrno(errno, "/proc/self/exe");
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);  // the path may have been cut: try again with more room
  }
}

}  // namespace quorrel
