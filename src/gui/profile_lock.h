#pragma once

#include <optional>
#include <string>

#include "platform/instance_lock.h"

namespace quorrel::gui {

// Takes the analysis program's lock on its profile, the file `path`, into
// `held`, and leaves there where this copy's instance socket is, so that a
// copy with another runtime folder finds it. False when another copy holds
// the lock: that copy is asked to bring its window forward. A profile that
// cannot hold the lock (read-only, the folder missing, a link in its place)
// gives true with nothing held, and the program runs as it would without.
bool TakeProfileLock(const std::string& path, std::optional<InstanceLock>& held);

}  // namespace quorrel::gui
