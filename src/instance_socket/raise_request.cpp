#include "instance_socket/raise_request.h"

#include <QFile>
#include <QLocalSocket>

#include "instance_socket/peer_user.h"
#include "instance_socket/raise_listener.h"

namespace quorrel {

bool AskRunningCopyToRaise(const std::string& instance_name, int timeout_ms) {
  std::string path;
  try {
    path = InstanceSocketPath(instance_name);
  } catch (const std::exception&) {
    return false;  // no runtime folder, so no copy could listen
  }
  return AskRunningCopyToRaiseAt(path, timeout_ms);
}

bool AskRunningCopyToRaiseAt(const std::string& socket_path, int timeout_ms) {
  // Only a socket named by its whole path; a bare name would be looked for
  // in Qt's own folder.
  if (socket_path.empty() || socket_path[0] != '/') return false;
  QLocalSocket socket;
  socket.connectToServer(QFile::decodeName(socket_path.c_str()));
  if (!socket.waitForConnected(timeout_ms) || !PeerIsThisUser(socket)) return false;
  socket.write(kRaiseWord, sizeof(kRaiseWord) - 1);
  const bool sent = socket.waitForBytesWritten(timeout_ms) || socket.bytesToWrite() == 0;
  socket.abort();
  return sent;
}

}  // namespace quorrel
