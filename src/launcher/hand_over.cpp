/*
 * Polls every 10 ms against a deadline on the steady clock, so a change of the system time neither
 * stretches nor cuts short the wait for the program.
 */
#include "launcher/hand_over.h"

#include <chrono>
#include <thread>

#include "platform/instance_lock.h"
#include "platform/product_names.h"
#include "platform/start_program.h"

namespace quorrel::launcher {

void WaitForHandOver(pid_t program, int limit_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (!InstanceLock::IsHeld(kAnalysisInstanceName) && !HasEnded(program) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace quorrel::launcher
