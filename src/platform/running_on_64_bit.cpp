/*
 * Takes the machine name from uname and calls it 64-bit when it begins with a listed name; "i686"
 * matches none, and a failed uname counts as not 64-bit.
 */
#include "platform/running_on_64_bit.h"

#include <sys/utsname.h>

#include <array>

namespace quorrel {

bool Is64BitMachine(std::string_view machine) {
  static constexpr std::array<std::string_view, 10> kMachines = {
      "x86_64",  "aarch64", "arm64",   "ppc64",       "s390x",
      "riscv64", "mips64",  "sparc64", "loongarch64", "alpha"};
  for (const std::string_view name : kMachines)
    if (machine.substr(0, name.size()) == name) return true;  // ppc64le, mips64el
  return false;
}

bool RunningOn64BitWindows() {
  struct utsname name {};
  if (::uname(&name) != 0) return false;
  return Is64BitMachine(name.machine);
}

}  // namespace quorrel
