#pragma once

#include <cstddef>

namespace quorrel {

// Copies `size` bytes out of a file mapping; false, instead of a bus error,
// when a page of the source is no longer backed by the file. For the
// single user-interface thread the program runs on.
bool GuardedCopy(void* destination, const void* source, std::size_t size);

}  // namespace quorrel
