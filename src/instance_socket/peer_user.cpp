/*
 * Compares the user the kernel recorded for a local socket's peer with this process's real user.
 */
#include "instance_socket/peer_user.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QLocalSocket>

namespace quorrel {

bool PeerIsThisUser(const QLocalSocket& socket) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  const auto descriptor = static_cast<int>(socket.socketDescriptor());
  // With no descriptor (-1) or no credentials, the answer is false.
  return descriptor >= 0 && ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::getuid();
}

}  // namespace quorrel
