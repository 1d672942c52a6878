#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace quorrel::testing {

// Leaves a socket file at `path` that no process listens on any more, as a
// killed copy of a program leaves it (one that had listened, or only bound).
// False when the socket could not be made there.
inline bool LeaveStaleSocket(const std::string& path, bool listened) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    (!listened || ::listen(fd, 1) == 0);
  ::close(fd);
  return made;
}

}  // namespace quorrel::testing
