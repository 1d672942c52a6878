#include "gui/profile_lock.h"

#include "instance_socket/raise_listener.h"
#include "instance_socket/raise_request.h"
#include "platform/product_names.h"

namespace quorrel::gui {

bool TakeProfileLock(const std::string& path, std::optional<InstanceLock>& held) {
  try {
    held = InstanceLock::TryAcquireFile(path);
  } catch (const std::exception&) {
    return true;
  }
  if (!held) {
    const std::string note = InstanceLock::ReadNote(path);
    AskRunningCopyToRaiseAt(note.substr(0, note.find('\n')));
    return false;
  }
  try {
    held->WriteNote(InstanceSocketPath(kAnalysisInstanceName) + "\n");
  } catch (const std::exception&) {
    // Held without a note: a later start is refused all the same, only
    // this window does not come forward for it.
  }
  return true;
}

}  // namespace quorrel::gui
