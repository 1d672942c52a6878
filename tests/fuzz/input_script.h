#pragma once

// A fuzz input read as a script, one byte at a time: once the bytes run out
// every further byte reads as 0 and Done() is true, so a decoder always
// ends.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorrel::fuzz {

class InputScript {
 public:
  explicit InputScript(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Done() const { return next_ >= bytes_.size(); }
  uint8_t Next() { return Done() ? 0 : bytes_[next_++]; }
  // A number 0 .. count - 1 from the next byte.
  int Choose(int count) { return Next() % count; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t next_ = 0;
};

}  // namespace quorrel::fuzz
