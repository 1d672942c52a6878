#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

namespace quorrel {

// What the main window's behaviour does after the handler that asked for it
// has returned: the simulated Enter and the start-up's Shift press, which
// arrive in the name entry as typed keys do, the closing of the window, and
// the message that a document or an address could not be opened (the
// platform finds that out while the window goes on).
enum class PendingAction { kSimulatedEnter, kShiftPress, kCloseMainWindow, kReportOpenFailure };

using SessionClock = std::chrono::steady_clock;

// The session's queue of pending actions. An action falls due once its delay
// since posting has passed; the one taken next is the first posted of those
// due, so keys arrive in the order they were posted and keys posted after a
// delayed close do not wait for it.
class PendingActions {
 public:
  using TimePoint = SessionClock::time_point;

  void Post(PendingAction action, std::chrono::milliseconds delay, TimePoint now);
  // Takes the first posted action that is due at `now`; nothing when none is.
  [[nodiscard]] std::optional<PendingAction> TakeDue(TimePoint now);
  // When the next action falls due; nothing when none is pending.
  std::optional<TimePoint> NextDue() const;
  void Clear() { queue_.clear(); }
  bool Empty() const { return queue_.empty(); }
  // The actions waiting, in the order they were posted.
  std::vector<PendingAction> Waiting() const;

 private:
  struct Entry {
    PendingAction action;
    TimePoint due;
  };
  std::deque<Entry> queue_;
};

}  // namespace quorrel
