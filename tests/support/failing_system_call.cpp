/*
 * Runs a test body in a forked child in which one system call fails, and turns the way that child
 * ends into a ChildOutcome. The child puts the seccomp filter on itself before it calls the body,
 * so the parent's own calls are untouched. Only the exit status comes back: whatever the body
 * changes in memory is lost with the child.
 */
#include "support/failing_system_call.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace quorrel::testing {
namespace {

#if defined(__x86_64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArchitecture = 0;  // no filter written for this machine
#endif

constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUnsupported = 77;

// Allows everything except `call` on descriptors above 2 with a count of at
// least min_count (the low 32 bits of the arguments, which is where a
// little-endian machine keeps them).
bool InstallFilter(FailingSystemCall call) {
  if (kArchitecture == 0) return false;
  // The two last numbers of a jump say how many instructions to skip when the test holds and when
  // it does not. The architecture is compared first because call numbers differ between machines.
  // With __NR_write, ENOSPC and a min_count of 100, write(5, p, 200) fails, while write(2, p, 200)
  // and write(5, p, 50) go through.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call.number), 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)),
      BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, 2, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(uint64_t)),
      BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, call.min_count, 0, 1),
      BPF_STMT(BPF_RET | BPF_K,
               SECCOMP_RET_ERRNO | (static_cast<uint32_t>(call.error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  // Without privileges a process may install a filter only after it has set no_new_privs, so this
  // order matters.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

ChildOutcome RunWithFailingSystemCall(FailingSystemCall call, const std::function<bool()>& body) {
  // Text still buffered at the fork would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return ChildOutcome::kFailed;
  if (child == 0) {
    if (!InstallFilter(call)) ::_exit(kExitUnsupported);
    bool passed = false;
    try {
      passed = body();
    } catch (...) {
      std::fprintf(stderr, "the child ended on an exception\n");
    }
    // _exit flushes no stdio buffers, so the body's messages would be lost without this.
    std::fflush(nullptr);
    ::_exit(passed ? kExitPassed : kExitFailed);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return ChildOutcome::kFailed;
  if (WEXITSTATUS(status) == kExitUnsupported) return ChildOutcome::kUnsupported;
  return WEXITSTATUS(status) == kExitPassed ? ChildOutcome::kPassed : ChildOutcome::kFailed;
}

}  // namespace quorrel::testing
