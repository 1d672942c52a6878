#include "platform/guarded_copy.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>

namespace quorrel {
namespace {

// Volatile, and fenced below: the compiler must store the guard before the
// copy and may not drop that store as dead, since only the signal handler
// reads it (without this an optimised build copied unguarded).
thread_local sigjmp_buf* volatile current_guard = nullptr;
struct sigaction previous_action {};

// A bus error inside a guarded copy returns to it; any other goes on to the
// handler that was there before (or to the default, which ends the program).
void OnBusError(int signal_number, siginfo_t* info, void* context) {
  if (current_guard != nullptr) siglongjmp(*current_guard, 1);
  if (previous_action.sa_flags & SA_SIGINFO) {
    previous_action.sa_sigaction(signal_number, info, context);
  } else if (previous_action.sa_handler != SIG_DFL && previous_action.sa_handler != SIG_IGN) {
    previous_action.sa_handler(signal_number);
  } else {
    sigaction(SIGBUS, &previous_action, nullptr);  // the faulting read repeats and ends the program
  }
}

void InstallHandlerOnce() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;  // not blocked, so leaving by a jump is safe
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previous_action) == 0;
  }();
  (void)installed;
}

}  // namespace

bool GuardedCopy(void* destination, const void* source, std::size_t size) {
  InstallHandlerOnce();
  sigjmp_buf guard;
  sigjmp_buf* const outer = current_guard;
  if (sigsetjmp(guard, 0) != 0) {
    current_guard = outer;
    return false;
  }
  current_guard = &guard;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(destination, source, size);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  current_guard = outer;
  return true;
}

}  // namespace quorrel
