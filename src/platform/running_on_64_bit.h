#pragma once

#include <string_view>

namespace quorrel {

// True on a 64-bit operating system, where the analysis program is the
// working program and the launcher's desktop entry is removed; false on a
// 32-bit one. Read once at start.
bool RunningOn64BitWindows();
// The same answer from the machine name uname() reports ("x86_64", "i686").
bool Is64BitMachine(std::string_view machine);

}  // namespace quorrel
