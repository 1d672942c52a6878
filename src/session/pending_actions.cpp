/*
 * Holds actions in posting order, each with its own due time, so the taking order and the next
 * wake-up time need separate searches.
 */
#include "session/pending_actions.h"

#include <algorithm>

namespace quorrel {

void PendingActions::Post(PendingAction action, std::chrono::milliseconds delay, TimePoint now) {
  // A negative delay counts as none.
  queue_.push_back({action, now + std::max(delay, std::chrono::milliseconds(0))});
}

std::optional<PendingAction> PendingActions::TakeDue(TimePoint now) {
  // If A is posted with 500 ms and then B with none, B goes first at once, but A goes first when
  // both are due.
  const auto due = std::find_if(queue_.begin(), queue_.end(),
                                [now](const Entry& entry) { return entry.due <= now; });
  if (due == queue_.end()) return std::nullopt;
  const PendingAction action = due->action;
  queue_.erase(due);
  return action;
}

std::optional<PendingActions::TimePoint> PendingActions::NextDue() const {
  if (queue_.empty()) return std::nullopt;
  // The earliest due time can be anywhere in the queue.
  return std::min_element(queue_.begin(), queue_.end(),
                          [](const Entry& a, const Entry& b) { return a.due < b.due; })
      ->due;
}

std::vector<PendingAction> PendingActions::Waiting() const {
  std::vector<PendingAction> waiting;
  for (const Entry& entry : queue_) waiting.push_back(entry.action);
  return waiting;
}

}  // namespace quorrel
