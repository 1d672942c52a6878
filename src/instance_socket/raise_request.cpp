#include "instance_socket/raise_request.h"

#include <QFile>
#include <QLocalSocket>

#include "instance_socket/peer_user.h"
#include "instance_socket/raise_listener.h"

namespace quorrel {

bool AskRunningCopyToRaise(const std::string& instance_name, int timeout_ms) {
  QString path;
  try {
    path = QFile::decodeName(InstanceSocketPath(instance_name).c_str());
  } catch (const std::exception&) {
    return false;  // no runtime folder, so no copy could listen
  }
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(timeout_ms) || !PeerIsThisUser(socket)) return false;
  socket.write(kRaiseWord, sizeof(kRaiseWord) - 1);
  const bool sent = socket.waitForBytesWritten(timeout_ms) || socket.bytesToWrite() == 0;
  socket.abort();
  return sent;
}

}  // namespace quorrel
