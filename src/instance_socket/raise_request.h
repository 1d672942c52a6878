#pragma once

#include <string>

namespace quorrel {

// How long a second start waits for the running copy to take its word.
inline constexpr int kRaiseRequestTimeoutMs = 500;

// A second start's end of the instance socket: connects to the running copy
// of `instance_name` and sends it the word to bring its window forward,
// waiting at most `timeout_ms` for each step. False when no copy listens
// (one killed, one still starting) or it did not take the word in time.
bool AskRunningCopyToRaise(const std::string& instance_name,
                           int timeout_ms = kRaiseRequestTimeoutMs);
// The same at the socket `socket_path`, where a copy with another runtime
// folder listens (the path it left in the profile's lock).
bool AskRunningCopyToRaiseAt(const std::string& socket_path,
                             int timeout_ms = kRaiseRequestTimeoutMs);

}  // namespace quorrel
