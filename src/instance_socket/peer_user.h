#pragma once

class QLocalSocket;

namespace quorrel {

// Whether the process at the other end of `socket` runs as this user. The
// socket lives in this user's own runtime folder and is open to this user
// alone; this is the last check on either end.
bool PeerIsThisUser(const QLocalSocket& socket);

}  // namespace quorrel
